#!/usr/bin/env bash
# Runs Steinberg's validator on a bundle and passes exactly when every test
# passes except "Scan Programs", whose only errors are programs without a
# name: the plug-in's one program is unnamed on purpose.
#
#   check-validator.sh <validator> <bundle>   run the validator, then judge its output
#   check-validator.sh --log <file>           judge a saved validator output
set -euo pipefail

if [[ "${1:-}" == "--log" ]]; then
    log="$2"
else
    validator="$1" bundle="$2"
    log="$(mktemp)"
    trap 'rm -f "$log"' EXIT
    # The validator exits non-zero whenever a test fails; the output decides.
    "$validator" "$bundle" >"$log" 2>&1 || true
    cat "$log"
fi

awk '
    function fail(message) { print "validator check: " message > "/dev/stderr"; bad = 1 }

    /^\[Succeeded\]$/           { if (current == "") fail("result outside a test: " $0); succeeded++; current = ""; next }
    /^\[XXXXXXX Failed\]$/      { if (current == "") fail("result outside a test: " $0); failed++; failedNames[current]++; current = ""; next }
    /^\[.*\]$/                  { current = substr($0, 2, length($0) - 2); next }

    /^ERROR/ {
        if (current == "Scan Programs" && $0 ~ /Program [0-9]+: has no name/)
            unnamed++
        else
            fail("unexpected error" (current == "" ? "" : " in \"" current "\"") ": " $0)
        next
    }

    /^Result: [0-9]+ tests passed, [0-9]+ tests failed/ {
        results++
        reportedPassed = $2
        reportedFailed = $5
    }

    END {
        if (results != 1)                      fail("expected one result line, found " results + 0)
        if (reportedPassed + 0 != succeeded)   fail("result line says " reportedPassed + 0 " passed, the log shows " succeeded + 0)
        if (reportedFailed + 0 != failed)      fail("result line says " reportedFailed + 0 " failed, the log shows " failed + 0)
        if (succeeded + 0 == 0)                fail("no test passed")
        for (name in failedNames)
            if (name != "Scan Programs")       fail("test \"" name "\" failed")
        if (failed + 0 != 1 || failedNames["Scan Programs"] + 0 != 1)
                                               fail("expected only \"Scan Programs\" to fail, " failed + 0 " tests failed")
        if (unnamed + 0 == 0)                  fail("\"Scan Programs\" did not report the unnamed program")
        if (bad) exit 1
        print "validator check: " succeeded " tests passed; only \"Scan Programs\" failed, on the unnamed program"
    }
' "$log"
