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

// What the frame's walk asks of every node. A base placed before the weak self-reference: with
// the vtable pointer ahead of it, all the walk reads of a still leaf is the node's first 16 bytes,
// which share one cache line wherever the node lies on the heap.
struct NodeWalkHead {
    DrawState look_;  // own opacity and colour, laid out as the walk hands them on
    // Side by side, so that the walk asks once for the common case.
    struct WalkFlags {
        bool visible = true;
        bool worldDirty = true;
        // The node's class overrides visit: the walk calls it instead of doing its work in place.
        bool customVisit = false;
        bool hasChildren = false;
    };
    WalkFlags walk_;
};

class Node : private NodeWalkHead, public std::enable_shared_from_this<Node> {
    // A node whose transform changed also reads the second 64 bytes (the inputs of a
    // move-and-scale transform and the world transform they make). What few nodes use (a name, a
    // turn, an event callback) lives out of line, so that a tree of thousands of nodes takes few
    // cache lines.
private:
    std::vector<std::shared_ptr<Node>> children_;
    Node* parent_ = nullptr;

    // Second line: what a moved node needs.
    AffineTransform world_;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool ignoreAnchor_ = false;
    // No rotation, skew or turn: the local transform is a move and a scale, made from the fields
    // above without reading the extras.
    bool plainTransform_ = true;
    // The turned transform kept in the extras is out of date.
    mutable bool transformDirty_ = true;
    bool childrenNeedSort_ = false;
    bool running_ = false;

    // Children below z 0 are the first `negativeChildren_` of the sorted list.
    uint32_t negativeChildren_ = 0;
    int zOrder_ = 0;
    int tag_ = INVALID_TAG;
    uint64_t arrival_ = 0;

    struct Extras {
        float rotation = 0, skewX = 0, skewY = 0, turnY = 0;
        AffineTransform turned;  // the local transform of a turned node, made again after a change
        std::string name;
        std::function<void(NodeEvent)> eventHandler;
    };
    // Made on first use; most nodes never need it.
    std::unique_ptr<Extras> extras_;
    Extras& extras();

public:
    static constexpr int INVALID_TAG = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create() { return std::make_shared<Node>(); }
    // Nodes alive in the process, in a tree or not: a count that keeps rising over repeated
    // screens is a node kept by something that should have let it go.
    static size_t liveCount();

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
    // Inline: tweens call it for every node they move, every frame.
    void setPosition(Vec2 p) {
        if (p == position_) return;
        position_ = p;
        markTransformDirty();
    }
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
    float getRotation() const { return extras_ ? extras_->rotation : 0; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return extras_ ? extras_->skewX : 0; }
    float getSkewY() const { return extras_ ? extras_->skewY : 0; }
    // A turn about the vertical axis (the card flip): the node is drawn narrowed by |cos(angle)|
    // and mirrored past 90 degrees.
    void setTurnY(float degrees);
    float getTurnY() const { return extras_ ? extras_->turnY : 0; }
    virtual void setVisible(bool v);
    bool isVisible() const { return walk_.visible; }
    // Visible itself and every ancestor too.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return look_.opacity; }
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool e);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return look_.color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool e);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n);
    const std::string& getName() const;

    // ---- transforms ----
    AffineTransform getNodeToParentTransform() const { return localTransform(); }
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
    void setNodeEventHandler(std::function<void(NodeEvent)> handler);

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
    // Walks the subtree: children below 0 first, then this node, then the rest. A class that
    // overrides it calls setCustomVisit(true) in its constructor.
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
    void markTransformDirty() {
        transformDirty_ = true;
        walk_.worldDirty = true;
        markVisualDirty();
    }
    void dispatchEvent(NodeEvent e) {
        if (extras_ && extras_->eventHandler) extras_->eventHandler(e);
    }
    void visitChildrenAndSelf(Renderer& renderer, const DrawState& state, bool dirty);
    // A class that overrides visit says so in its constructor; else its parent's walk draws it in
    // place as a plain node and its visit never runs.
    void setCustomVisit(bool custom) { walk_.customVisit = custom; }

private:
    bool prepareVisit(const AffineTransform& parentWorld, bool& dirty, const DrawState& parentState,
                      bool parentCascadesOpacity, bool parentCascadesColor, DrawState& state);
    void visitChild(Node* child, Renderer& renderer, const DrawState& state, bool dirty);
    void walkChildren(Renderer& renderer, const DrawState& state, bool dirty, size_t from, size_t to);
    template <bool ParentDirty, bool Cascades>
    void walkChildren(Renderer& renderer, const DrawState& state, size_t from, size_t to);
    AffineTransform localTransform() const;
    AffineTransform plainLocalTransform() const;
    void updateTurnedTransform() const;
    void rotationOrSkewChanged();
    void insertChild(const std::shared_ptr<Node>& child, int z);
    void detachChild(size_t index, bool cleanup);
    size_t indexOfChild(const Node* child) const;
    void leave(Node& child, bool cleanup);
    void childrenChanged();
};

using NodePtr = std::shared_ptr<Node>;

}  // namespace engine
