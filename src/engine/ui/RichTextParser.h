#pragma once
// Reads the rich-text markup: elements in the manner of HTML, `<t c="#ff8800" s="24">text</t>`,
// `<i s="#frame" w="30" h="30"></i>`, `<br/>`, with attribute values in double or single quotes
// and the entities &lt; &gt; &amp; &quot; &apos; and &#...;. Markup comes from language tables and
// has server values (player names, say) filled into it, so the reader never fails: whatever does
// not read as markup stays text. A "<" that starts no tag, an end tag that closes nothing and the
// start tag of an element whose end tag never comes are kept as the text they were written as, and
// the result says the markup was not well formed.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct MarkupNode {
    enum class Kind { Element, Text };
    Kind kind = Kind::Text;
    std::string name;                                             // an element's name
    std::vector<std::pair<std::string, std::string>> attributes;  // as written, entities decoded
    std::vector<MarkupNode> children;
    std::string text;                                             // a text node's text

    bool isElement() const { return kind == Kind::Element; }
    bool isText() const { return kind == Kind::Text; }
    // The attribute's value, or null when it is absent (the first one when written twice).
    const std::string* attribute(std::string_view key) const;
    std::string attributeOr(std::string_view key, const std::string& fallback) const;
    // Every text inside, in order.
    std::string innerText() const;
};

class RichTextParser {
public:
    struct Result {
        std::vector<MarkupNode> nodes;  // the top level, in document order
        bool wellFormed = true;
    };
    // Elements with no content and no end tag.
    static constexpr std::string_view VOID_ELEMENTS[] = {"br"};
    // Start tags nested deeper than this stay text.
    static constexpr size_t MAX_DEPTH = 64;

    static Result parse(std::string_view markup);
    // The text with "&", "<", ">", '"' and "'" written as entities, so that a value filled into
    // markup (a name or a code the server sent) reads back as that text and never as markup.
    // Shared by every screen that fills server values into a language table's markup.
    static std::string escape(std::string_view text);
};

}  // namespace engine
