/*
 * Measures a shown popup against the running screen and returns each fault as a line of text. The
 * node tree is walked first, with a clip rectangle that narrows on the way down, so that hidden
 * parts are not judged. The popup is then looked up on the PopupManager's stack; if it is not
 * there, the check ends with that fault. Last come the dimmer of a modal popup and the closing
 * strips, both measured by the same search for uncovered rectangles. All comparisons between parts
 * are made in world space.
 */
#include "app/support/PopupLayout.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "app/Qz.h"
#include "app/manager/PopupManager.h"
#include "app/common/Res.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace uitest {

namespace {

// Half a pixel either way is rounding, not a fault.
constexpr float SLACK = 0.5f;

struct Span {
    float from, to;
};

std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "x " << r.getMinX() << " to " << r.getMaxX() << ", y " << r.getMinY() << " to " << r.getMaxY();
    return out.str();
}

// An overlap of half a pixel or less on either axis counts as none, which also covers rectangles
// that lie apart and would give a negative size.
std::optional<engine::Rect> intersection(const engine::Rect& a, const engine::Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 - x0 <= SLACK || y1 - y0 <= SLACK) return std::nullopt;
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// On one axis a part lies on the screen, or spans all of it.
bool fits(Span part, Span screen) {
    // On a screen from 0 to 1280, a part from -0.4 to 100 is inside and one from -50 to 1300 spans
    // it. A part from 1200 to 1300 does neither and is a fault.
    bool inside = part.from >= screen.from - SLACK && part.to <= screen.to + SLACK;
    bool spans = part.from <= screen.from + SLACK && part.to >= screen.to - SLACK;
    return inside || spans;
}

// These two pictures are known by name. Only the sprite itself is skipped; its children are still
// checked.
bool isTransparent(const engine::Sprite& sprite) {
    const std::string& name = sprite.getImageName();
    return name == rdv::ResTable::Common_Blank || name == rdv::Panel::DEFAULT_BACKGROUND;
}

// The area a clipping node lets through, in world space.
std::optional<engine::Rect> clipArea(const engine::ClippingNode& clip) {
    if (clip.isInverted()) return std::nullopt;
    // A clipping node with a size of its own clips to that. Otherwise the stencil's box is used,
    // which is in the node's own coordinates and has to be brought into world space.
    engine::Size own = clip.getContentSize();
    if (own.width > 0 && own.height > 0) return clip.getWorldBoundingBox();
    if (const auto& stencil = clip.getStencil())
        return clip.getNodeToWorldTransform().applyToRect(stencil->getBoundingBox());
    return std::nullopt;
}

void checkParts(const engine::Node& node, const std::string& path, std::optional<engine::Rect> clip,
                const engine::Rect& screen, std::vector<std::string>& faults) {
    // An invisible node hides everything below it, so the walk stops here.
    if (!node.isVisible()) return;
    const std::string here = path + "/" + (node.getName().empty() ? "?" : node.getName());
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    const auto* label = dynamic_cast<const engine::Label*>(&node);
    if ((sprite && !isTransparent(*sprite)) || label) {
        std::optional<engine::Rect> seen = node.getWorldBoundingBox();
        // Only what the clip lets through is judged. If nothing is left, the part cannot be a
        // fault, however far outside it lies.
        if (clip) seen = intersection(*seen, *clip);
        if (seen && seen->size.width > SLACK && seen->size.height > SLACK &&
            !(fits({seen->getMinX(), seen->getMaxX()}, {screen.getMinX(), screen.getMaxX()}) &&
              fits({seen->getMinY(), seen->getMaxY()}, {screen.getMinY(), screen.getMaxY()}))) {
            std::string what = sprite ? "picture " + sprite->getImageName() : "text \"" + label->getString() + "\"";
            faults.push_back(here + " (" + what + ") lies at " + describe(*seen) + ", off the screen");
        }
    }
    // The narrowing comes after the node's own check, because a clipping node limits its children
    // and not itself. Nested clips intersect, so the rectangle can only shrink further down.
    if (const auto* clipper = dynamic_cast<const engine::ClippingNode*>(&node)) {
        if (auto area = clipArea(*clipper)) clip = clip ? intersection(*clip, *area) : area;
        if (!clip) return;  // nothing inside shows
    }
    for (const auto& child : node.getChildren()) checkParts(*child, here, clip, screen, faults);
}

