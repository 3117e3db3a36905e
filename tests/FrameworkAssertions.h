#pragma once

#include <atomic>
#include <cstring>

// In the Debug test tree every JUCE assertion fails the test it fires in. Where a test
// feeds the framework input that it asserts on by design (a host's NaN reaching a
// parameter's range), the test names the file of that assertion for the stretch in
// which it does so, and only assertions from that file pass there.
class AllowFrameworkAssertionsFrom final
{
public:
    explicit AllowFrameworkAssertionsFrom (const char* fileName) { allowedFile() = fileName; }
    ~AllowFrameworkAssertionsFrom() { allowedFile() = nullptr; }

    static bool allows (const char* fileName)
    {
        const auto* allowed = allowedFile().load();
        return allowed != nullptr && std::strcmp (allowed, fileName) == 0;
    }

private:
    static std::atomic<const char*>& allowedFile()
    {
        static std::atomic<const char*> file { nullptr };
        return file;
    }

    AllowFrameworkAssertionsFrom (const AllowFrameworkAssertionsFrom&) = delete;
    AllowFrameworkAssertionsFrom& operator= (const AllowFrameworkAssertionsFrom&) = delete;
};
