/*
 * Turns JSON text into records and back. Decoding runs in a fixed order: the nesting check, a
 * parse that does not throw, the test for a record or list, then the removal of null members. Each
 * refusal stores its reason in one shared string and answers null. Encoding walks the value
 * recursively and appends to a single output text, and JsonNode wraps a decoded tree for reads
 * that tolerate gaps.
 */
#include "core/util/JsonCodec.h"

#include <cmath>
#include <cstdio>

namespace rdv::json {

namespace {

// A successful decode does not clear this text, so it means something only right after a null
// answer; the next failure overwrites it.
std::string& lastError() {
    static std::string error;
    return error;
}

void dropNullMembers(Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (it->is_null()) {
                // erase returns the following member, so the iterator must not be advanced here
                // too. Nulls inside lists stay, which keeps the indices:
                // {"a":null,"b":[null,{"c":null}]} becomes {"b":[null,{}]}.
                it = value.erase(it);
            } else {
                dropNullMembers(*it);
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) dropNullMembers(element);
    }
}

void writeNumber(const Json& value, std::string& out) {
    // Whole numbers bypass the 14-digit format below, which would round long ids.
    if (value.is_number_integer()) {
        out += value.dump();
        return;
    }
    double d = value.get<double>();
    if (!std::isfinite(d)) {
        // JSON has no text for these; the server reads a missing value best.
        out += "null";
        return;
    }
    char buf[32];
    // Fourteen significant digits hide binary noise: 2.0 is written as 2, and 0.1 + 0.2 as 0.3.
    std::snprintf(buf, sizeof buf, "%.14g", d);
    out += buf;
}

void write(const Json& value, std::string& out) {
    switch (value.type()) {
        case Json::value_t::object:
            // An empty record therefore comes back from decode as a list.
            if (value.empty()) {
                out += "[]";
                return;
            }
            out += '{';
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it != value.begin()) out += ',';
                // The key is written as a text value, so it gets the same escaping and the same
                // replacement of broken bytes.
                write(Json(it.key()), out);
                out += ':';
                write(it.value(), out);
            }
            out += '}';
            return;
        case Json::value_t::array:
            out += '[';
            for (size_t i = 0; i < value.size(); ++i) {
                if (i) out += ',';
                write(value[i], out);
            }
            out += ']';
            return;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            writeNumber(value, out);
            return;
        case Json::value_t::string:
            // Bytes that are not UTF-8 (a name cut in the middle of a character) are replaced
            // rather than aborting the whole request.
            out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        default:
            out += value.dump();
            return;
    }
}

}  // namespace

// Only counts brackets; whether they match is left to the parser. With limit 2, "[[1]]" passes and
// "[[[" fails at its third bracket.
bool nestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

Json decode(std::string_view text) {
    // Must come before the parse, since dropNullMembers recurses once per level.
    if (!nestsWithin(text, MAX_DEPTH)) {
        lastError() = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
        return nullptr;
    }
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    Json result = Json::parse(text.begin(), text.end(), nullptr, false);
    if (result.is_discarded()) {
        lastError() = "No error message generated";
        // Run the parser once more for its own message.
        try {
            Json unused = Json::parse(text.begin(), text.end());
        } catch (const Json::exception& e) {
            lastError() = e.what();
        }
        return nullptr;
    }
    if (!result.is_object() && !result.is_array()) {
        lastError() = "No error message generated";
        return nullptr;
    }
    dropNullMembers(result);
    return result;
}

// A missing value and a wrong type each get their own reason; a text goes to the overload above
// without being copied.
Json decode(const Json& value) {
    if (value.is_null()) {
        lastError() = "A nil string";
        return nullptr;
    }
    if (!value.is_string()) {
        lastError() = "The parameter is not a string";
        return nullptr;
    }
    return decode(std::string_view(value.get_ref<const std::string&>()));
}

std::string encode(const Json& value) {
    std::string out;
    write(value, out);
    return out;
}

const std::string& ErrorString() { return lastError(); }

// The node returned owns a copy of the member, so it outlives this one, but each step of a deep
// read copies the whole subtree. A chain through a missing member simply stays empty.
JsonNode JsonNode::operator[](std::string_view member) const {
    if (!value_.is_object()) return {};
    auto it = value_.find(member);
    if (it == value_.end()) return {};
    return JsonNode(*it);
}

JsonNode JsonNode::operator[](size_t index) const {
    if (!value_.is_array() || index >= value_.size()) return {};
    return JsonNode(value_[index]);
}

JsonNode decode_node(std::string_view text) { return JsonNode(decode(text)); }

JsonNode mahjong_decode_node(std::string_view text) { return decode_node(text); }

}  // namespace rdv::json
