/*
 * Turns one string into coloured, wrapped text, all within the constructor. The string is cut and
 * made valid UTF-8, parse splits it into segments (bracket tags, a JSON list or plain text),
 * fillLines gives each character a line and joins runs into pieces, and layOut makes one engine
 * label per piece. Line breaks come from summed character costs, while positions come from the
 * size of the finished labels. Apart from this, imageManage puts a bobbing picture on a button.
 */
#include "app/pokerUI/RichLabel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "app/pokerUI/HexDigit.h"
#include "app/pokerUI/UIButton.h"
#include "core/GlobalSettings.h"
#include "core/util/JsonCodec.h"
#include "core/util/Logger.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/render/TextLayout.h"

namespace rdv {

namespace {

constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

void console(const std::string& line) { Logger::normalPrint(line); }

// The number of bytes of the UTF-8 sequence that `first` begins, by the first byte alone.
size_t sequenceLength(unsigned char first) {
    if (first >= 192 && first <= 223) return 2;
    if (first >= 224 && first <= 239) return 3;
    if (first >= 240 && first <= 247) return 4;
    // ASCII, stray continuation bytes and values from 248 up count as one byte, so a loop that
    // steps by this length always moves on.
    return 1;
}

// The longest start of `text` no longer than `limit` bytes that ends at a character boundary.
std::string cutAtBoundary(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte left out; while it is a continuation byte the cut would split a
    // character. With "a" followed by the three bytes E2 82 AC and a limit of 3, end goes 3, 2, 1
    // and only "a" remains.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

float sane(float value, float fallback, float low, float high) {
    // Tested before the clamp, because std::clamp passes NaN through; infinities also take the
    // fallback and not the nearest limit.
    if (!std::isfinite(value)) return fallback;
    return std::clamp(value, low, high);
}

RichLabel::Segment plainSegment(std::string text, const std::string& font, float size) {
    RichLabel::Segment s;
    s.text = std::move(text);
    s.font = font;
    s.size = size;
    return s;
}

// ---- bracket markup ----

bool isTagName(const std::string& name) {
    // Closing tags are found by the text between "[/" and the next bracket, so a name with a
    // bracket in it could never be closed.
    return !name.empty() && name.find_first_of("[]/") == std::string::npos;
}

// The attributes of an opening tag's inside ("color=ff0000 size=20"), or nothing when it is not a
// tag: the first attribute must be key=value, and it names the segment. Later parts without an
// equals sign are left out; doubled spaces make no empty attributes.
std::optional<std::vector<std::pair<std::string, std::string>>> readAttributes(std::string_view inside) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    bool first = true;
    // The <= lets an empty inside run once and be refused as an empty first part. For
    // "color=ff0000 size=20", 20 characters long, start goes 0, 13, 21 and the loop ends.
    while (start <= inside.size()) {
        size_t space = inside.find(' ', start);
        std::string_view part = inside.substr(start, space == std::string_view::npos ? std::string_view::npos
                                                                                     : space - start);
        start = space == std::string_view::npos ? inside.size() + 1 : space + 1;
        if (part.empty()) {
            if (first) return std::nullopt;  // "[ color=...]" is no tag
            continue;
        }
        size_t eq = part.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            if (first) return std::nullopt;
            continue;
        }
        std::string key(part.substr(0, eq));
        if (first && !isTagName(key)) return std::nullopt;
        // Only the first equals sign divides, so "a=b=c" gives the key "a" and the value "b=c".
        out.emplace_back(std::move(key), std::string(part.substr(eq + 1)));
        first = false;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// "Hi [color=ff0000]you[/color]!" gives three segments: "Hi ", "you" with the color ff0000, and
// "!". Segments do not nest: the text up to the first matching closing tag is taken as it stands,
// including tags inside it. A bracket that starts no complete segment is kept as plain text, so
// malformed markup stays visible.
std::vector<RichLabel::Segment> parseBrackets(const std::string& text, const std::string& font, float size) {
    const size_t n = text.size();
    // The "]" that closes each "[" (balanced), found in one pass.
    std::vector<size_t> match(n, std::string::npos);
    // A stack of the "[" still waiting; a "]" with none open is passed over, and a "[" never
    // closed keeps npos.
    std::vector<size_t> open;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '[') {
            open.push_back(i);
        } else if (text[i] == ']' && !open.empty()) {
            match[open.back()] = i;
            open.pop_back();
        }
    }
    // Where each closing tag "[/name]" stands, by name, in order.
    std::unordered_map<std::string, std::vector<size_t>> closers;
    for (size_t i = 0; i + 1 < n; ++i) {
        if (text[i] != '[' || text[i + 1] != '/') continue;
        size_t end = text.find_first_of("[]", i + 2);
        // With no bracket left in the text, no later closing tag can be complete either.
        if (end == std::string::npos) break;
        // Stops at whichever bracket comes first, so a "[" before the "]" means no closing tag;
        // "[/]" has no name and is left out.
        if (text[end] == ']' && end > i + 2) closers[text.substr(i + 2, end - i - 2)].push_back(i);
    }

