/*
 * Turns element markup into the engine's rich-text elements. The constructor parses the markup,
 * pushes one element for each run, picture or break it accepts, and calls formatText once
 * everything is in. addText and addImage build the node to show and, when the element has an id,
 * hand it to makeTouchable, which lays a tap area over it and records its box in width_ and
 * height_. The tap areas share one callback holder with this object.
 */
#include "app/pokerUI/RichTextEx.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/pokerUI/HexDigit.h"
#include "app/pokerUI/LabelTTFEx.h"
#include "engine/Sprite.h"
#include "engine/ui/NodeBox.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/Widget.h"

namespace rdv {

namespace {

const engine::Color3B WHITE = engine::Color3B::WHITE();

// The result is a view into the argument, so it must not outlive that string. A text of nothing
// but blanks gives an empty view.
std::string_view trimmed(std::string_view s) {
    size_t start = s.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return {};
    size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(start, end - start + 1);
}

// A positive finite number written as the whole attribute (spaces around allowed), at most `max`.
std::optional<float> positiveNumber(const std::string* value, float max) {
    if (!value) return std::nullopt;
    std::string_view s = trimmed(*value);
    // from_chars accepts no leading plus, so one is dropped here. "+-5" then reads as -5 and is
    // refused below for not being positive.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The number must reach the end of the view, so "24px" is refused instead of read as 24.
    // from_chars also reads "inf" and "nan", which is why isfinite is asked.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d) || d <= 0) return std::nullopt;
    // The limit is applied while the value is still a double, so 1e300 becomes `max` before the
    // narrowing to float.
    return static_cast<float>(std::min(d, static_cast<double>(max)));
}

}  // namespace

engine::Color3B RichTextEx::parseColor(const std::string& value) {
    // The length test also bounds the loop below: at most six digits go into d.
    if (value.empty() || value[0] != '#' || (value.size() != 4 && value.size() != 7)) return engine::Color3B::BLACK();
    int d[6];
    size_t count = value.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        d[i] = hexDigit(value[i + 1]);
        if (d[i] < 0) return engine::Color3B::BLACK();
    }
    auto byte = [](int hi, int lo) { return static_cast<uint8_t>(hi * 16 + lo); };
    // "#f80" gives 255, 136, 0, since each digit serves as both halves of its byte (15 * 16 + 15 =
    // 255).
    if (count == 3) return {byte(d[0], d[0]), byte(d[1], d[1]), byte(d[2], d[2])};
    return {byte(d[0], d[1]), byte(d[2], d[3]), byte(d[4], d[5])};
}

RichTextEx::RichTextEx(const std::string& markup, Callback callback)
    : callback_(std::make_shared<Callback>(std::move(callback))) {
    auto parsed = engine::RichTextParser::parse(markup);
    for (const auto& node : parsed.nodes) {
        if (node.isText()) {
            // Between elements only blanks are expected; the text of broken markup is shown.
            if (parsed.wellFormed) continue;
            std::string_view text = trimmed(node.text);
            if (!text.empty()) addText(std::string(text), DEFAULT_FONT, DEFAULT_SIZE, WHITE, nullptr);
            continue;
        }
        if (node.name == "t") {
            // A size that is absent, malformed or not positive leaves this empty and the default
            // applies; 600 is taken as 512.
            auto size = positiveNumber(node.attribute("s"), MAX_FONT_SIZE);
            const std::string* color = node.attribute("c");
            addText(node.innerText(), node.attributeOr("f", DEFAULT_FONT), size.value_or(LabelTTFEx::DEFAULT_SIZE),
                    color ? parseColor(*color) : WHITE, node.attribute("id"));
        } else if (node.name == "i") {
            const std::string* source = node.attribute("s");
            if (!source || source->empty()) continue;
            // 0 stands for a side that was not given, and addImage then takes the picture's own
            // side.
            addImage(*source, positiveNumber(node.attribute("w"), MAX_IMAGE_SIDE).value_or(0),
                     positiveNumber(node.attribute("h"), MAX_IMAGE_SIDE).value_or(0), node.attribute("id"));
        } else if (node.name == "br") {
            pushBackElement(engine::RichElement::makeNewLine(0, WHITE, 255));
        }
    }
    formatText();
}

void RichTextEx::addText(const std::string& content, const std::string& font, float size, engine::Color3B color,
                         const std::string* id) {
    auto label = LabelTTFEx::create(content, font, size, color);
    if (id) {
        label->enableUnderLine();
        makeTouchable(label, *id, content);
    }
    pushBackElement(engine::RichElement::makeCustomNode(0, WHITE, 255, label));
}

void RichTextEx::addImage(const std::string& source, float width, float height, const std::string* id) {
    auto image = engine::Sprite::create(source);
    engine::Size natural = image->getContentSize();
    // Each side is chosen alone, so the proportions are not kept: a 60 x 40 picture with only
    // w="30" is scaled by 0.5 and 1 and shows as 30 x 40.
    engine::Size wanted(width > 0 ? width : natural.width, height > 0 ? height : natural.height);
    // A picture without a size of its own would make the scale a division by zero, so it gets the
    // wanted size as its content size.
    if (natural.width > 0 && natural.height > 0) {
        image->setScale(wanted.width / natural.width, wanted.height / natural.height);
    } else {
        image->setContentSize(wanted);
    }
    // Reading source[0] relies on the constructor having skipped empty sources.
    if (id) makeTouchable(image, *id, source[0] == '#' ? source.substr(1) : source);
    pushBackElement(engine::RichElement::makeCustomNode(0, WHITE, 255, image));
}

void RichTextEx::makeTouchable(const std::shared_ptr<engine::Node>& node, const std::string& id,
                               const std::string& content) {
    // The engine's widget over the element's box takes its touches: it claims a touch that begins
    // inside while it is shown (and not clipped away), hides it from what lies beneath, hands it to
    // the scroll views around it so that a drag started on a link still scrolls, and reports a tap
    // only for a touch that ends inside.
    auto area = std::make_shared<engine::Widget>();
    area->setName(TOUCH_AREA_NAME);
    area->setAnchorPoint({0, 0});
    // The area is a child of the node and is scaled along with it, so the unscaled content size
    // covers a scaled picture exactly.
    area->setContentSize(node->getContentSize());
    // The handler holds the shared callback and its own copies of id and content, not `this`, so a
    // tap reads nothing from the rich text.
    area->addClickEventListener([callback = callback_, id, content](engine::Widget*) {
        if (*callback) (*callback)(id, content);
    });
    node->addChild(area);
    engine::Size box = engine::scaledBoxSize(*node);
    width_ = box.width;
    height_ = box.height;
}

}  // namespace rdv
