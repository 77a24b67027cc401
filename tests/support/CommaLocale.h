// A global locale as a host might set it, with a decimal comma and digit grouping, for the duration
// of a scope: calibration texts must not change under it.
#pragma once

#include <locale>
#include <string>

namespace QelTest {

class ScopedCommaLocale {
public:
    ScopedCommaLocale()
        : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaGrouping))) {}
    ~ScopedCommaLocale() { std::locale::global(previous_); }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

private:
    struct CommaGrouping : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale previous_;
};

} // namespace QelTest