    std::vector<RichLabel::Segment> out;
    std::string plain;
    auto flushPlain = [&] {
        if (!plain.empty()) out.push_back(plainSegment(std::move(plain), font, size));
        // A moved-from string has an unspecified value, so it is emptied explicitly before it is
        // reused.
        plain.clear();
    };
    size_t pos = 0;
    while (pos < n) {
        size_t k = text.find('[', pos);
        if (k == std::string::npos) {
            plain.append(text, pos, std::string::npos);
            break;
        }
        plain.append(text, pos, k - pos);
        pos = k + 1;  // unless a segment starts here, the "[" is plain text
        size_t close = match[k];
        // A closing tag met here belongs to no open segment, so it shows as text.
        if (close == std::string::npos || (k + 1 < n && text[k + 1] == '/')) {
            plain += '[';
            continue;
        }
        auto attributes = readAttributes(std::string_view(text).substr(k + 1, close - k - 1));
        if (!attributes) {
            plain += '[';
            continue;
        }
        const std::string& name = attributes->front().first;
        auto found = closers.find(name);
        size_t end = std::string::npos;
        if (found != closers.end()) {
            // The positions were collected in ascending order, so a binary search finds the first
            // closing tag after this tag's own "]" without scanning the text again.
            auto it = std::upper_bound(found->second.begin(), found->second.end(), close);
            if (it != found->second.end()) end = *it;
        }
        if (end == std::string::npos) {
            plain += '[';
            continue;
        }
        flushPlain();
        RichLabel::Segment s = plainSegment(text.substr(close + 1, end - close - 1), font, size);
        for (auto& [key, value] : *attributes) {
            // The label's own font and size stand whatever the tag says.
            if (key == "color" && !s.color) s.color = value;
        }
        s.attributes = std::move(*attributes);
        out.push_back(std::move(s));
        // The 3 covers "[/" and "]": "[/color]" is 5 + 3 = 8 characters. `name` still refers to a
        // live string, because moving the vector hands over its elements without copying them.
        pos = end + name.size() + 3;
    }
    flushPlain();
    return out;
}

// ---- JSON segment list ----

std::optional<std::string> jsonText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Numbers are shown as JSON writes them. Booleans, null and nested values give nothing, and
    // parseJsonList then drops the whole element.
    if (value.is_number()) return json::encode(value);
    return std::nullopt;
}

std::vector<RichLabel::Segment> parseJsonList(const Json& list, const std::string& font, float size) {
    std::vector<RichLabel::Segment> out;
    if (!list.is_array()) return out;  // a record shows nothing
    for (const auto& element : list) {
        if (!element.is_object()) continue;
        auto text = element.find("text");
        if (text == element.end()) continue;
        auto shown = jsonText(*text);
        if (!shown) continue;
        // The constructor's pass saw only the escaped JSON source, so the decoded text is checked
        // again.
        RichLabel::Segment s = plainSegment(RichLabel::sanitizeUtf8(*shown), font, size);
        auto color = element.find("color");
        if (color != element.end() && color->is_string()) s.color = color->get<std::string>();
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace

// A malformed sequence costs one byte at a time, and reading resumes at the next byte, so valid
// text after it survives. E2 82 41 becomes two replacement characters and "A". Each replacement
// takes three bytes, so the result can be longer than the input.
std::string RichLabel::sanitizeUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // C0, C1 and F5 upwards begin no valid sequence, and neither does a continuation byte;
        // length 0 marks them as bad.
        size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            // No overlong forms, surrogates or code points past U+10FFFF.
            if (k == 1 && ((c == 0xE0 && cc < 0xA0) || (c == 0xED && cc > 0x9F) || (c == 0xF0 && cc < 0x90) ||
                           (c == 0xF4 && cc > 0x8F)))
                ok = false;
        }
        if (ok) {
            out.append(text, i, len);
            i += len;
        } else {
            out += REPLACEMENT;
            ++i;
        }
    }
    return out;
}

std::vector<RichLabel::Segment> RichLabel::parse(const std::string& text, const std::string& font, float size) {
    // Tested first, so text that contains "[color" is never read as JSON. Tags with other names
    // count only when "[color" also occurs somewhere.
    if (text.find("[color") != std::string::npos) return parseBrackets(text, font, size);
    // Only a list or a record reads as JSON here: a lone number or text is plain text.
    Json decoded = json::nestsWithin(text, MAX_JSON_DEPTH) ? json::decode(text) : Json();
    // Text nested deeper than MAX_JSON_DEPTH is not decoded and ends up as plain text. A list
    // without usable elements, such as [1,2], gives no segments, so the label stays empty.
    if (decoded.is_array() || decoded.is_object()) return parseJsonList(decoded, font, size);
    return {plainSegment(text, font, size)};
}

