#pragma once
// The app's JSON reader and writer. The writer follows the rules the server and the stored texts
// expect, which differ from the library's defaults: a record or list with no entries is written as
// "[]", and numbers in their shortest text (2, not 2.0). The reader never throws on bad input: it
// answers null and keeps the reason in ErrorString().
#include <optional>
#include <string>
#include <string_view>

#include "core/util/Json.h"

namespace rdv::json {

// Decoded records are walked, compared and written again by recursive code (ours and the JSON
// library's), so a text nested deeper than any real reply could exhaust the stack: decode refuses
// one nested deeper than this.
constexpr int MAX_DEPTH = 512;

// Whether the lists and records of a JSON text nest no deeper than `limit` levels (brackets inside
// texts do not count). Readers that walk their records deeper than decode does check a lower limit.
bool nestsWithin(std::string_view text, int limit);

// The decoded object or array; null when the text does not decode to one (a lone number, string or
// boolean also gives null), or nests deeper than MAX_DEPTH. Members whose value is null are dropped
// from the decoded records.
Json decode(std::string_view text);
inline Json decode(const std::string& text) { return decode(std::string_view(text)); }
inline Json decode(const char* text) { return text ? decode(std::string_view(text)) : decode(Json()); }
// The same for a value that may be missing or not a text, as replies and stored records hand over.
Json decode(const Json& value);
// The JSON text of the value.
std::string encode(const Json& value);
// Why the last decode failed.
const std::string& ErrorString();

// A wrapped view of a decoded tree: reading a member that is not there gives an empty node instead
// of an error, so deep reads of optional fields need no checks on the way.
class JsonNode {
public:
    JsonNode() = default;
    explicit JsonNode(Json value) : value_(std::move(value)) {}

    // The member (of a record) or element (of a list); an empty node when there is none.
    JsonNode operator[](std::string_view member) const;
    JsonNode operator[](size_t index) const;
    // The value held; null for an empty node.
    const Json& get_value() const { return value_; }
    bool empty() const { return value_.is_null(); }

private:
    Json value_;
};

// The text decoded into a node; the empty node when it does not decode.
JsonNode decode_node(std::string_view text);
// decode_node under the name some callers use.
JsonNode mahjong_decode_node(std::string_view text);

}  // namespace rdv::json
