/*
 * Turns the element list into rows of child nodes in two passes. The first feeds each element to a
 * RowBuilder, which tracks how much of the current row is used, and text is measured and cut into
 * one label per row. The second works out the row heights, sets the content size and places the
 * nodes from the top down. Edits only mark the format as pending; visit runs it, and each run
 * drops the previous labels and pictures and builds new ones.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/NodeBox.h"

namespace engine {

namespace {

// Reads one UTF-8 character and sets next to the byte after it. The lead byte gives the number of
// continuation bytes: C3 A9 has one, and (3 << 6) | 0x29 gives 0xE9. A stray or cut-off sequence
// ends early, but next moves at least one byte, so loops over it finish.
uint32_t decodeAt(const std::string& s, size_t i, size_t& next) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    next = i + 1;
    for (int k = 0; k < extra && next < s.size() && (static_cast<unsigned char>(s[next]) & 0xC0) == 0x80; ++k, ++next)
        cp = (cp << 6) | (static_cast<unsigned char>(s[next]) & 0x3F);
    return cp;
}

// Marks that belong to the letter before them (vowel signs, viramas, harakat), and the joiners.
bool isCombining(uint32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x0610 && cp <= 0x061A) || (cp >= 0x064B && cp <= 0x065F) ||
           cp == 0x0670 || (cp >= 0x0900 && cp <= 0x0903) || (cp >= 0x093A && cp <= 0x094F) ||
           (cp >= 0x0951 && cp <= 0x0957) || (cp >= 0x0962 && cp <= 0x0963) || cp == 0x200C || cp == 0x200D;
}

constexpr uint32_t DEVANAGARI_VIRAMA = 0x094D;

// Byte offsets where a row may end inside a text: each character's start, except before a
// combining mark and right after a virama (which joins its consonants into one conjunct).
std::vector<size_t> breakOffsets(const std::string& s) {
    // The offsets rise and end with the full length, so the list is never empty: "abc" gives 1, 2,
    // 3.
    std::vector<size_t> out;
    uint32_t previous = 0;
    for (size_t i = 0; i < s.size();) {
        size_t next;
        uint32_t cp = decodeAt(s, i, next);
        if (i > 0 && !isCombining(cp) && previous != DEVANAGARI_VIRAMA) out.push_back(i);
        previous = cp;
        i = next;
    }
    out.push_back(s.size());
    return out;
}

struct Piece {
    std::shared_ptr<Node> node;
    Size size;
};

class RowBuilder {
public:
    // Starts with one empty row, so rows_.back() is valid from the first placement on.
    explicit RowBuilder(float wrapWidth) : wrap_(wrapWidth) { rows_.emplace_back(); }

    float used() const { return x_; }
    float room() const { return wrap_ - x_; }
    bool wraps() const { return wrap_ > 0; }

    void place(const std::shared_ptr<Node>& node) {
        Size s = scaledBoxSize(*node);
        // The test for x_ > 0 lets an element wider than the wrap width stay in an empty row
        // instead of leaving a blank one above it. At width 100, a 40 wide picture after 70 used
        // starts a new row, while a 120 wide one in an empty row stays there.
        if (wraps() && x_ > 0 && x_ + s.width > wrap_) newRow();
        rows_.back().push_back({node, s});
        x_ += s.width;
    }
    // Places without checking the room (a text piece already cut to fit).
    void placeFitted(const std::shared_ptr<Node>& node) {
        rows_.back().push_back({node, scaledBoxSize(*node)});
        x_ += scaledBoxSize(*node).width;
    }
    void newRow() {
        rows_.emplace_back();
        x_ = 0;
    }
    std::vector<std::vector<Piece>>& rows() { return rows_; }

private:
    float wrap_;
    float x_ = 0;
    std::vector<std::vector<Piece>> rows_;
};

std::shared_ptr<Label> makeLabel(const RichElement& e, const std::string& text) {
    auto label = Label::create(text, e.fontName, e.fontSize);
    label->setTextColor(Color4B(e.color, e.opacity));
    return label;
}

// Uses the same font and size as makeLabel, as the cuts are chosen from these widths before any
// label exists.
float measureWidth(const RichElement& e, const std::string& text) {
    TextStyle style;
    style.fontName = e.fontName;
    style.fontSize = e.fontSize;
    return Label::getTextMeasurer().measure(text, style).width;
}

// Places one line without line breaks, taking off the front what fits a row until nothing is left.
// Each pass either shortens the line or moves to an empty row, and the latter cannot happen twice
// running, so the loop ends.
void layOutLine(const RichElement& e, std::string line, RowBuilder& rows) {
    while (!line.empty()) {
        if (!rows.wraps() || measureWidth(e, line) <= rows.room()) {
            rows.placeFitted(makeLabel(e, line));
            return;
        }
        // The longest start of the line that fits what is left of the row.
        std::vector<size_t> breaks = breakOffsets(line);
        // A binary search, which relies on a longer start being at least as wide as a shorter one.
        // The whole line was just found too wide, so hi may begin at the last offset; lo staying 0
        // means that not even the first piece fits.
        size_t lo = 0, hi = breaks.size();  // breaks[lo - 1] fits, breaks[hi - 1] does not
        while (lo + 1 < hi) {
            size_t mid = (lo + hi) / 2;
            if (measureWidth(e, line.substr(0, breaks[mid - 1])) <= rows.room()) lo = mid; else hi = mid;
        }
        size_t cut = lo > 0 ? breaks[lo - 1] : 0;
        // Looks for the last space within the part that fits. If 8 bytes of "hello world" fit, the
        // space is at 5 and the cut becomes 6, so "hello " stays and "world" goes on. A space at
        // index 0 is not used, as it would leave a row with nothing but that space.
        size_t space = cut > 0 ? line.rfind(' ', cut - 1) : std::string::npos;
        if (space != std::string::npos && space > 0) {
            cut = space + 1;
        } else if (rows.used() > 0) {
            // The first word does not fit after what the row holds: it starts the next row.
            rows.newRow();
            continue;
        } else if (cut == 0) {
            // Not even one character fits an empty row: it goes in anyway.
            cut = breaks.front();
        }
        rows.placeFitted(makeLabel(e, line.substr(0, cut)));
        rows.newRow();
        line.erase(0, cut);
    }
}

void layOutText(const RichElement& e, RowBuilder& rows) {
    size_t start = 0;
    while (true) {
        size_t nl = e.text.find('\n', start);
        // An empty line places nothing, yet newRow still follows each break, so "a\n\nb" makes
        // three rows with the middle one empty.
        layOutLine(e, e.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), rows);
        if (nl == std::string::npos) return;
        rows.newRow();
        start = nl + 1;
    }
}

std::shared_ptr<Node> makeImage(const RichElement& e) {
    auto sprite = Sprite::create(e.image);
    sprite->setColor(e.color);
    sprite->setOpacity(e.opacity);
    Size natural = sprite->getContentSize();
    // Each side is chosen by itself, without keeping proportions: a 64 by 32 picture with width 32
    // and height 0 becomes 32 by 32, scaled by 0.5 and 1.
    Size wanted(e.width > 0 ? e.width : natural.width, e.height > 0 ? e.height : natural.height);
    if (natural.width > 0 && natural.height > 0) {
        sprite->setScale(wanted.width / natural.width, wanted.height / natural.height);
    } else {
        // With a natural side of zero there is nothing to divide by, so the size is set directly.
        sprite->setContentSize(wanted);
    }
    return sprite;
}

}  // namespace

RichText::RichText() {
    setAnchorPoint({0.5f, 0.5f});
    setCustomVisit(true);  // lays its rows out before they are drawn
}

std::shared_ptr<RichText> RichText::create() { return std::make_shared<RichText>(); }

void RichText::pushBackElement(RichElement element) { insertElement(std::move(element), elements_.size()); }

void RichText::insertElement(RichElement element, size_t index) {
    elements_.insert(elements_.begin() + static_cast<long>(std::min(index, elements_.size())), std::move(element));
    requestFormat();
}

void RichText::removeElement(size_t index) {
    if (index >= elements_.size()) return;
    // Only custom elements carry a node, and it is detached at once, because clearRenderers could
    // no longer tell it from our own once the element is gone. Labels and pictures of other
    // elements stay until the next format.
    auto node = elements_[index].node;
    elements_.erase(elements_.begin() + static_cast<long>(index));
    if (node && node->getParent() == this) removeChild(node);
    requestFormat();
}

void RichText::setWrapWidth(float width) {
    // A negative width becomes 0, which turns wrapping off.
    wrapWidth_ = std::max(0.f, width);
    requestFormat();
}

void RichText::setVerticalSpace(float space) {
    verticalSpace_ = space;
    requestFormat();
}

void RichText::requestFormat() {
    formatPending_ = true;
    markVisualDirty();
}

void RichText::clearRenderers() {
    for (auto& row : rows_) {
        for (auto& node : row) {
            // A node that was removed or moved to another parent since the last format is left
            // alone.
            if (node->getParent() != this) continue;
            // The caller's nodes keep their actions and listeners; our own labels and pictures go.
            bool ours = std::none_of(elements_.begin(), elements_.end(), [&](const RichElement& e) { return e.node == node; });
            removeChild(node, ours);
        }
    }
    rows_.clear();
}

void RichText::formatText() {
    formatPending_ = false;
    // Must come before the new rows are built, since custom nodes from the last format are used
    // again and are expected to be detached.
    clearRenderers();
    RowBuilder rows(wrapWidth_);
    for (auto& e : elements_) {
        switch (e.type) {
            case RichElement::Type::NEWLINE: rows.newRow(); break;
            case RichElement::Type::TEXT: layOutText(e, rows); break;
            case RichElement::Type::IMAGE: rows.place(makeImage(e)); break;
            case RichElement::Type::CUSTOM:
                if (!e.node) break;
                // The element's colour and opacity overwrite the node's own at every format.
                e.node->setColor(e.color);
                e.node->setOpacity(e.opacity);
                rows.place(e.node);
                break;
        }
    }

    // Row heights; an empty row (two line breaks in a row) is as high as the row before it.
    auto& built = rows.rows();
    std::vector<float> heights;
    float widest = 0;
    for (auto& row : built) {
        float h = 0, w = 0;
        for (auto& p : row) {
            h = std::max(h, p.size.height);
            w += p.size.width;
        }
        // An empty first row has no row before it and gets height 0.
        if (row.empty() && !heights.empty()) h = heights.back();
        heights.push_back(h);
        widest = std::max(widest, w);
    }
    float total = 0;
    for (float h : heights) total += h;
    total += verticalSpace_ * static_cast<float>(heights.size() > 0 ? heights.size() - 1 : 0);
    // With wrapping on, the width is the wrap width even if a single wide element sticks out of
    // it.
    setContentSize({wrapWidth_ > 0 ? wrapWidth_ : widest, total});

    // Rows of 30 and 20 with a space of 4 make a total of 54: the first row's bottom is at 24, the
    // next top at 20 and its bottom at 0.
    float top = total;
    for (size_t r = 0; r < built.size(); ++r) {
        float bottom = top - heights[r];
        float x = 0;
        std::vector<std::shared_ptr<Node>> nodes;
        for (auto& p : built[r]) {
            // A node of the caller's may still hang elsewhere; it moves here.
            if (p.node->getParent() && p.node->getParent() != this) p.node->removeFromParent(false);
            p.node->setPosition(positionForBoxCorner(*p.node, {x, bottom}));
            if (!p.node->getParent()) addChild(p.node);
            x += p.size.width;
            nodes.push_back(p.node);
        }
        rows_.push_back(std::move(nodes));
        top = bottom - verticalSpace_;
    }
}

void RichText::visit(Renderer& renderer, const AffineTransform& parentWorld, bool parentDirty,
                     const DrawState& parentState, bool parentCascadesOpacity, bool parentCascadesColor) {
    // The rows and the content size keep their old values until this runs, and a hidden text keeps
    // its request.
    if (formatPending_ && isVisible()) formatText();
    Node::visit(renderer, parentWorld, parentDirty, parentState, parentCascadesOpacity, parentCascadesColor);
}

}  // namespace engine