// Six hex digits without a prefix: "ff8000" gives 255, 128, 0. A bad digit is logged and counts as
// 0, while the other digits keep their value. One character gives black, and other lengths log the
// length and give white.
engine::Color3B RichLabel::colorOf(const std::string& value) {
    if (value.size() == 6) {
        int digits[6];
        for (int i = 0; i < 6; ++i) {
            digits[i] = hexDigit(value[static_cast<size_t>(i)]);
            if (digits[i] < 0) {
                console("Wrong color value.");
                digits[i] = 0;
            }
        }
        return {static_cast<uint8_t>(digits[0] * 16 + digits[1]), static_cast<uint8_t>(digits[2] * 16 + digits[3]),
                static_cast<uint8_t>(digits[4] * 16 + digits[5])};
    }
    if (value.size() == 1) return engine::Color3B::BLACK();
    console(std::to_string(value.size()));
    return engine::Color3B::WHITE();
}

// A unit is about a quarter of the font size, rounded up: size 14 gives ceil(16 / 4) = 4, so a row
// of 280 holds 70 units. A negative row width gives a negative count, which fillLines copes with
// by putting one character on each line.
double RichLabel::unitsPerLine(float rowWidth, float size) {
    double unit = std::ceil((static_cast<double>(size) + 2) / 4);
    if (unit <= 0) return 0;
    return std::floor(static_cast<double>(rowWidth) / unit);
}

double RichLabel::unitCost(const std::string& character, float size) {
    if (size <= 0) return 0;
    engine::TextStyle style;
    style.fontSize = size;  // the engine's default font
    double w = engine::Label::getTextMeasurer().measure(character, style).width;
    if (!(w > 0)) return 0;
    // Quarters of the font size, to match unitsPerLine: a character 7.3 wide at size 14 costs
    // 2.0857, and one as wide as the font size costs 4. Rounding to four decimals keeps small
    // measuring differences out of the sums.
    return std::round(4 * w / size * 10000) / 10000;
}

std::vector<std::string> RichLabel::splitCharacters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        // A sequence cut short by the end of the text is as long as what is left.
        size_t len = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

// Wraps greedily: characters join the current line until one does not fit, then the line ends at
// its last allowed break and the characters after that break move down. Lines run on across
// segments, so several colors can share one line.
std::vector<RichLabel::Piece> RichLabel::fillLines(const std::vector<Segment>& segments, float rowWidth) {
    // Every character of every segment, each given its line; the pieces are the runs of one
    // segment on one line.
    struct Char {
        std::string text;
        double cost;
        size_t segment;
        uint32_t codePoint;
        int line = 1;
    };
    std::vector<Char> chars;
    std::vector<double> units(segments.size());
    std::vector<engine::Color3B> colors(segments.size());
    // Measured costs are kept per character and size, so a repeated character is measured once.
    std::map<std::pair<std::string, float>, double> costs;
    auto costOf = [&](const std::string& c, float size) {
        auto key = std::make_pair(c, size);
        auto it = costs.find(key);
        if (it != costs.end()) return it->second;
        return costs.emplace(key, unitCost(c, size)).first->second;
    };
    for (size_t s = 0; s < segments.size(); ++s) {
        units[s] = unitsPerLine(rowWidth, segments[s].size);
        colors[s] = segments[s].color ? colorOf(*segments[s].color) : engine::Color3B::WHITE();
        for (auto& c : splitCharacters(segments[s].text)) {
            // The code point and the cost are taken before `c` is moved into the list.
            const std::vector<uint32_t> cp = engine::decodeUtf8(c);
            const double cost = costOf(c, segments[s].size);
            chars.push_back({std::move(c), cost, s, cp.empty() ? 0 : cp.front()});
        }
    }
    // A line may end before a character that follows a space, and on either side of a Chinese
    // character; a word longer than a whole line is cut between its characters.
    auto breakBefore = [&](size_t i) {
        return i > 0 && (engine::isBreakingSpace(chars[i - 1].codePoint) ||
                         engine::breaksAroundCharacter(chars[i - 1].codePoint) ||
                         engine::breaksAroundCharacter(chars[i].codePoint));
    };

    int line = 1;
    size_t lineStart = 0;
    // 0 can stand for none because a break is recorded only at an index above lineStart.
    size_t lastBreak = 0;  // the latest place after lineStart where the line may end; 0: none
    double used = 0;
    for (size_t i = 0; i < chars.size();) {
        Char& c = chars[i];
        const bool fits = used + c.cost <= units[c.segment];
        // A space that does not fit hangs at the end of its line, where it shows as nothing.
        if (fits || i == lineStart || engine::isBreakingSpace(c.codePoint)) {
            // The first character of a line is accepted even when it does not fit; without that, a
            // row narrower than one character would loop forever.
            if (i > lineStart && breakBefore(i)) lastBreak = i;
            c.line = line;
            used += c.cost;
            ++i;
            continue;
        }
        // The line is full: it ends here, at its last break, or, for one long word, here anyway.
        size_t next = breakBefore(i) || lastBreak == 0 ? i : lastBreak;
        // i stays where it is, so the character that did not fit is tried again on the new line.
        ++line;
        lineStart = next;
        lastBreak = 0;
        used = 0;
        for (size_t k = next; k < i; ++k) {
            chars[k].line = line;
            used += chars[k].cost;
        }
    }

    std::vector<Piece> pieces;
    for (size_t i = 0; i < chars.size();) {
        const Segment& segment = segments[chars[i].segment];
        Piece piece{"", colors[chars[i].segment], segment.size, chars[i].line};
        // A run ends where the segment or the line changes, so a segment wrapped over three lines
        // makes three pieces, and a segment with empty text makes none.
        size_t k = i;
        for (; k < chars.size() && chars[k].segment == chars[i].segment && chars[k].line == chars[i].line; ++k)
            piece.text += chars[k].text;
        pieces.push_back(std::move(piece));
        i = k;
    }
    return pieces;
}

