/*
 * Parses markup into a tree in one pass from left to right and accepts whatever it is given.
 * Reader keeps a stack of open elements; new nodes go into the innermost one, or into the top list
 * when none is open. What cannot be read as a tag or entity stays in the result as text and clears
 * wellFormed, which nothing sets again. The nodes own copies of their strings, so the input need
 * only live as long as the parse.
 */
#include "engine/ui/RichTextParser.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':'; }

// Names are compared exactly, so upper and lower case differ.
bool isVoid(std::string_view name) {
    return std::find(std::begin(RichTextParser::VOID_ELEMENTS), std::end(RichTextParser::VOID_ELEMENTS), name) !=
           std::end(RichTextParser::VOID_ELEMENTS);
}

// Expects a code point up to 0x10FFFF, which readEntity ensures. Each range adds a byte: 0x20AC
// falls in the third and becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The entity at the start of `s` ("&amp;" ...): its text and its length, or nothing.
std::optional<std::pair<std::string, size_t>> readEntity(std::string_view s) {
    // The caller has checked that s starts with '&'. The limit on the semicolon's position keeps a
    // lone '&' from pairing with one far away, and still admits "&#x10FFFF;", where it is at 9.
    size_t semi = s.find(';');
    if (semi == std::string_view::npos || semi > 10) return std::nullopt;
    std::string_view body = s.substr(1, semi - 1);
    static constexpr std::pair<std::string_view, std::string_view> named[] = {
        {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}};
    for (auto& [key, value] : named)
        if (body == key) return std::make_pair(std::string(value), semi + 1);
    if (body.size() < 2 || body[0] != '#') return std::nullopt;
    bool hex = body[1] == 'x' || body[1] == 'X';
    std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return std::nullopt;
    // For "&#65;" this goes 6, then 65, giving "A" and a length of 5. Checking the range after
    // each digit also keeps cp from overflowing, however many digits there are.
    uint32_t cp = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        if (cp > 0x10FFFF) return std::nullopt;
    }
    // No NUL, no surrogate halves.
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    std::string out;
    appendUtf8(out, cp);
    return std::make_pair(out, semi + 1);
}

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    // Every turn moves i_ forward: text takes at least one character, a tag moves past its end,
    // and a failed tag gives up its '<' as text. Good for one call, since the result is moved out.
    RichTextParser::Result run() {
        while (i_ < s_.size()) {
            if (s_[i_] != '<') {
                readText();
            } else if (i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
                if (!readEndTag()) literal(1);
            } else if (!readStartTag()) {
                literal(1);
            }
        }
        // Elements still open never got their end tag: their start tags are text after all.
        while (!open_.empty()) unwrapTop();
        result_.nodes = std::move(top_);
        return std::move(result_);
    }

