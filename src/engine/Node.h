#pragma once
// The scene-graph node. Nodes live in std::shared_ptr: a parent holds its children, and whoever
// keeps a detached node for later holds one too. Callbacks that must not keep a node alive hold a
// std::weak_ptr. Lifecycle (enter, exit, transition finish, cleanup) is delivered through virtual
// functions and, for code that only composes nodes, through an optional event callback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/Scheduler.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class TouchListener;
class KeyListener;

enum class NodeEvent { Enter, Exit, EnterTransitionFinish, ExitTransitionStart, Cleanup };

// What a node hands to the renderer besides its transform.
struct DrawState {
    uint8_t opacity = 255;  // displayed opacity (after cascade)
    Color3B color;          // displayed colour (after cascade)
};

class Node : public std::enable_shared_from_this<Node> {
    // Fields read on every frame's walk come first, so that walking a node whose transform did not
    // change touches one cache line.
protected:
    std::vector<std::shared_ptr<Node>> children_;

private:
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool worldDirty_ = true;
    mutable bool transformDirty_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool childrenNeedSort_ = false;
    bool running_ = false;
    static constexpr uint8_t LEAF_UNKNOWN = 0, LEAF_PLAIN = 1, LEAF_CUSTOM = 2;
    uint8_t leafMode_ = LEAF_UNKNOWN;
    // Children below z 0 are the first `negativeChildren_` of the sorted list.
    uint32_t negativeChildren_ = 0;
    int zOrder_ = 0;
    AffineTransform world_;
    mutable AffineTransform local_;

protected:
    Node* parent_ = nullptr;

public:
    static constexpr int INVALID_TAG = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create() { return std::make_shared<Node>(); }

    // ---- tree ----
    void addChild(const std::shared_ptr<Node>& child);
    void addChild(const std::shared_ptr<Node>& child, int localZOrder);
    void addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag);
    void addChild(const std::shared_ptr<Node>& child, int localZOrder, const std::string& name);
    void removeChild(const std::shared_ptr<Node>& child, bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return parent_; }
    std::shared_ptr<Node> getParentShared() const;
    const std::vector<std::shared_ptr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    std::shared_ptr<Node> getChildByTag(int tag) const;
    std::shared_ptr<Node> getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree (this node excluded).
    std::shared_ptr<Node> findByName(const std::string& name) const;
    std::shared_ptr<Node> findByTag(int tag) const;
    Scene* getScene() const;
    // The children in drawing order (z order, then order of arrival).
    void sortAllChildren();

    // ---- properties ----
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    void setAnchorPoint(Vec2 p);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return size_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    // A turn about the vertical axis (the card flip): the node is drawn narrowed by |cos(angle)|
    // and mirrored past 90 degrees.
    void setTurnY(float degrees);
    float getTurnY() const { return turnY_; }
    virtual void setVisible(bool v);
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor too.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool e);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool e);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // ---- transforms ----
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
    Vec2 convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
    Vec2 convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
    // The content box in the parent's space.
    Rect getBoundingBox() const;
    // The content box in world space (axis-aligned).
    Rect getWorldBoundingBox() const;
    // Whether a world point falls inside the content box, through every transform above.
    bool hitTest(Vec2 worldPoint) const;

    // ---- lifecycle ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    void setNodeEventHandler(std::function<void(NodeEvent)> handler) { eventHandler_ = std::move(handler); }

    // ---- actions ----
    std::shared_ptr<Action> runAction(const std::shared_ptr<Action>& action);
    void stopAllActions();
    void stopAction(const std::shared_ptr<Action>& action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    std::shared_ptr<Action> getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- scheduling (owned by this node, paused while it is outside the running scene) ----
    virtual void update(float /*dt*/) {}
    void scheduleUpdate(int priority = 0);
    void scheduleUpdateWithCallback(std::function<void(float)> fn, int priority = 0);
    void unscheduleUpdate();
    TimerId schedule(std::function<void(float)> fn, float interval, unsigned repeat = REPEAT_FOREVER, float delay = 0);
    TimerId scheduleOnce(std::function<void(float)> fn, float delay);
    void unschedule(TimerId id);
    void unscheduleAllCallbacks();

    // ---- input ----
    void addTouchListener(const std::shared_ptr<TouchListener>& l);
    void addKeyListener(const std::shared_ptr<KeyListener>& l);
    void removeAllListeners();

    // ---- drawing ----
    // Walks the subtree: children below 0 first, then this node, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld, bool parentDirty,
                       const DrawState& parentState, bool parentCascadesOpacity, bool parentCascadesColor);
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*world*/, const DrawState& /*state*/) {}
    // The transform used for the last frame drawn.
    const AffineTransform& getLastWorldTransform() const { return world_; }

    // Tells the frame loop something visible changed.
    void markVisualDirty() {
        if (Director* d = Director::peekInstance()) d->markDirty();
    }

    uint64_t getOrderOfArrival() const { return arrival_; }

protected:
    void markTransformDirty();
    void dispatchEvent(NodeEvent e) {
        if (eventHandler_) eventHandler_(e);
    }
    void visitChildrenAndSelf(Renderer& renderer, const DrawState& state, bool dirty);
    // The walk draws childless nodes of the engine's own plain classes without a call into visit;
    // every other class (anything that overrides visit) always gets its visit.
    void setCustomVisit(bool custom) { leafMode_ = custom ? LEAF_CUSTOM : LEAF_UNKNOWN; }

private:
    bool prepareVisit(const AffineTransform& parentWorld, bool& dirty, const DrawState& parentState,
                      bool parentCascadesOpacity, bool parentCascadesColor, DrawState& state);
    void visitChild(Node* child, Renderer& renderer, const DrawState& state, bool dirty);

protected:

private:
    void insertChild(const std::shared_ptr<Node>& child, int z);
    void detachChild(size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, skewX_ = 0, skewY_ = 0, turnY_ = 0;
    bool ignoreAnchor_ = false;
    int tag_ = INVALID_TAG;
    std::string name_;
    uint64_t arrival_ = 0;
    std::function<void(NodeEvent)> eventHandler_;
};

using NodePtr = std::shared_ptr<Node>;

}  // namespace engine
