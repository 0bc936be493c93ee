/*
 * Reads an exported scene file and turns it into engine nodes in two passes: first the sprite
 * frames go into the engine's shared cache, then the node tree is built recursively from the root.
 * Small readers convert the JSON fields and either fall back to a default or report that a field
 * is absent, so an incomplete file still gives a usable tree. Each node gets its own properties
 * before its children are attached, because their placement depends on the parent's size and
 * anchor point.
 */
#include "app/pokerUI/Creator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/util/Json.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/util/Logger.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"

namespace rdv::creator {

namespace {

void console(const std::string& line) { Logger::normalPrint(line); }

// GL_ONE as a destination factor: the blending adds light.
constexpr double GL_ONE_FACTOR = 1;

// Layout numbers are held to a sane range: a broken file must not move a node to infinity.
float numberOr(const Json& record, const char* key, float fallback) {
    auto d = fieldIf<double>(record, key);
    if (!d) return fallback;
    return static_cast<float>(std::clamp(*d, -1e9, 1e9));
}

// A pair of numbers of a member record ({"x": 1, "y": 2}); nothing when the member is no record.
std::optional<engine::Vec2> pair(const Json& record, std::string_view key, const char* a, const char* b) {
    // A missing component counts as 0, so {"x": 5} gives (5, 0); only a missing or non-record
    // member gives nothing.
    const Json* v = findField(record, key);
    if (!v || !v->is_object()) return std::nullopt;
    return engine::Vec2(numberOr(*v, a, 0), numberOr(*v, b, 0));
}

// Accepts both spellings of the sides. One short key selects the short pair for both, so {"w": 10,
// "height": 20} gives 10 by 0. Negative sides become 0.
std::optional<engine::Size> size(const Json& record, std::string_view key) {
    const Json* v = findField(record, key);
    if (!v || !v->is_object()) return std::nullopt;
    bool wh = findField(*v, "w") || findField(*v, "h");
    float w = numberOr(*v, wh ? "w" : "width", 0), h = numberOr(*v, wh ? "h" : "height", 0);
    return engine::Size(std::max(0.f, w), std::max(0.f, h));
}

// Rounds to the nearest whole number, then limits it to a byte: 127.6 gives 128, 300 gives 255 and
// -4 gives 0.
uint8_t channel(const Json& record, const char* key, uint8_t fallback) {
    auto d = fieldIf<double>(record, key);
    if (!d) return fallback;
    return static_cast<uint8_t>(std::clamp(std::lround(*d), 0L, 255L));
}

// Channels left out of a colour record are 255, so {"r": 0} gives (0, 255, 255). Without a record
// the caller leaves the node's colour alone.
std::optional<engine::Color3B> color(const Json& record) {
    const Json* v = findField(record, "color");
    if (!v || !v->is_object()) return std::nullopt;
    return engine::Color3B(channel(*v, "r", 255), channel(*v, "g", 255), channel(*v, "b", 255));
}

// ---- sprite frames ----

void addFrame(const Json& entry) {
    auto name = exactFieldIf<std::string>(entry, "name");
    // The name is the key under which nodes refer to the frame, so an entry without one is
    // dropped.
    if (!name || name->empty()) return;
    auto& director = *engine::Director::getInstance();
    auto frame = std::make_shared<engine::SpriteFrame>();
    frame->name = *name;
    frame->texturePath = exactFieldIf<std::string>(entry, "texturePath").value_or("");
    if (!frame->texturePath.empty()) frame->texture = director.getTextureCache().addImage(frame->texturePath);
    const Json* rect = findField(entry, "rect");
    float x = rect ? numberOr(*rect, "x", 0) : 0, y = rect ? numberOr(*rect, "y", 0) : 0;
    float w = rect ? numberOr(*rect, "w", 0) : 0, h = rect ? numberOr(*rect, "h", 0) : 0;
    frame->rotated = fieldIf<bool>(entry, "rotated").value_or(false);
    x = std::max(0.f, x);
    y = std::max(0.f, y);
    w = std::max(0.f, w);
    h = std::max(0.f, h);
    // Without a texture there is no sheet to measure against; the frame is still registered, its
    // rectangle merely kept from going negative.
    if (frame->texture) {
        // Keep the rectangle on the sheet (a rotated frame lies h wide and w high in it).
        auto tw = static_cast<float>(frame->texture->getPixelsWide());
        auto th = static_cast<float>(frame->texture->getPixelsHigh());
        // The origin is limited before the sides, so that tw - x and th - y below cannot be
        // negative.
        x = std::min(x, tw);
        y = std::min(y, th);
        // These references choose which side runs along the sheet's width, and writing through
        // them changes w and h themselves. On a sheet 512 wide, a rotated frame at x 480 with w 30
        // and h 50 has h cut to 32, while w is checked against the sheet's height.
        float& across = frame->rotated ? h : w;
        float& down = frame->rotated ? w : h;
        across = std::min(across, tw - x);
        down = std::min(down, th - y);
    }
    frame->rect = engine::Rect(x, y, w, h);
    frame->offset = pair(entry, "offset", "x", "y").value_or(engine::Vec2());
    // The untrimmed size the file gives is replaced by the rectangle's.
    frame->originalSize = engine::Size(w, h);
    director.getSpriteFrameCache().addSpriteFrame(frame, *name);
    console("Added frame:" + *name);
}

// ---- nodes ----

bool isPlaceholderKind(const std::string& kind) {
    return kind == "EditBox" || kind == "ScrollView" || kind == "Toggle" || kind == "ToggleGroup" || kind == "Slider";
}

// Applies the properties that are present and leaves the node's own value for the others;
// visibility is the exception and is set in every case. Labels pass false for the last argument,
// since their colour goes to the text and the size in the file is not used for them.
void applyCommon(engine::Node& node, const Json& p, bool withColorAndSize) {
    if (auto v = pair(p, "anchorPoint", "x", "y")) node.setAnchorPoint(*v);
    if (auto v = fieldIf<bool>(p, "cascadeOpacityEnabled")) node.setCascadeOpacityEnabled(*v);
    // A node is shown when enabled; a file that does not say so shows it.
    node.setVisible(fieldIf<bool>(p, "enabled").value_or(true));
    if (auto v = fieldIf<int>(p, "localZOrder")) node.setLocalZOrder(*v);
    // Presence is tested first because channel() would otherwise force 255 on a node whose file
    // gives no opacity. The scale and skew lines below test for the same reason.
    if (fieldIf<double>(p, "opacity")) node.setOpacity(channel(p, "opacity", 255));
    if (withColorAndSize) {
        if (auto c = color(p)) node.setColor(*c);
        if (auto s = size(p, "contentSize")) node.setContentSize(*s);
    }
    if (auto v = fieldIf<int>(p, "tag")) node.setTag(*v);
    // This is still the position as the file gives it; build() shifts it once the node has been
    // added to its parent.
    if (auto v = pair(p, "position", "x", "y")) node.setPosition(*v);
    auto rx = fieldIf<double>(p, "rotationSkewX"), ry = fieldIf<double>(p, "rotationSkewY");
    // A rotationSkewX of 0 counts as given, so rotationSkewY is read only when the other is
    // absent.
    if (rx || ry) node.setRotation(numberOr(p, rx ? "rotationSkewX" : "rotationSkewY", 0));
    if (fieldIf<double>(p, "scaleX")) node.setScaleX(numberOr(p, "scaleX", 1));
    if (fieldIf<double>(p, "scaleY")) node.setScaleY(numberOr(p, "scaleY", 1));
    if (fieldIf<double>(p, "skewX")) node.setSkewX(numberOr(p, "skewX", 0));
    if (fieldIf<double>(p, "skewY")) node.setSkewY(numberOr(p, "skewY", 0));
    if (auto v = exactFieldIf<std::string>(p, "name")) node.setName(*v);
}

// Puts "#" in front of a frame name, so "ok" becomes "#ok". A missing or empty name gives an empty
// string, not a lone "#".
std::string frameName(const Json& object, const char* key) {
    auto name = exactFieldIf<std::string>(object, key);
    return name && !name->empty() ? "#" + *name : std::string();
}

std::shared_ptr<engine::Node> makeLabel(const Json& object, const Json& common) {
    // Without a size the text gets 24; a given size of 0 becomes 1 and 5000 becomes 1024.
    float fontSize = std::clamp(numberOr(object, "fontSize", 24), 1.f, 1024.f);
    auto label = engine::Label::create(exactFieldIf<std::string>(object, "labelText").value_or(""), exactFieldIf<std::string>(object, "fontName").value_or(""),
                                       fontSize);
    // An absent or unknown word takes the last branch, which makes right the horizontal default
    // and, below, top the vertical one.
    auto h = exactFieldIf<std::string>(object, "horizontalAlignment").value_or("");
    label->setHorizontalAlignment(h == "Left"     ? engine::TextHAlignment::LEFT
                                  : h == "Center" ? engine::TextHAlignment::CENTER
                                                  : engine::TextHAlignment::RIGHT);
    auto v = exactFieldIf<std::string>(object, "verticalAlignment").value_or("");
    label->setVerticalAlignment(v == "Bottom"   ? engine::TextVAlignment::BOTTOM
                                : v == "Center" ? engine::TextVAlignment::CENTER
                                                : engine::TextVAlignment::TOP);
    // The text colour is fully opaque here; any opacity in the file is applied to the whole node
    // by applyCommon().
    if (auto c = color(common)) label->setTextColor(engine::Color4B(*c, 255));
    applyCommon(*label, common, false);
    return label;
}

// Builds one node and, by recursion, its children. Null means that the description is no record or
// its kind is unknown; its children are then not visited, so the whole branch is left out.
std::shared_ptr<engine::Node> build(const Json& description, int depth) {
    if (!description.is_object()) return nullptr;
    std::string kind = exactFieldIf<std::string>(description, "object_type").value_or("");
    // Stands in for a missing "object" or "node" record, so the references below always have a
    // target and its lookups find nothing. It is static, so it is made once and shared by the
    // recursive calls.
    static const Json EMPTY = Json::object();
    const Json* found = findField(description, "object");
    const Json& object = found && found->is_object() ? *found : EMPTY;
    const Json* nodeProps = findField(object, "node");
    const Json& common = nodeProps && nodeProps->is_object() ? *nodeProps : EMPTY;

    std::shared_ptr<engine::Node> node;
    if (kind == "Scene" || isPlaceholderKind(kind)) {
        node = engine::Node::create();
        applyCommon(*node, common, true);
    } else if (kind == "Node") {
        node = engine::Node::create();
        // A plain node has its common properties directly in the object, where the other kinds
        // nest them under "node".
        applyCommon(*node, object, true);
    } else if (kind == "Sprite") {
        auto sprite = engine::Sprite::create(frameName(object, "spriteFrameName"));
        // Only a destination factor of 1 turns additive drawing on, and any other number turns it
        // off. A file without the field leaves the sprite as it was created.
        if (auto dst = fieldIf<double>(object, "dstBlend")) sprite->setAdditive(*dst == GL_ONE_FACTOR);
        applyCommon(*sprite, common, true);
        node = sprite;
    } else if (kind == "Button") {
        auto button = engine::Button::create(frameName(object, "spriteFrameName"),
                                             frameName(object, "pressedSpriteFrameName"),
                                             frameName(object, "disabledSpriteFrameName"));
        applyCommon(*button, common, true);
        node = button;
    } else if (kind == "Label") {
        node = makeLabel(object, common);
    } else {
        console("Unsupport node tpye:" + kind);
        return nullptr;
    }

    const Json* children = findField(description, "children");
    // The root has depth 0, so a node at depth 64 is still built but its children are not. This
    // bounds the recursion however deep the file nests.
    if (children && children->is_array() && depth < MAX_DEPTH) {
        // The loop variable hides the parameter of the same name: inside the loop it is the
        // child's description.
        for (const auto& description : *children) {
            auto child = build(description, depth + 1);
            if (!child) continue;
            // The shift that follows relies on the parent's size and anchor point having been
            // applied above. With a parent of 200 by 100 anchored at (0.5, 0.5), a child given at
            // (10, -20) ends up at (110, 30).
            node->addChild(child);
            // The file places children from the parent's anchor point.
            child->setPosition(child->getPosition() + node->getAnchorPointInPoints());
        }
    }
    return node;
}

}  // namespace

std::shared_ptr<engine::Node> parseJson(const std::string& file) {
    auto read = engine::FileUtils::getInstance().getStringFromFile(file);
    // An unreadable file becomes a null document, which fails the same record test as a file with
    // other content.
    Json document = read.ok ? json::decode(read.value) : Json();
    if (!document.is_object()) {
        console("==Fail to parse json from file:" + file);
        return nullptr;
    }
    if (const Json* version = findField(document, "version")) console(LogValue(*version).text);
    // The frames are registered before the tree is built, so that sprites and buttons can refer to
    // them by name.
    if (const Json* frames = findField(document, "spriteFrames"); frames && frames->is_array()) {
        for (const auto& entry : *frames) addFrame(entry);
    }
    const Json* root = findField(document, "root");
    // Without a root the result is null, yet the frames added above stay in the cache.
    return root ? build(*root, 0) : nullptr;
}

}  // namespace rdv::creator