private:
    struct Open {
        MarkupNode node;
        std::string source;  // the start tag as written
    };

    // The reference points into open_ or top_, so it has to be fetched again after a push to or
    // pop from open_.
    std::vector<MarkupNode>& container() { return open_.empty() ? top_ : open_.back().node.children; }

    void addText(std::vector<MarkupNode>& into, std::string text) {
        if (text.empty()) return;
        // Joining neighbours means a list never holds two text nodes in a row, so "a < b" ends up
        // as one node although it is read in three parts.
        if (!into.empty() && into.back().isText()) {
            into.back().text += text;
            return;
        }
        MarkupNode n;
        n.kind = MarkupNode::Kind::Text;
        n.text = std::move(text);
        into.push_back(std::move(n));
    }

    void add(std::vector<MarkupNode>& into, MarkupNode node) {
        if (node.isText()) {
            addText(into, std::move(node.text));
        } else {
            into.push_back(std::move(node));
        }
    }

    // The next `length` characters as they stand, marking the markup broken.
    void literal(size_t length) {
        result_.wellFormed = false;
        addText(container(), std::string(s_.substr(i_, length)));
        i_ += length;
    }

    // Replaced text is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<". An '&' that
    // starts no entity is kept as it is.
    std::string decode(std::string_view raw) {
        std::string out;
        for (size_t k = 0; k < raw.size();) {
            if (raw[k] == '&') {
                if (auto e = readEntity(raw.substr(k))) {
                    out += e->first;
                    k += e->second;
                    continue;
                }
                result_.wellFormed = false;
            }
            out += raw[k++];
        }
        return out;
    }

    void readText() {
        size_t end = s_.find('<', i_);
        if (end == std::string_view::npos) end = s_.size();
        addText(container(), decode(s_.substr(i_, end - i_)));
        i_ = end;
    }

    // Moves k past the name, or leaves it alone and returns an empty view when no name starts
    // there.
    std::string_view readName(size_t& k) const {
        size_t start = k;
        if (k >= s_.size() || !isNameStart(s_[k])) return {};
        while (k < s_.size() && isNameChar(s_[k])) ++k;
        return s_.substr(start, k - start);
    }

    void skipSpaces(size_t& k) const {
        while (k < s_.size() && isSpace(s_[k])) ++k;
    }

    // Works on its own position k and sets i_ only once the whole tag has been read. On false, i_
    // and the open elements are untouched, so the caller can take the '<' as text and go on right
    // after it.
    bool readStartTag() {
        size_t k = i_ + 1;
        std::string_view name = readName(k);
        if (name.empty()) return false;
        MarkupNode node;
        node.kind = MarkupNode::Kind::Element;
        node.name = std::string(name);
        bool selfClosing = false;
        while (true) {
            size_t before = k;
            skipSpaces(k);
            if (k >= s_.size()) return false;
            if (s_[k] == '>') {
                ++k;
                break;
            }
            if (s_[k] == '/' && k + 1 < s_.size() && s_[k + 1] == '>') {
                selfClosing = true;
                k += 2;
                break;
            }
            // Attributes are separated from the name and from each other by spaces.
            if (k == before) return false;
            std::string_view key = readName(k);
            if (key.empty()) return false;
            skipSpaces(k);
            std::string value;
            if (k < s_.size() && s_[k] == '=') {
                ++k;
                skipSpaces(k);
                if (k >= s_.size()) return false;
                char quote = s_[k];
                if (quote == '"' || quote == '\'') {
                    // The search goes straight to the matching quote, so a '>' or the other kind
                    // of quote inside the value does not end the tag.
                    size_t close = s_.find(quote, k + 1);
                    if (close == std::string_view::npos) return false;
                    value = decode(s_.substr(k + 1, close - k - 1));
                    k = close + 1;
                } else {
                    // An unquoted value runs to the next space or the tag's end.
                    size_t start = k;
                    // A slash ends the value only when '>' follows: "src=a/b.png/>" gives
                    // "a/b.png" and a self-closing tag.
                    while (k < s_.size() && !isSpace(s_[k]) && s_[k] != '>' && s_[k] != '<' && s_[k] != '"' &&
                           s_[k] != '\'' && !(s_[k] == '/' && k + 1 < s_.size() && s_[k + 1] == '>'))
                        ++k;
                    if (k == start) return false;
                    value = decode(s_.substr(start, k - start));
                    result_.wellFormed = false;
                }
            } else {
                result_.wellFormed = false;
            }
            // The first of several attributes with the same key wins; later ones are dropped.
            if (!node.attribute(key)) node.attributes.emplace_back(std::string(key), std::move(value));
        }
        // Kept as written, entities included, because the tag may have to be shown as text if its
        // end never comes.
        std::string source(s_.substr(i_, k - i_));
        i_ = k;
        if (selfClosing || isVoid(node.name)) {
            container().push_back(std::move(node));
        } else if (open_.size() >= RichTextParser::MAX_DEPTH) {
            result_.wellFormed = false;
            addText(container(), std::move(source));
        } else {
            open_.push_back({std::move(node), std::move(source)});
        }
        return true;
    }

    bool readEndTag() {
        size_t k = i_ + 2;
        std::string_view name = readName(k);
        if (name.empty()) return false;
        skipSpaces(k);
        if (k >= s_.size() || s_[k] != '>') return false;
        ++k;
        // Searched from the innermost element outwards, so with equal names nested the nearest one
        // is closed.
        auto match = std::find_if(open_.rbegin(), open_.rend(), [&](const Open& o) { return o.node.name == name; });
        if (match == open_.rend()) {
            if (!isVoid(name)) return false;
            // "</br>" closes nothing and shows nothing.
            result_.wellFormed = false;
            i_ = k;
            return true;
        }
        // Elements opened inside the one being closed and never closed themselves are text.
        size_t depth = static_cast<size_t>(open_.rend() - match);
        while (open_.size() > depth) unwrapTop();
        // Moved out before the pop destroys the entry; after it, container() is the parent's list.
        MarkupNode done = std::move(open_.back().node);
        open_.pop_back();
        container().push_back(std::move(done));
        i_ = k;
        return true;
    }

    // Puts the start tag's source and then the children into the parent, keeping their order. For
    // "<b>x<i>y" the i goes first, leaving "x<i>y" inside b, and unwrapping b then gives the whole
    // input back as one text node.
    void unwrapTop() {
        result_.wellFormed = false;
        Open o = std::move(open_.back());
        open_.pop_back();
        auto& into = container();
        addText(into, std::move(o.source));
        for (auto& child : o.node.children) add(into, std::move(child));
    }

    std::string_view s_;
    size_t i_ = 0;
    std::vector<Open> open_;
    std::vector<MarkupNode> top_;
    RichTextParser::Result result_;
};

void collectText(const MarkupNode& n, std::string& out) {
    if (n.isText()) {
        out += n.text;
        return;
    }
    // Elements add nothing of their own, so a line break element between "a" and "b" yields "ab".
    for (auto& c : n.children) collectText(c, out);
}

}  // namespace

// The pointer leads into attributes and holds until that list changes. Null means absent, which
// differs from present with an empty value.
const std::string* MarkupNode::attribute(std::string_view key) const {
    for (auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

std::string MarkupNode::attributeOr(std::string_view key, const std::string& fallback) const {
    const std::string* v = attribute(key);
    // The fallback stands in for a missing attribute, not for an empty one.
    return v ? *v : fallback;
}

std::string MarkupNode::innerText() const {
    std::string out;
    collectText(*this, out);
    return out;
}

RichTextParser::Result RichTextParser::parse(std::string_view markup) { return Reader(markup).run(); }

std::string RichTextParser::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each input character is handled once, so the '&' of an added entity is not escaped again.
    // The five entities are the ones readEntity knows by name, so parsing the output gives the
    // text back.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace engine
