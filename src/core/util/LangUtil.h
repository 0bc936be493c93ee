#pragma once
// Text lookup: every text the player sees, apart from a few fixed labels and what the server
// sends, comes from the active language table through this service.
//
// A language table is a JSON object of sections (upper-case names such as "COMMON"), each an
// object of entries by key. Entries are texts; those that carry values hold "%s" where the caller
// inserts one, which the caller does with `fill`, never by using the text as a printf format.
// One section, "REDOREVCHAT", is an ordered list of records instead, read whole with `getData`.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace rdv {

using Json = nlohmann::ordered_json;

// One value to put into a text, held as its text: strings and characters as they are, numbers in
// their shortest form (5, 2.5), booleans as true/false, JSON strings as their content and other
// JSON as JSON.
struct LangArg {
    std::string text;

    LangArg(const char* s) : text(s ? s : "") {}
    LangArg(std::string_view s) : text(s) {}
    LangArg(const std::string& s) : text(s) {}
    LangArg(char c) : text(1, c) {}
    LangArg(bool b) : text(b ? "true" : "false") {}
    LangArg(const Json& j);
    template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool> &&
                                            !std::is_same_v<T, char>, int> = 0>
    LangArg(T v) : text(numberText(v)) {}

private:
    static std::string numberText(long long v);
    static std::string numberText(unsigned long long v);
    static std::string numberText(double v);
    template <class T>
    static std::string numberText(T v) {
        if constexpr (std::is_floating_point_v<T>) {
            return numberText(static_cast<double>(v));
        } else if constexpr (std::is_signed_v<T>) {
            return numberText(static_cast<long long>(v));
        } else {
            return numberText(static_cast<unsigned long long>(v));
        }
    }
};

class LangUtil {
public:
    static constexpr const char* ASSERT_KEYS = "must set prime key and secondary key";
    static constexpr const char* ASSERT_KEY = "must set key";

    // No table: every text is "" until `setLang`.
    LangUtil() = default;
    // The first table, by module name (the text-table name of the language-file choice when the
    // core registry is built). A table that does not load leaves every text "", and is logged.
    explicit LangUtil(std::string_view moduleName);

    // Makes `table` the active one; every later lookup answers from it. Screens that already read
    // their texts keep them.
    void setLang(Json table);

    // The entry under section and key: a text (with {1}..{n} replaced by the extra arguments), an
    // entry that is not a text as it stands, or "" when the section or the key is missing. Section
    // and key are required: an empty one throws engine::Error with ASSERT_KEYS. A text entry
    // converts to std::string where one is wanted (`std::string title = getText(...)`).
    template <class... A>
    Json getText(std::string_view section, std::string_view key, const A&... args) const {
        return getTextWith(section, key, {LangArg(args)...});
    }

    // The whole section (of any kind), or null when there is none. An empty name throws
    // engine::Error with ASSERT_KEY.
    Json getData(std::string_view section) const;

    // True when the active table has the section and the section has the key.
    bool hasKey(std::string_view section, std::string_view key) const;

    // The placeholder replacement of getText on its own: each {i} (i from 1 to the number of
    // arguments) becomes the text of the i-th argument. Only the placeholders of `text` itself
    // are replaced; an argument's own text is inserted as it is, even when it holds "{2}".
    template <class Text, class... A>
    static std::string formatString(const Text& text, const A&... args) {
        return formatStringWith(LangArg(text).text, {LangArg(args)...});
    }

    // Fills a table text that carries "%s": each "%s" in turn takes the text of the next value,
    // inserted literally, and "%%" reads as "%" (the tables were written for printf). A "%s" left
    // without a value stays as it is, so the gap shows; values beyond the last "%s" are unused.
    // `text` may be the Json that getText returns.
    template <class Text, class... A>
    static std::string fill(const Text& text, const A&... values) {
        return fillWith(LangArg(text).text, {LangArg(values)...});
    }

    // The same two with a list of values made at run time (a server template's items).
    static std::string formatStringWith(std::string_view text, const std::vector<LangArg>& args);
    static std::string fillWith(std::string_view text, const std::vector<LangArg>& values);

    // A development aid for translators: every key of `first` that `second` lacks, as a dotted
    // path beginning with `prefix` ("lang.COMMON.OK"; list items by their index), descending into
    // the sections and lists that both have. Each path is also logged as a warning.
    static std::vector<std::string> compareResource(const Json& first, const Json& second,
                                                    const std::string& prefix);

private:
    Json getTextWith(std::string_view section, std::string_view key, const std::vector<LangArg>& args) const;

    Json table_ = Json::object();
};

}  // namespace rdv
