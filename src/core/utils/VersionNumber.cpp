/*
 * Splits a version at its dots into numbers, then orders two versions by comparing those vectors
 * lexicographically.
 */
#include "core/utils/VersionNumber.h"

#include <cctype>

namespace rdv {

namespace {

long long leadingWholeNumber(std::string_view part) {
    long long value = 0;
    for (char c : part) {
        // Without the cast, a negative char would be undefined behaviour in isdigit.
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        // Versions have small parts; a runaway one stops growing instead of overflowing.
        if (value > 1'000'000'000'000LL) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::vector<long long> VersionNumber::parts(std::string_view version, size_t count) {
    std::vector<long long> out;
    if (!version.empty()) {
        size_t start = 0;
        for (;;) {
            size_t dot = version.find('.', start);
            // An empty piece still counts as 0, so "1..2" gives 1, 0, 2 and "1." gives 1, 0.
            out.push_back(leadingWholeNumber(version.substr(start, dot == std::string_view::npos ? dot : dot - start)));
            if (dot == std::string_view::npos) break;
            start = dot + 1;
        }
    }
    // With count 3, "1.0" and "1.0.0" become equal; with 0, "1.0" stays smaller.
    if (count > 0) out.resize(count, 0);
    return out;
}

bool VersionNumber::isLess(std::string_view a, std::string_view b, size_t count) {
    return parts(a, count) < parts(b, count);
}

}  // namespace rdv