// The parts of `area` that none of `cover` reaches: the cells of the grid their edges make, those
// of one column that touch merged into one.
std::vector<engine::Rect> gaps(const engine::Rect& area, const std::vector<engine::Rect>& cover) {
    // The sets sort the edges and drop duplicates. The area's own edges are always in them, and
    // edges of a cover outside the area are left out, so no cell reaches beyond it.
    std::set<float> xs = {area.getMinX(), area.getMaxX()}, ys = {area.getMinY(), area.getMaxY()};
    for (const auto& r : cover) {
        for (float x : {r.getMinX(), r.getMaxX()})
            if (x > area.getMinX() && x < area.getMaxX()) xs.insert(x);
        for (float y : {r.getMinY(), r.getMaxY()})
            if (y > area.getMinY() && y < area.getMaxY()) ys.insert(y);
    }
    std::vector<engine::Rect> open;
    for (auto x = xs.begin(); std::next(x) != xs.end(); ++x)
        for (auto y = ys.begin(); std::next(y) != ys.end(); ++y) {
            engine::Rect cell(*x, *y, *std::next(x) - *x, *std::next(y) - *y);
            if (cell.size.width <= SLACK || cell.size.height <= SLACK) continue;
            // No edge of a cover runs through the inside of a cell, so its middle point speaks for
            // the whole cell.
            engine::Vec2 mid(cell.getMidX(), cell.getMidY());
            if (std::any_of(cover.begin(), cover.end(), [&](const engine::Rect& r) { return r.containsPoint(mid); }))
                continue;
            engine::Rect* below = open.empty() ? nullptr : &open.back();
            // The inner loop goes up one column, so only the last open cell can touch this one
            // from below. A covered cell in between leaves a distance and starts a new rectangle.
            if (below && below->origin.x == cell.origin.x && below->getMaxY() == cell.getMinY()) {
                below->size.height += cell.size.height;
            } else {
                open.push_back(cell);
            }
        }
    return open;
}

}  // namespace

std::vector<std::string> popupLayoutFaults(const rdv::Panel& popup) {
    std::vector<std::string> faults;
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    const engine::Rect screen(0, 0, size.width, size.height);
    std::ostringstream shape;
    shape << " on the " << size.width << "x" << size.height << " screen";

    std::vector<std::string> parts;
    checkParts(popup, "", std::nullopt, screen, parts);
    for (auto& p : parts) faults.push_back(p + shape.str());

    const auto& stack = *rdv::qz().PopupManager;
    const auto& entries = stack.getPopups();
    // The entry is found by the address of the popup, so another popup of the same class does not
    // count.
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.popup.get() == &popup; });
    if (entry == entries.end()) {
        faults.push_back("the popup is not on the stack");
        return faults;
    }
    if (entry->isModal) {
        const auto& dimmer = stack.dimmer();
        if (!dimmer || !dimmer->getParent()) {
            faults.push_back("a modal popup without the dimmer");
        } else {
            for (const auto& gap : gaps(screen, {dimmer->getWorldBoundingBox()}))
                faults.push_back("the dimmer leaves " + describe(gap) + " uncovered" + shape.str());
        }
    }

    std::vector<engine::Rect> strips;
    for (const auto& child : popup.getChildren())
        if (child->getName() == "closingStrip") strips.push_back(child->getWorldBoundingBox());
    if (!strips.empty()) {
        // The strips lie around the panel, so its background has to be counted as cover or the
        // panel's own area would be reported as a gap.
        strips.push_back(popup.backGround()->getWorldBoundingBox());
        const float centreY = popup.convertToWorldSpace({0, 0}).y;
        // With a screen 720 high and the centre at 400, the band runs from 40 to 760 and is cut to
        // 40 to 720. The lowest 40 pixels are then not asked for.
        auto band = intersection(screen, engine::Rect(0, centreY - size.height / 2, size.width, size.height));
        if (band)
            for (const auto& gap : gaps(*band, strips))
                faults.push_back("the closing strips leave " + describe(gap) + " uncovered" + shape.str());
    }
    return faults;
}

}  // namespace uitest
