#pragma once
// One reader for the fields of a decoded packet or a backend reply. Servers send numbers as numbers
// or as numeric texts and texts as texts or numbers, so every caller asks for what it wants and
// gets a default for a field that is missing or of a shape that cannot stand for it:
//   field<int>(pkt, "ret")            -> 0 when absent
//   field<std::string>(info, "name")  -> "" when absent; a number as its own text
//   field<double>(info, "money", -1)  -> -1 when absent
//   hasField(info, "money")           -> present and not null
//   exactFieldIf<double>(msg, "status") -> only a number stored as a number
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/util/Json.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonNumber.h"

namespace rdv {

// The text a value stands for: a text as given, a number as the codec writes it (whole numbers
// without a fraction), nothing for anything else.
inline std::optional<std::string> jsonText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return json::encode(value);
    return std::nullopt;
}

// The field as it is stored, or null when the record is none or lacks it; for walking a large
// record (a layout) without copying its parts.
inline const Json* findField(const Json& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

inline bool hasField(const Json& record, const char* key) {
    const Json* value = findField(record, key);
    return value && !value->is_null();
}

// A number as a T. Whole types cut towards zero and hold to their range: a server's 1e20 in an int
// field reads as the largest int, not as whatever the conversion would make of it.
template <typename T>
T numberAs(double n) {
    if constexpr (std::is_integral_v<T>) {
        const double whole = std::trunc(n);
        if (whole >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
        if (whole <= static_cast<double>(std::numeric_limits<T>::lowest())) return std::numeric_limits<T>::lowest();
        return static_cast<T>(whole);
    } else {
        return static_cast<T>(n);
    }
}

// A JSON whole number as a whole T, exactly (beyond 2^53 too), held to T's range.
template <typename T>
T integerAs(const Json& n) {
    if (n.is_number_unsigned()) {
        const auto u = n.get<std::uint64_t>();
        return std::in_range<T>(u) ? static_cast<T>(u) : std::numeric_limits<T>::max();
    }
    const auto v = n.get<std::int64_t>();
    if (std::in_range<T>(v)) return static_cast<T>(v);
    return v < 0 ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
}

// The field as a T, or nothing when it is missing or cannot stand for a T.
template <typename T>
std::optional<T> fieldIf(const Json& record, const char* key) {
    const Json* it = findField(record, key);
    if (!it) return std::nullopt;
    if constexpr (std::same_as<T, std::string>) {
        return jsonText(*it);
    } else if constexpr (std::same_as<T, bool>) {
        if (it->is_boolean()) return it->get<bool>();
        if (auto n = jsonNumber(*it)) return *n != 0;
        return std::nullopt;
    } else if constexpr (std::same_as<T, Json>) {
        if (it->is_null()) return std::nullopt;
        return *it;
    } else {
        static_assert(std::is_arithmetic_v<T>, "field<T> reads numbers, bools, texts or Json");
        if constexpr (std::is_integral_v<T>) {
            if (it->is_number_integer()) return integerAs<T>(*it);
        }
        auto n = jsonNumber(*it);
        if (!n) return std::nullopt;
        return numberAs<T>(*n);
    }
}

// The field only in the shape it is stored in: a number as a number (a numeric text is none), a
// text as a text, a bool as a bool. For the few fields whose meaning depends on that shape.
template <typename T>
std::optional<T> exactFieldIf(const Json& record, const char* key) {
    const Json* it = findField(record, key);
    if (!it) return std::nullopt;
    if constexpr (std::same_as<T, std::string>) {
        if (it->is_string()) return it->get<std::string>();
    } else if constexpr (std::same_as<T, bool>) {
        if (it->is_boolean()) return it->get<bool>();
    } else {
        static_assert(std::is_arithmetic_v<T>, "exactFieldIf<T> reads numbers, bools or texts");
        if constexpr (std::is_integral_v<T>) {
            if (it->is_number_integer()) return integerAs<T>(*it);
        }
        if (it->is_number()) return numberAs<T>(it->get<double>());
    }
    return std::nullopt;
}

template <typename T>
T field(const Json& record, const char* key, T fallback = T{}) {
    auto v = fieldIf<T>(record, key);
    return v ? *v : fallback;
}

// A reply or packet that says it succeeded: `ret` present and 0 (as a number or a numeric text).
inline bool retOk(const Json& record) {
    auto ret = fieldIf<double>(record, "ret");
    return ret && *ret == 0;
}

}  // namespace rdv
