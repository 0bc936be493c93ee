#pragma once
// How the codec takes a builder parameter as a number or as a text. The callers fill packets from
// whatever they hold (numbers, texts read from the server, values from the backend's JSON), so a
// text that spells a number counts as that number, and a number written into a text field goes
// out as its decimal text.
#include <cstdint>
#include <optional>
#include <string>

#include "core/util/Logger.h"

namespace rdv {

class PacketValue {
public:
    // A number is taken as it is (a fraction rounded down, as the long field's rule has it); a text
    // that spells a decimal or "0x" hexadecimal number is converted. Anything else, a missing value
    // included, is none.
    static std::optional<std::int64_t> asInteger(const Json& value);
    // A text as it is, a number as its decimal text, true and false as "true" and "false"; anything
    // else (a missing value, a record, a list) as the empty text.
    static std::string asText(const Json& value);
};

}  // namespace rdv
