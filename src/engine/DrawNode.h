#pragma once
// Shapes drawn in the node's space: dots, circles, polygons with fill and border, lines, rectangles.
#include <vector>

#include "engine/Node.h"

namespace engine {

struct DrawCommand {
    enum class Kind { Dot, Circle, Polygon, Line, Segment };
    Kind kind;
    std::vector<Vec2> points;  // Dot/Circle: the centre; Polygon: the corners; Line/Segment: the two ends
    float radius = 0;          // Dot, Circle, Segment
    Color4F fill;
    float borderWidth = 0;
    Color4F border;
    bool filled = true;
};

class DrawNode : public Node {
public:
    static std::shared_ptr<DrawNode> create() { return std::make_shared<DrawNode>(); }
    void drawDot(Vec2 center, float radius, const Color4F& color);
    void drawSolidCircle(Vec2 center, float radius, const Color4F& color);
    void drawCircle(Vec2 center, float radius, const Color4F& color);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawSolidRect(Vec2 origin, Vec2 dest, const Color4F& color);
    void drawRect(Vec2 origin, Vec2 dest, const Color4F& color);
    void drawLine(Vec2 from, Vec2 to, const Color4F& color);
    void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color);
    void clear();
    const std::vector<DrawCommand>& getCommands() const { return commands_; }
    // Whether a point in the node's space is inside any filled shape (circle or polygon).
    bool containsPoint(Vec2 local) const;

    void draw(Renderer& r, const AffineTransform& world, const DrawState& state) override;

private:
    std::vector<DrawCommand> commands_;
};

using DrawNodePtr = std::shared_ptr<DrawNode>;

}  // namespace engine
