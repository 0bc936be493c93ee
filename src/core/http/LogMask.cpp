#include "core/http/LogMask.h"

#include <array>
#include <cctype>

#include "core/util/JsonCodec.h"

namespace rdv {

namespace {

// Beside the login secrets, what a store purchase carries: the record (also as the store names it),
// its signature and token, and the receipt of an Apple purchase. Any of them lets whoever reads
// the log claim the purchase.
constexpr std::array<std::string_view, 9> kSecretKeys = {"access_token", "password",  "token",
                                                         "sig",          "purchase",  "signature",
                                                         "receipt",      "originalJson", "purchaseToken"};

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

size_t skipSpaces(std::string_view text, size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    return at;
}

// A quote as it stands in the text: plain, or escaped inside a JSON text held in another.
std::string_view quoteAt(std::string_view text, size_t at) {
    if (text.substr(at, 2) == "\\\"") return text.substr(at, 2);
    if (at < text.size() && text[at] == '"') return text.substr(at, 1);
    return {};
}

// Where the value that starts at `at` ends: at its closing quote, or at the first character that
// ends a bare value in a query string, a form body or JSON.
size_t valueEnd(std::string_view text, size_t at, std::string_view quote) {
    if (quote.size() == 1) {
        for (size_t i = at; i < text.size(); ++i) {
            if (text[i] == '\\') ++i;
            else if (text[i] == '"') return i;
        }
        return text.size();
    }
    if (!quote.empty()) {
        size_t end = text.find(quote, at);
        return end == std::string_view::npos ? text.size() : end;
    }
    size_t end = text.find_first_of("&;,}] \t\r\n\"'", at);
    return end == std::string_view::npos ? text.size() : end;
}

// When a secret key starts at `at` and a value follows it: where the value starts and ends.
bool secretValueAt(std::string_view text, size_t at, size_t& start, size_t& end) {
    if (at > 0 && isWordChar(text[at - 1])) return false;
    for (std::string_view key : kSecretKeys) {
        if (!sameLetters(text.substr(at, key.size()), key)) continue;
        size_t i = at + key.size();
        if (i < text.size() && isWordChar(text[i])) continue;
        i += quoteAt(text, i).size();  // the quote that closes a quoted key
        i = skipSpaces(text, i);
        if (i >= text.size() || (text[i] != '=' && text[i] != ':')) continue;
        i = skipSpaces(text, i + 1);
        std::string_view quote = quoteAt(text, i);
        start = i + quote.size();
        end = valueEnd(text, start, quote);
        return true;
    }
    return false;
}

std::string maskPairs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t start = 0, end = 0;
        if (secretValueAt(text, i, start, end)) {
            out.append(text.substr(i, start - i));
            out += LogMask::MASK;
            i = end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool looksLikeJson(std::string_view text) {
    size_t at = text.find_first_not_of(" \t\r\n");
    return at != std::string_view::npos && (text[at] == '{' || text[at] == '[');
}

}  // namespace

bool LogMask::isSecretKey(std::string_view key) {
    for (std::string_view secret : kSecretKeys)
        if (sameLetters(key, secret)) return true;
    return false;
}

Json LogMask::maskJson(const Json& value) {
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = isSecretKey(it.key()) ? Json(MASK) : maskJson(it.value());
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto& element : value) out.push_back(maskJson(element));
        return out;
    }
    if (value.is_string()) return maskText(value.get_ref<const std::string&>());
    return value;
}

std::string LogMask::maskText(std::string_view text) {
    if (looksLikeJson(text)) {
        Json decoded = Json::parse(text, nullptr, false);
        if (!decoded.is_discarded()) return json::encode(maskJson(decoded));
    }
    return maskPairs(text);
}

}  // namespace rdv
