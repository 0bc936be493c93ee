#pragma once
// One reader for the fields of a decoded packet or a backend reply. Servers send numbers as numbers
// or as numeric texts and texts as texts or numbers, so every caller asks for what it wants and
// gets a default for a field that is missing or of a shape that cannot stand for it:
//   field<int>(pkt, "ret")            -> 0 when absent
//   field<std::string>(info, "name")  -> "" when absent; a number as its own text
//   field<double>(info, "money", -1)  -> -1 when absent
//   hasField(info, "money")           -> present and not null
#include <concepts>
#include <optional>
#include <string>

#include "core/util/Json.h"
#include "core/util/JsonNumber.h"

namespace rdv {

// The text a value stands for: a text as given, a number as its shortest text (whole numbers
// without a fraction), nothing for anything else.
inline std::optional<std::string> jsonText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (d == static_cast<double>(static_cast<long long>(d)) && d > -9e15 && d < 9e15)
            return std::to_string(static_cast<long long>(d));
        return value.dump();
    }
    return std::nullopt;
}

inline bool hasField(const Json& record, const char* key) {
    if (!record.is_object()) return false;
    auto it = record.find(key);
    return it != record.end() && !it->is_null();
}

// The field as a T, or nothing when it is missing or cannot stand for a T.
template <typename T>
std::optional<T> fieldIf(const Json& record, const char* key) {
    if (!record.is_object()) return std::nullopt;
    auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    if constexpr (std::same_as<T, std::string>) {
        return jsonText(*it);
    } else if constexpr (std::same_as<T, bool>) {
        if (it->is_boolean()) return it->get<bool>();
        if (auto n = jsonNumber(*it)) return *n != 0;
        return std::nullopt;
    } else if constexpr (std::same_as<T, Json>) {
        return *it;
    } else {
        static_assert(std::is_arithmetic_v<T>, "field<T> reads numbers, bools, texts or Json");
        auto n = jsonNumber(*it);
        if (!n) return std::nullopt;
        return static_cast<T>(*n);
    }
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
