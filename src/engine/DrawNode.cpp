/*
 * Records shapes as a list of commands and hands the whole list to the renderer at draw time. Each
 * change marks the node visually dirty. Commands pile up in call order until clear, and their
 * filled flag decides whether containsPoint considers them.
 */
#include "engine/DrawNode.h"

#include "engine/Renderer.h"

namespace engine {

void DrawNode::drawDot(Vec2 center, float radius, const Color4F& color) {
    commands_.push_back({DrawCommand::Kind::Dot, {center}, radius, color, 0, color, true});
    markVisualDirty();
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, const Color4F& color) {
    commands_.push_back({DrawCommand::Kind::Circle, {center}, radius, color, 0, color, true});
    markVisualDirty();
}

void DrawNode::drawCircle(Vec2 center, float radius, const Color4F& color) {
    // Outline only: a transparent fill and a border of width 1. Being unfilled, it is never hit by
    // containsPoint, even at its centre.
    commands_.push_back({DrawCommand::Kind::Circle, {center}, radius, Color4F(0, 0, 0, 0), 1, color, false});
    markVisualDirty();
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth, const Color4F& border) {
    commands_.push_back({DrawCommand::Kind::Polygon, points, 0, fill, borderWidth, border, true});
    markVisualDirty();
}

void DrawNode::drawSolidRect(Vec2 o, Vec2 d, const Color4F& color) {
    // Two opposite corners suffice: (10, 20) and (30, 50) give (10, 20), (30, 20), (30, 50), (10,
    // 50).
    drawPolygon({o, {d.x, o.y}, d, {o.x, d.y}}, color, 0, color);
}

void DrawNode::drawRect(Vec2 o, Vec2 d, const Color4F& color) {
    commands_.push_back({DrawCommand::Kind::Polygon, {o, {d.x, o.y}, d, {o.x, d.y}}, 0, Color4F(0, 0, 0, 0), 1, color, false});
    markVisualDirty();
}

void DrawNode::drawLine(Vec2 from, Vec2 to, const Color4F& color) {
    commands_.push_back({DrawCommand::Kind::Line, {from, to}, 0.5f, color, 0, color, false});
    markVisualDirty();
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color) {
    commands_.push_back({DrawCommand::Kind::Segment, {from, to}, radius, color, 0, color, false});
    markVisualDirty();
}

void DrawNode::clear() {
    commands_.clear();
    markVisualDirty();
}

bool DrawNode::containsPoint(Vec2 p) const {
    for (auto& c : commands_) {
        if (!c.filled) continue;
        if (c.kind == DrawCommand::Kind::Circle || c.kind == DrawCommand::Kind::Dot) {
            // A point exactly on the rim counts as inside.
            if (p.distance(c.points[0]) <= c.radius) return true;
        } else if (c.kind == DrawCommand::Kind::Polygon && c.points.size() >= 3) {
            // Even-odd rule.
            bool inside = false;
            // Starting j at the last point closes the polygon.
            for (size_t i = 0, j = c.points.size() - 1; i < c.points.size(); j = i++) {
                const Vec2& a = c.points[i];
                const Vec2& b = c.points[j];
                // The first test skips horizontal edges, so the division never meets zero. In a
                // square from 0 to 10, point (5, 5) flips at the right edge only, so it is inside.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            if (inside) return true;
        }
    }
    return false;
}

void DrawNode::draw(Renderer& r, const AffineTransform& world, const DrawState& state) {
    if (!commands_.empty()) r.drawDrawNode(*this, world, state);
}

}  // namespace engine