RichLabel::RichLabel(RichLabelOptions options, bool autoWidth) : options_(std::move(options)) {
    // The node's own content size stays 1 by 1; layOut records the real extent in width_ and
    // height_.
    setContentSize({1, 1});
    options_.fontSize = sane(options_.fontSize, 14, 1, 1024);
    options_.rowWidth = sane(options_.rowWidth, 280, -1e6f, 1e6f);
    options_.rowSpace = sane(options_.rowSpace, 2, -1e4f, 1e4f);
    if (autoWidth && settings::PLATFORM == "android") options_.rowWidth -= ANDROID_ROW_CUT;
    // The cut comes before the UTF-8 pass, so the limit applies to the input and not to the text
    // that replacement characters may lengthen.
    std::string text = sanitizeUtf8(cutAtBoundary(options_.str.value_or(RichLabelOptions::NO_TEXT), MAX_TEXT_BYTES));
    segments_ = parse(text, options_.font, options_.fontSize);
    pieces_ = fillLines(segments_, options_.rowWidth);
    layOut();
}

void RichLabel::layOut() {
    float x = 0, y = 0;
    int line = 1;
    float previousWidth = 0, previousHeight = 0;
    width_ = height_ = 0;
    for (const auto& piece : pieces_) {
        if (piece.line == line) {
            x += previousWidth;
        } else {
            x = 0;
            y += previousHeight + options_.rowSpace;
            line = piece.line;
        }
        auto label = engine::Label::create(piece.text, "", piece.size);
        label->setTextColor(engine::Color4B(piece.color, 255));
        label->setAnchorPoint({0, 1});
        label->setPosition(x, -y);
        addChild(label);
        labels_.push_back(label);
        // The next piece starts where this label really ends, so the estimated costs affect only
        // the line breaks.
        engine::Size s = label->getContentSize();
        previousWidth = s.width;
        previousHeight = s.height;
        width_ = std::max(width_, x + s.width);
        height_ = std::max(height_, y + s.height);
    }
}

// Replaces the button's text with a picture and returns that picture.
std::shared_ptr<engine::Node> RichLabel::imageManage(engine::Button& button, const RichLabelImageOptions& options,
                                                     float width) {
    if (auto* kit = dynamic_cast<UIButton*>(&button)) {
        kit->setButtonLabelString("");
    } else if (!button.getTitleText().empty()) {
        button.setTitleText("");
    }
    auto image = engine::Sprite::create(options.image);
    engine::Size natural = image->getContentSize();
    if (natural.width > 0 && natural.height > 0) {
        // Each axis has its own scale, so the proportions may change: a 100 by 50 picture with
        // width 200 and size 25 is scaled by 2 and 0.5. A picture without a size would divide by
        // zero and has its content size set instead.
        image->setScale(width / natural.width, options.size / natural.height);
    } else {
        image->setContentSize({width, options.size});
    }
    image->setAnchorPoint({0, 1});
    image->setPosition(0, -4);
    // The two moves cancel out, so the picture bobs by 2 once a second without drifting.
    image->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.5f, {0, 2}), engine::MoveBy::create(0.5f, {0, -2})})));
    button.addChild(image);
    return image;
}

}  // namespace rdv
