#pragma once
// Dotted version texts ("1.0.2", "1.0.2.3") read as their numeric parts, so that 1.0.10 comes after
// 1.0.9: comparing the texts character by character would put it before. A part that is not a
// whole number counts for the digits it starts with (0 when none).
#include <string_view>
#include <vector>

namespace rdv {

class VersionNumber {
public:
    // The parts, left to right. With `count` above 0 exactly that many: missing parts are 0 and
    // further ones are dropped. No version gives no parts.
    static std::vector<long long> parts(std::string_view version, size_t count = 0);
    // Part by part as numbers; a version that is the beginning of the other is the smaller one
    // (1.0.2 before 1.0.2.3).
    static bool isLess(std::string_view a, std::string_view b, size_t count = 0);
};

}  // namespace rdv
