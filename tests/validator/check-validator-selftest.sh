#!/usr/bin/env bash
# Feeds check-validator.sh made-up validator outputs: it must accept only the
# one expected failure and reject every other outcome.
set -euo pipefail

checker="$(dirname "${BASH_SOURCE[0]}")/check-validator.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

scan_programs_unnamed='[Scan Programs]
Info:  Programlist 000 (id=1886548852):  "Factory Presets" (1 programs).
ERROR: Programlist 000->Program 000: has no name!!!
[XXXXXXX Failed]'

# name | expected verdict | validator output
cases=(
"expected failure only|pass|[Scan Buses]
Info:  => Audio Buses: [1 In(s) => 1 Out(s)]
[Succeeded]
$scan_programs_unnamed
[Process Test]
[Succeeded]
Result: 2 tests passed, 1 tests failed"

"another test fails too|fail|[Scan Buses]
[Succeeded]
$scan_programs_unnamed
[Process Test]
ERROR: process failed
[XXXXXXX Failed]
Result: 1 tests passed, 2 tests failed"

"a second error in Scan Programs|fail|[Scan Buses]
[Succeeded]
[Scan Programs]
ERROR: Programlist 000->Program 000: has no name!!!
ERROR: Programlist 000: wrong program count
[XXXXXXX Failed]
Result: 1 tests passed, 1 tests failed"

"an error inside a passing test|fail|[Scan Buses]
ERROR: bus mismatch
[Succeeded]
$scan_programs_unnamed
Result: 1 tests passed, 1 tests failed"

"Scan Programs passes|fail|[Scan Buses]
[Succeeded]
[Scan Programs]
[Succeeded]
Result: 2 tests passed, 0 tests failed"

"validator stopped early|fail|[Scan Buses]
[Succeeded]
$scan_programs_unnamed
[Process Test]"

"result line disagrees with the log|fail|[Scan Buses]
[Succeeded]
$scan_programs_unnamed
Result: 46 tests passed, 1 tests failed"
)

status=0
for entry in "${cases[@]}"; do
    name="${entry%%|*}"; rest="${entry#*|}"
    expected="${rest%%|*}"; output="${rest#*|}"
    printf '%s\n' "$output" >"$dir/log"
    if bash "$checker" --log "$dir/log" >/dev/null 2>&1; then verdict=pass; else verdict=fail; fi
    if [[ "$verdict" != "$expected" ]]; then
        echo "FAILED: $name: checker said $verdict, expected $expected"
        status=1
    else
        echo "ok: $name ($verdict)"
    fi
done
exit "$status"
