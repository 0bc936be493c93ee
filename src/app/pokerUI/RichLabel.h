#pragma once
// A wrapping multi-colour label, the entry `RichLabel` of the widget kit. Its text is one of:
//
// - bracket markup (chosen when the text holds "[color"): segments such as
//   "[color=ff0000]ab[/color][color=00FF00]cd[/color]", each an opening tag of space-separated
//   key=value attributes whose first key names the segment, its text, and the closing tag of that
//   name;
// - a JSON list of segments, [{"text": "ab", "color": "ff0000"}, ...] (a JSON record shows nothing);
// - anything else: the whole text as one white segment.
//
// Texts come from the server, so nothing read can break the label: whatever is not a complete
// segment of the markup (text between segments, a tag that is not key=value, an opening tag whose
// closing tag never comes, a stray closing tag, an unbalanced bracket) is shown as plain white text
// exactly as written, invalid UTF-8 is shown as U+FFFD, a JSON number or text is plain text, and so
// is JSON nested deeper than MAX_JSON_DEPTH. Texts are cut to MAX_TEXT_BYTES.
//
// The segments are cut into pieces that fill lines of `rowWidth` counted in units (see
// fillLines), each piece one label in the engine's default font. The text hangs right and down
// from the node's origin: the first line's top-left corner is at (0, 0).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"

namespace rdv {

struct RichLabelOptions {
    static constexpr const char* NO_TEXT = "传入的字符串为nil";
    std::optional<std::string> str;    // the text; NO_TEXT when absent
    std::string font = "Microsoft Yahei";  // carried on every segment; see RichLabel
    float fontSize = 14;
    float rowWidth = 280;  // pixels
    float rowSpace = 2;    // extra pixels between lines
};

// The picture that imageManage lays over a button.
struct RichLabelImageOptions {
    std::string image;  // a file or "#frame"
    float size = 0;     // the shown height
};

class RichLabel : public engine::Node {
public:
    // The width the `auto` flag takes off the row on Android.
    static constexpr float ANDROID_ROW_CUT = 50;
    // Texts longer than this many bytes are cut (at a character boundary) before they are read:
    // a label line of the banner holds a few dozen characters, and the cut keeps a hostile text
    // from making tens of thousands of labels.
    static constexpr size_t MAX_TEXT_BYTES = 16 * 1024;
    // A JSON text nested deeper than this is shown as plain text.
    static constexpr int MAX_JSON_DEPTH = 64;

    struct Segment {
        std::string text;
        std::optional<std::string> color;  // the colour value as written; white when absent
        std::string font;
        float size = 14;
        // Attributes of a bracket tag, as read (numbers and texts alike kept as written).
        std::vector<std::pair<std::string, std::string>> attributes;
    };
    struct Piece {
        std::string text;
        engine::Color3B color;
        float size = 14;
        int line = 1;  // counted from 1
    };

    explicit RichLabel(RichLabelOptions options = {}, bool autoWidth = false);
    static std::shared_ptr<RichLabel> create(RichLabelOptions options = {}, bool autoWidth = false) {
        return std::make_shared<RichLabel>(std::move(options), autoWidth);
    }

    // The laid-out block: the widest line's width, and the height from the top of the first line
    // to the bottom of the last one (0 and 0 with nothing shown).
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    // Records a listener name; nothing reads it.
    void setClickEventListener(const std::string& name) { clickListener_ = name; }
    const std::string& getClickEventListener() const { return clickListener_; }
    // Clears the button's caption and lays the picture over it: scaled to `width` wide and
    // `options.size` high, its top-left corner at (0, -4) of the button, bobbing 2 up and back down
    // every second for ever.
    static std::shared_ptr<engine::Node> imageManage(engine::Button& button, const RichLabelImageOptions& options,
                                                     float width);

    const std::vector<Segment>& getSegments() const { return segments_; }
    const std::vector<Piece>& getPieces() const { return pieces_; }
    // The labels drawn, one per piece, in order.
    const std::vector<std::shared_ptr<engine::Label>>& getLabels() const { return labels_; }
    float getRowWidth() const { return options_.rowWidth; }

    // ---- the steps, exposed for tests ----
    // The segments of a text, by the first input form that applies.
    static std::vector<Segment> parse(const std::string& text, const std::string& font, float size);
    // The colour of a value: six hexadecimal digits (a character that is no digit counts as 0 and
    // prints "Wrong color value."), one character black, any other length white (its length
    // printed).
    static engine::Color3B colorOf(const std::string& value);
    // Units that a line of `rowWidth` holds at size s: floor(rowWidth / ceil((s + 2) / 4)).
    static double unitsPerLine(float rowWidth, float size);
    // The cost of one character at size s: 4 x its drawn width / s, to four decimal places.
    static double unitCost(const std::string& character, float size);
    // The characters of a text, one UTF-8 sequence each, told by the first byte.
    static std::vector<std::string> splitCharacters(const std::string& text);
    // The pieces of the segments on their lines. A line ends after a space or beside a Chinese
    // character, so a word that does not fit the rest of a line starts the next one, whatever the
    // colours it is written in; a word longer than a whole line, and a text without spaces, is cut
    // between characters. A space that does not fit hangs at the end of its line.
    static std::vector<Piece> fillLines(const std::vector<Segment>& segments, float rowWidth);
    // Valid UTF-8: each byte that starts no complete, well-formed sequence becomes U+FFFD.
    static std::string sanitizeUtf8(const std::string& text);

private:
    void layOut();

    RichLabelOptions options_;
    std::vector<Segment> segments_;
    std::vector<Piece> pieces_;
    std::vector<std::shared_ptr<engine::Label>> labels_;
    float width_ = 0;
    float height_ = 0;
    std::string clickListener_;
};

using RichLabelPtr = std::shared_ptr<RichLabel>;

}  // namespace rdv
