#pragma once
// Keeps secrets out of log lines. The values of `token`, `password`, `access_token` and `sig`, and
// of a store purchase's `purchase`, `originalJson`, `purchaseToken`, `signature` and `receipt` (any
// letter case) are replaced by MASK wherever they sit: members of records at any depth, records
// held as JSON text inside a text, and `key=value` pairs of query strings and form bodies.
#include <string>
#include <string_view>

#include "core/util/Json.h"

namespace rdv {

class LogMask {
public:
    static constexpr const char* MASK = "******";

    static bool isSecretKey(std::string_view key);

    // A copy of the value with every secret member's value masked, at any depth. A text holding a
    // JSON record or list, or `key=value` pairs, is masked inside as well.
    static Json maskJson(const Json& value);

    // A text for a log line (a reply body, an address): a JSON record or list is masked as
    // maskJson does and written out again; any other text has the values after `key=` or `"key":`
    // of every secret key masked, so a cut or damaged reply shows no secret either.
    static std::string maskText(std::string_view text);
};

}  // namespace rdv
