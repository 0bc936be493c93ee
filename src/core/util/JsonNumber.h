#pragma once
// Replies carry numbers as numbers or as numeric texts ("2000", "12.5"); this reads either.
#include <cmath>
#include <optional>
#include <string>

#include "core/util/Json.h"

namespace rdv {

// The number a value stands for: a number, or a text that is a whole decimal number; nothing for
// anything else (a text with trailing letters included).
inline std::optional<double> jsonNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    try {
        size_t used = 0;
        double d = std::stod(text, &used);
        if (used == text.size() && std::isfinite(d)) return d;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The member of a record, or null when the value is not a record or lacks it.
inline Json jsonMember(const Json& record, const char* key) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(key);
    return it == record.end() ? Json() : *it;
}

}  // namespace rdv
