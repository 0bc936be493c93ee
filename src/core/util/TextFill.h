#pragma once
// Fills the "%s" placeholders of a language-table text, in order, by plain insertion: a value is
// never read as a placeholder itself, and placeholders beyond the values stay as written.
#include <initializer_list>
#include <string>

namespace rdv {

inline std::string fillPlaceholders(std::string text, std::initializer_list<std::string> values) {
    size_t from = 0;
    for (const std::string& value : values) {
        const size_t at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

}  // namespace rdv
