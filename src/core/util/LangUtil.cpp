/*
 * Looks up texts in one JSON table of sections and entries, kept in table_ from construction or
 * setLang on. Lookups go through findSection, which answers null for a missing section and for a
 * table that is not an object, so a bad table leads to empty results and not to a failure. Values
 * reach a text by two separate routes: numbered placeholders such as {1} are replaced during the
 * lookup itself, while %s is filled afterwards, when the caller passes the text to fillWith.
 */
#include "core/util/LangUtil.h"

#include <charconv>
#include <cstddef>
#include <utility>

#include "core/util/JsonField.h"
#include "core/util/Logger.h"
#include "core/util/TableLoader.h"
#include "engine/ErrorHandler.h"

namespace rdv {

namespace {

Logger& logger() {
    static Logger instance("LangUtil");
    return instance;
}

// The section of a table, or null when the table has none of that name.
const Json* findSection(const Json& table, std::string_view section) {
    if (!table.is_object()) return nullptr;
    auto it = table.find(std::string(section));
    return it == table.end() ? nullptr : &*it;
}

// Works in one direction: extra keys in second go unnoticed. A missing section is listed once,
// without its entries. With first {"A":{"x":1,"y":2}}, second {"A":{"x":1}} and path "lang", only
// "lang.A.y" is added.
void collectMissing(const Json& first, const Json& second, const std::string& path,
                    std::vector<std::string>& missing) {
    auto visit = [&](const std::string& childPath, const Json& child, const Json* other) {
        if (other == nullptr) {
            missing.push_back(childPath);
        } else if (child.is_structured() && other->is_structured()) {
            // Plain values are compared by presence alone, so a text facing a number or a section
            // is not reported. An object facing a list is still descended into, and each of its
            // keys then counts as missing.
            collectMissing(child, *other, childPath, missing);
        }
    };
    if (first.is_object()) {
        for (const auto& [key, child] : first.items()) {
            const Json* other = nullptr;
            if (second.is_object()) {
                auto it = second.find(key);
                if (it != second.end()) other = &*it;
            }
            visit(path + "." + key, child, other);
        }
    } else if (first.is_array()) {
        for (std::size_t i = 0; i < first.size(); ++i) {
            const Json* other = second.is_array() && i < second.size() ? &second[i] : nullptr;
            visit(path + "." + std::to_string(i), first[i], other);
        }
    }
}

}  // namespace

LangArg::LangArg(const Json& j) : text(jsonText(j).value_or(j.dump())) {}

std::string LangArg::numberText(long long v) { return std::to_string(v); }

std::string LangArg::numberText(unsigned long long v) { return std::to_string(v); }

std::string LangArg::numberText(double v) {
    char buffer[64];
    // to_chars writes the shortest text that reads back as the same double and adds no terminator,
    // so the string must be built up to result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

LangUtil::LangUtil(std::string_view moduleName) {
    Json table = TableLoader::load(moduleName);
    if (table.is_object()) {
        table_ = std::move(table);
    } else {
        // table_ keeps its initial empty object here, and setLang can still supply a table later.
        logger().error("no text table", std::string(moduleName), "- every text stays empty");
    }
}

void LangUtil::setLang(Json table) { table_ = std::move(table); }

Json LangUtil::getTextWith(std::string_view section, std::string_view key, const std::vector<LangArg>& args) const {
    if (section.empty() || key.empty()) throw engine::Error(ASSERT_KEYS);
    const Json* entries = findSection(table_, section);
    if (entries == nullptr || !entries->is_object()) return "";
    auto it = entries->find(std::string(key));
    if (it == entries->end()) return "";
    // Without arguments a text comes back raw, with any {1} still in it.
    if (!it->is_string() || args.empty()) return *it;
    return formatStringWith(it->get_ref<const std::string&>(), args);
}

Json LangUtil::getData(std::string_view section) const {
    if (section.empty()) throw engine::Error(ASSERT_KEY);
    const Json* entries = findSection(table_, section);
    return entries == nullptr ? Json() : *entries;
}

// Unlike getTextWith, this does not throw on an empty name, and an entry of any kind counts, not
// only a text.
bool LangUtil::hasKey(std::string_view section, std::string_view key) const {
    const Json* entries = findSection(table_, section);
    return entries != nullptr && entries->is_object() && entries->contains(std::string(key));
}

std::string LangUtil::formatStringWith(std::string_view text, const std::vector<LangArg>& args) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            // "{", decimal digits without a leading zero, "}": a placeholder when its number names
            // one of the arguments; anything else is copied as it stands.
            std::size_t close = text.find('}', i + 1);
            // from_chars must consume everything between the braces, so "{}", "{01}" and "{1x}"
            // are copied as they stand. The number is unsigned, so "{-1}" does not parse, and one
            // too large for size_t sets ec.
            if (close != std::string_view::npos && close > i + 1 && text[i + 1] != '0') {
                std::size_t number = 0;
                auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + close, number);
                if (ec == std::errc() && end == text.data() + close && number >= 1 && number <= args.size()) {
                    out += args[number - 1].text;
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies just the brace, not the span up to close, so an inner placeholder is still found:
        // "{{1}}" with "a" gives "{a}".
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

std::string LangUtil::fillWith(std::string_view text, const std::vector<LangArg>& values) {
    std::string out;
    out.reserve(text.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            // Both characters are consumed, so "%%s" reads as "%s" and takes no value.
            if (text[i + 1] == '%') {
                out.push_back('%');
                ++i;
                continue;
            }
            if (text[i + 1] == 's' && next < values.size()) {
                out += values[next++].text;
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::vector<std::string> LangUtil::compareResource(const Json& first, const Json& second, const std::string& prefix) {
    std::vector<std::string> missing;
    collectMissing(first, second, prefix, missing);
    for (const auto& path : missing) logger().warn("missing", path);
    return missing;
}

}  // namespace rdv
