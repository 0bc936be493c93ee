/*
 * Walks C++ source text one character at a time to pull out its string literals, then keeps those
 * shaped like picture, frame-list or sound names. A folder scan feeds each source file through the
 * literal reader and the name filter in turn. Two separate matchers turn a printf-style or star
 * pattern into a regular expression and test a whole name against it. Nothing is kept between
 * calls.
 */
#include "SourceNames.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace toolstest {

std::vector<SourceNames::Found> SourceNames::literals(const std::string& s, const std::string& file) {
    std::vector<Found> out;
    int line = 1;
    size_t i = 0;
    // Moves forward while counting newlines, and stops at the end of the text, so callers may pass
    // a position beyond it.
    auto advance = [&](size_t to) {
        for (; i < to && i < s.size(); ++i)
            if (s[i] == '\n') ++line;
    };
    while (i < s.size()) {
        char c = s[i];
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            size_t end = s.find('\n', i);
            // Stops on the newline itself, so the next step counts it.
            advance(end == std::string::npos ? s.size() : end);
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t end = s.find("*/", i + 2);
            advance(end == std::string::npos ? s.size() : end + 2);
        } else if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
            size_t open = s.find('(', i + 2);
            if (open == std::string::npos) break;
            // The closing mark repeats the opening delimiter: R"x(a)x" ends at )x", so a plain
            // quote inside the text does not end it.
            std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
            size_t end = s.find(close, open);
            if (end == std::string::npos) end = s.size();
            out.push_back({file, line, s.substr(open + 1, end - open - 1)});
            advance(end + close.size());
        } else if (c == '"' || c == '\'') {
            int startLine = line;
            std::string text;
            ++i;
            while (i < s.size() && s[i] != c) {
                if (s[i] == '\\' && i + 1 < s.size()) {
                    // The character after a backslash is taken as it is, so an escaped quote does
                    // not end the literal.
                    text += s[i + 1];
                    i += 2;
                    continue;
                }
                if (s[i] == '\n') ++line;
                text += s[i++];
            }
            ++i;
            // Character literals are read the same way but dropped; otherwise the quote in '"'
            // would open a string.
            if (c == '"') out.push_back({file, startLine, text});
        } else {
            advance(i + 1);
        }
    }
    return out;
}

bool SourceNames::isResourceName(const std::string& literal) {
    // The character before the dot must be a letter, digit, underscore or percent sign, which
    // rejects ".png" and "image/.png".
    static const std::regex name(R"(^#?[A-Za-z0-9_./%-]*[A-Za-z0-9_%]\.(png|jpg|plist|atlas|ogg|mp3|wav)$)");
    return std::regex_match(literal, name);
}

std::vector<SourceNames::Found> SourceNames::scan(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        auto ext = e.path().extension();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(e.path().string());
    }
    // Directory iteration has no specified order; sorting keeps the results in a stable one.
    std::sort(files.begin(), files.end());
    std::vector<Found> out;
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (Found& found : literals(text.str(), fs::relative(f, folder).string()))
            if (isResourceName(found.name)) out.push_back(std::move(found));
    }
    return out;
}

namespace {
std::string escapeRegex(char c) {
    static const std::string special = R"(\^$.|?*+()[]{})";
    return special.find(c) != std::string::npos ? std::string("\\") + c : std::string(1, c);
}
}  // namespace

bool SourceNames::matchesFormat(const std::string& pattern, const std::string& name) {
    std::string re;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            // Skips width and flags: for "%04d", j passes 0 and 4 and lands on d, so "a%04d.png"
            // becomes "a[0-9]+\.png". The width itself is not enforced, and "a7.png" matches.
            size_t j = i + 1;
            while (j < pattern.size() && (std::isdigit(static_cast<unsigned char>(pattern[j])) || pattern[j] == '-')) ++j;
            if (j < pattern.size() && (pattern[j] == 'd' || pattern[j] == 'i' || pattern[j] == 'u')) {
                re += "[0-9]+";
                i = j;
                continue;
            }
            if (j < pattern.size() && pattern[j] == 's') {
                re += ".+";
                i = j;
                continue;
            }
        }
        re += escapeRegex(pattern[i]);
    }
    return std::regex_match(name, std::regex(re));
}

bool SourceNames::matchesGlob(const std::string& pattern, const std::string& name) {
    std::string re;
    // The star may also stand for nothing: "card*.png" matches "card.png".
    for (char c : pattern) re += c == '*' ? std::string(".*") : escapeRegex(c);
    return std::regex_match(name, std::regex(re));
}

}  // namespace toolstest
