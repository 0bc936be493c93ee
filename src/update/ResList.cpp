/*
 * Turns the text of a resource list, a Lua-style "return { ... }" chunk, into Json without running
 * it, and picks the download entries out of the result. Reading is one pass from document through
 * value and record, which call each other for nested records and share one read position. A
 * failure at any depth travels back up and gives null, so a caller gets the full list or nothing.
 * HallUpdateView parses first, checks the entries' places next and writes only after both.
 */
#include "update/ResList.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/utils/PathGuard.h"

namespace rdv {

namespace {

// Holds a view, so the text must outlive the reader, while the Json returned owns its strings.
// Position and depth are never reset: one reader reads one text.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Json document() {
        skipSpace();
        if (!word("return")) return nullptr;
        skipSpace();
        auto record = value();
        if (!record || !record->is_structured()) return nullptr;
        skipSpace();
        // Only spaces and comments may follow the record; any other tail refuses the whole text.
        if (pos_ != text_.size()) return nullptr;
        return *record;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' given at the end matches no token, so an unclosed record fails instead of looping.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipSpace() {
        while (!atEnd()) {
            if (std::isspace(static_cast<unsigned char>(peek()))) {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "--") {
                while (!atEnd() && peek() != '\n') ++pos_;
            } else {
                return;
            }
        }
    }

    bool word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) return false;
        size_t after = pos_ + w.size();
        // "return{" passes here, "returned" does not.
        if (after < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[after])) || text_[after] == '_'))
            return false;
        pos_ = after;
        return true;
    }

    std::optional<std::string> name() {
        size_t start = pos_;
        if (atEnd() || !(std::isalpha(static_cast<unsigned char>(peek())) || peek() == '_')) return std::nullopt;
        while (!atEnd() && (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_')) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    std::optional<Json> value() {
        char c = peek();
        if (c == '{') return record();
        if (c == '"' || c == '\'') return quoted();
        if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) return number();
        // Words such as true or nil, and bracketed keys such as [1], end here and refuse the list.
        return std::nullopt;
    }

    std::optional<Json> quoted() {
        char quote = text_[pos_++];
        std::string out;
        while (!atEnd() && peek() != quote) {
            char c = text_[pos_++];
            if (c == '\n') return std::nullopt;
            if (c == '\\') {
                if (atEnd()) return std::nullopt;
                char e = text_[pos_++];
                switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                // Quotes and backslashes stand for themselves; a numeric escape is not decoded, so
                // \65 gives the text 65.
                default: out += e; break;
                }
            } else {
                out += c;
            }
        }
        if (atEnd()) return std::nullopt;
        ++pos_;
        return Json(out);
    }

    std::optional<Json> number() {
        size_t start = pos_;
        if (peek() == '-' || peek() == '+') ++pos_;
        bool digits = false, point = false;
        // A second point stops the number: 1.2.3 reads as 1.2, then record meets the next point
        // and refuses the list. Versions must therefore be quoted.
        while (!atEnd() && (std::isdigit(static_cast<unsigned char>(peek())) || (peek() == '.' && !point))) {
            if (peek() == '.') point = true;
            else digits = true;
            ++pos_;
        }
        if (!digits) return std::nullopt;
        std::string t(text_.substr(start, pos_ - start));
        if (!point) return Json(std::strtoll(t.c_str(), nullptr, 10));
        return Json(std::strtod(t.c_str(), nullptr));
    }

    std::optional<Json> record() {
        // Lists are walked by recursive code afterwards, as decoded JSON is: the same bound holds.
        if (++depth_ > json::MAX_DEPTH) return std::nullopt;
        ++pos_;  // '{'
        // Both kinds are collected apart: {"a", x = 1, "b"} ends with "1": "a", "2": "b" and "x":
        // 1. A name cannot begin with a digit, so the numbers never overwrite a field.
        Json named = Json::object();
        Json items = Json::array();
        bool anyNamed = false;
        for (;;) {
            skipSpace();
            if (peek() == '}') {
                ++pos_;
                break;
            }
            size_t fieldStart = pos_;
            std::optional<std::string> key = name();
            if (key) {
                skipSpace();
                if (peek() == '=') {
                    ++pos_;
                    skipSpace();
                } else {
                    return std::nullopt;  // a bare word is not a value
                }
            } else {
                pos_ = fieldStart;
            }
            auto v = value();
            if (!v) return std::nullopt;
            if (key) {
                anyNamed = true;
                // A repeated name keeps its last value.
                named[*key] = std::move(*v);
            } else {
                items.push_back(std::move(*v));
            }
            skipSpace();
            if (peek() == ',' || peek() == ';') {
                ++pos_;
            } else if (peek() != '}') {
                return std::nullopt;
            }
        }
        --depth_;
        // An empty record also leaves here as an array, so "return {}" is not an object and
        // checkVersion refuses it.
        if (!anyNamed) return items;
        // A record with both kinds keeps its list items under their numbers.
        for (size_t i = 0; i < items.size(); ++i) named[std::to_string(i + 1)] = items[i];
        return named;
    }

    std::string_view text_;
    size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

Json ResList::parse(std::string_view text) { return Reader(text).document(); }

// The reference points into the list passed in, which must stay alive while it is used. A stage
// with any named field is an object and counts as empty.
const Json& ResList::stageOf(const Json& list) {
    static const Json none = Json::array();
    if (!list.is_object() || !list.contains("stage") || !list["stage"].is_array()) return none;
    return list["stage"];
}

// No separator is added: "lib/" and "a.zip" give "lib/a.zip", but "lib" would give "liba.zip".
std::string ResList::placeOf(const Json& entry) {
    return field<std::string>(entry, "path") + field<std::string>(entry, "name");
}

bool ResList::placesStayInside(const Json& list) {
    for (const auto& entry : stageOf(list)) {
        // The joined text is checked because parts can combine: "a/." and "./b" make "a/../b".
        // Without a name the place would be just the path.
        if (field<std::string>(entry, "name").empty() || !PathGuard::staysInside(placeOf(entry))) return false;
    }
    return true;
}

}  // namespace rdv
