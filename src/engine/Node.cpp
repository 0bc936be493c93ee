/*
 * Runs the scene tree: who owns whom, when a node enters and leaves, how its properties become
 * transforms, and how the tree is drawn. A parent holds its children by shared_ptr and a child
 * points back with a raw pointer, so links are cleared whenever either side goes. Setters record
 * new values and mark them dirty; the drawing walk later sorts children and rebuilds world
 * transforms where needed, passing a changed parent's state down. Actions, timers and listeners
 * live in the Director's managers, keyed by the node, and are paused, resumed and dropped as the
 * node exits, enters and is cleaned up.
 */
#include "engine/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

namespace {
// Raised at each insertion and stored in the child, to order siblings of equal z. A child that is
// removed and added again therefore comes after its equals.
uint64_t g_arrival = 0;
// A bare count on which no other data depends, so relaxed ordering is enough.
std::atomic<size_t> g_live{0};
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
}  // namespace

Node::Node() { g_live.fetch_add(1, std::memory_order_relaxed); }

Node::~Node() {
    g_live.fetch_sub(1, std::memory_order_relaxed);
    // The director may already be gone at process exit; then there is nothing left to unhook from.
    if (Director* d = Director::peekInstance()) {
        // The managers know this node by its address, so their entries must go before the memory
        // can be reused by another object.
        d->getActionManager().removeAllActionsFromTarget(this);
        d->getScheduler().unscheduleAllForOwner(this);
        d->getEventDispatcher().removeListenersForNode(this);
    }
    // A child held elsewhere can outlive its parent. Clearing the link keeps it from pointing at
    // freed memory and lets it be added to another node.
    for (auto& c : children_) c->parent_ = nullptr;
}

size_t Node::liveCount() { return g_live.load(std::memory_order_relaxed); }

// ---------------------------------------------------------------- tree

void Node::addChild(const std::shared_ptr<Node>& child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag) {
    // Set before the insertion, so handlers that run during onEnter already see the tag.
    if (child) child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    insertChild(child, localZOrder);
}

void Node::insertChild(const std::shared_ptr<Node>& child, int z) {
    // The checks come before any link, order or list is changed, so a refused child does not end
    // up half attached.
    if (!child) throw std::invalid_argument("addChild: child is null");
    if (child->parent_) throw std::logic_error("addChild: child already has a parent");
    if (child.get() == this) throw std::logic_error("addChild: a node cannot be its own child");
    child->zOrder_ = z;
    child->arrival_ = ++g_arrival;
    child->parent_ = this;
    // Its world transform now depends on a different parent and has to be made again.
    child->markTransformDirty();
    children_.push_back(child);
    // Must stay in step with children_: the walk draws a node without this flag as a leaf and
    // would skip its children.
    walk_.hasChildren = true;
    childrenNeedSort_ = true;
    markVisualDirty();
    // Runs after the child is linked and listed, so its handlers can already reach the parent and
    // siblings. Under a parent that is not running, entering waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        // A child added after the scene's transition ended gets its finish notice at once.
        child->onEnterTransitionDidFinish();
    }
}

// Searched from both ends at once: the child removed is most often the last one added (a popup
// closing) or the first (a list emptied from the top).
size_t Node::indexOfChild(const Node* child) const {
    // With five children the order of checks is 0, 4, 1, 3, 2. The unchecked part is [front,
    // back), and a result equal to the list's size means not found.
    size_t front = 0, back = children_.size();
    while (front < back) {
        if (children_[front].get() == child) return front;
        if (children_[--back].get() == child) return back;
        ++front;
    }
    return children_.size();
}

// Exit and cleanup, without taking the child out of the list.
void Node::leave(Node& child, bool doCleanup) {
    // Either side running is enough to send the exit notices. onExit itself ignores a node that is
    // not running.
    if (running_ || child.running_) {
        child.onExitTransitionDidStart();
        child.onExit();
    }
    if (doCleanup) child.cleanup();
    // Cleared last, so exit and cleanup handlers can still reach the parent.
    child.parent_ = nullptr;
}

void Node::childrenChanged() {
    walk_.hasChildren = !children_.empty();
    // Removal keeps the order, but the stored count of children with negative z may be off by one,
    // and sorting is what recounts it.
    childrenNeedSort_ = true;
    markVisualDirty();
}

void Node::detachChild(size_t index, bool doCleanup) {
    std::shared_ptr<Node> child = children_[index];  // keeps it alive through its exit
    leave(*child, doCleanup);
    // The index may have moved if exit handlers changed the children.
    if (index >= children_.size() || children_[index] != child) index = indexOfChild(child.get());
    // A handler may already have removed the child; the index then equals the list's size and
    // there is nothing left to erase.
    if (index < children_.size()) children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    childrenChanged();
}

void Node::removeChild(const std::shared_ptr<Node>& child, bool doCleanup) { removeChild(child.get(), doCleanup); }

void Node::removeChild(Node* child, bool doCleanup) {
    // The parent link answers for null and for strangers without searching the list.
    if (!child || child->parent_ != this) return;
    size_t index = indexOfChild(child);
    if (index < children_.size()) detachChild(index, doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (auto c = getChildByTag(tag)) removeChild(c, doCleanup);
}

void Node::removeChildByName(const std::string& name, bool doCleanup) {
    if (auto c = getChildByName(name)) removeChild(c, doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    // The list is taken whole and the children leave in order, rather than the list being shifted
    // at every removal, so that emptying a long list stays linear. While they leave, the list
    // holds only what their handlers add.
    std::vector<std::shared_ptr<Node>> kids;
    // A handler that asks to remove a sibling still waiting in `kids` has no effect, as
    // removeChild no longer finds it in the list; the sibling leaves in its turn below.
    kids.swap(children_);
    childrenChanged();
    for (auto& c : kids)
        if (c->parent_ == this) leave(*c, doCleanup);
}

void Node::removeFromParent(bool doCleanup) {
    // If the parent held the last reference, the node is destroyed before this call returns, so a
    // caller with a raw pointer must not use it afterwards.
    if (parent_) parent_->removeChild(this, doCleanup);
}

// Needs the parent to be owned by a shared_ptr; shared_from_this throws for one that is not.
std::shared_ptr<Node> Node::getParentShared() const { return parent_ ? parent_->shared_from_this() : nullptr; }

std::shared_ptr<Node> Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

std::shared_ptr<Node> Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->getName() == name) return c;
    return nullptr;
}

// Depth first: a child is tested, then its whole subtree, before the next sibling. The node itself
// is not tested. Unnamed nodes report an empty name, so searching for empty text finds the first
// of them.
std::shared_ptr<Node> Node::findByName(const std::string& name) const {
    for (auto& c : children_) {
        if (c->getName() == name) return c;
        if (auto f = c->findByName(name)) return f;
    }
    return nullptr;
}

std::shared_ptr<Node> Node::findByTag(int tag) const {
    for (auto& c : children_) {
        if (c->tag_ == tag) return c;
        if (auto f = c->findByTag(tag)) return f;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The root of a detached subtree is usually not a Scene, and the cast then gives null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::sortAllChildren() {
    if (!childrenNeedSort_) return;
    // Lower z first, then earlier arrival. Sorting is put off until needed, so many additions in a
    // row cost one sort.
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        return a->zOrder_ < b->zOrder_ || (a->zOrder_ == b->zOrder_ && a->arrival_ < b->arrival_);
    });
    // Works because the sort put negative z in front: z values -2, -1, 0, 3 give 2, the index
    // where the walk draws the parent itself.
    uint32_t negative = 0;
    while (negative < children_.size() && children_[negative]->zOrder_ < 0) ++negative;
    negativeChildren_ = negative;
    childrenNeedSort_ = false;
}

// ---------------------------------------------------------------- properties

Node::Extras& Node::extras() {
    // Seldom used fields sit in a block made on first need, so nodes without them carry just a
    // pointer.
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

void Node::setName(const std::string& n) {
    // Clearing a name that was not set should not allocate the block.
    if (n.empty() && !extras_) return;
    extras().name = n;
}

const std::string& Node::getName() const {
    // Gives the returned reference something lasting to point at when there is no block.
    static const std::string none;
    return extras_ ? extras_->name : none;
}

void Node::setNodeEventHandler(std::function<void(NodeEvent)> handler) {
    if (!handler && !extras_) return;
    extras().eventHandler = std::move(handler);
}

void Node::rotationOrSkewChanged() {
    // Callers go through extras() first, so the block exists. localTransform relies on the same
    // rule: it reads extras_ only while plainTransform_ is false. Setting the four angles back to
    // 0 returns the node to the plain path.
    const Extras& e = *extras_;
    plainTransform_ = e.rotation == 0 && e.skewX == 0 && e.skewY == 0 && e.turnY == 0;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 p) {
    if (p == anchor_) return;
    anchor_ = p;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& s) {
    if (s == size_) return;
    size_ = s;
    markTransformDirty();
}

void Node::setScale(float s) { setScale(s, s); }
void Node::setScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}
void Node::setScaleX(float s) { setScale(s, scaleY_); }
void Node::setScaleY(float s) { setScale(scaleX_, s); }

void Node::setRotation(float degrees) {
    if (degrees == getRotation()) return;
    extras().rotation = degrees;
    rotationOrSkewChanged();
}

void Node::setSkewX(float degrees) {
    if (degrees == getSkewX()) return;
    extras().skewX = degrees;
    rotationOrSkewChanged();
}

void Node::setSkewY(float degrees) {
    if (degrees == getSkewY()) return;
    extras().skewY = degrees;
    rotationOrSkewChanged();
}

void Node::setTurnY(float degrees) {
    if (degrees == getTurnY()) return;
    extras().turnY = degrees;
    rotationOrSkewChanged();
}

void Node::setVisible(bool v) {
    if (v == walk_.visible) return;
    walk_.visible = v;
    markVisualDirty();
}

bool Node::isVisibleInTree() const {
    // Looks at the visible flags up to the root; opacity plays no part.
    for (const Node* n = this; n; n = n->parent_)
        if (!n->walk_.visible) return false;
    return true;
}

void Node::setOpacity(uint8_t o) {
    if (o == look_.opacity) return;
    look_.opacity = o;
    markVisualDirty();
}

uint8_t Node::getDisplayedOpacity() const {
    // Goes up as long as each parent cascades, cutting fractions: 128 under a parent displayed at
    // 128 gives 16384 / 255 = 64. The drawing walk gets the same result from the top down in
    // displayed(), so the two must keep the same formula.
    if (parent_ && parent_->cascadeOpacity_)
        return static_cast<uint8_t>(look_.opacity * parent_->getDisplayedOpacity() / 255);
    return look_.opacity;
}

void Node::setCascadeOpacityEnabled(bool e) {
    cascadeOpacity_ = e;
    markVisualDirty();
}

void Node::setColor(const Color3B& c) {
    if (c == look_.color) return;
    look_.color = c;
    markVisualDirty();
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        Color3B p = parent_->getDisplayedColor();
        return {static_cast<uint8_t>(look_.color.r * p.r / 255), static_cast<uint8_t>(look_.color.g * p.g / 255),
                static_cast<uint8_t>(look_.color.b * p.b / 255)};
    }
    return look_.color;
}

void Node::setCascadeColorEnabled(bool e) {
    cascadeColor_ = e;
    markVisualDirty();
}

void Node::setLocalZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    // The order is kept by the parent, so its list is marked. Arrival stays as it was: among its
    // new equals the child sits by when it was added.
    if (parent_) parent_->childrenNeedSort_ = true;
    markVisualDirty();
}

// ---------------------------------------------------------------- transforms

// The local transform when it is only a move and a scale (most nodes).
inline AffineTransform Node::plainLocalTransform() const {
    float x = position_.x, y = position_.y;
    Vec2 ap = getAnchorPointInPoints();
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    // The offset puts the anchor on the position. With the anchor at 50 points, position 200 and
    // scale 2, tx is 200 - 100 = 100, and point 50 lands at 2 * 50 + 100 = 200. When the anchor is
    // ignored for position, x is first raised to 250, so scaling still happens around the anchor
    // but an unscaled node has its corner at 200.
    return {scaleX_, 0, 0, scaleY_, x - ap.x * scaleX_, y - ap.y * scaleY_};
}

// A plain transform is quicker made again than kept: its inputs sit on the line the walk reads.
AffineTransform Node::localTransform() const {
    if (plainTransform_) return plainLocalTransform();
    // The dirty flag guards the stored matrix of turned nodes; plain ones are computed afresh and
    // do not read it.
    if (transformDirty_) updateTurnedTransform();
    return extras_->turned;
}

void Node::updateTurnedTransform() const {
    const Extras& e = *extras_;
    const float turnY = e.turnY, rotation = e.rotation, skewX = e.skewX, skewY = e.skewY;
    float x = position_.x, y = position_.y;
    Vec2 ap = getAnchorPointInPoints();
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    float sx = scaleX_, sy = scaleY_;
    // A turn about the vertical axis is shown by narrowing: 60 degrees halves the width, 90 leaves
    // almost none, and 180 gives -1, a mirror image.
    if (turnY != 0) sx *= std::cos(turnY * kDegToRad);
    // Rotation is clockwise in degrees; the maths below is counter-clockwise.
    float rad = -rotation * kDegToRad;
    // Without rotation these stay exactly 1 and 0, with no rounding from the trigonometric calls.
    float c = 1, s = 0;
    if (rad != 0) {
        c = std::cos(rad);
        s = std::sin(rad);
    }
    // Scale first, then rotation, then the move. For 90 degrees c is about 0 and s is -1, so a
    // point to the right goes down, which is clockwise with y upwards.
    AffineTransform t{c * sx, s * sx, -s * sy, c * sy, x, y};
    if (skewX != 0 || skewY != 0) {
        // Skew lies between scale and rotation, so the short form above no longer fits and the
        // product is built in full. Because concat applies its argument first, the line reads from
        // right to left.
        AffineTransform skew{1, std::tan(skewY * kDegToRad), std::tan(skewX * kDegToRad), 1, 0, 0};
        AffineTransform rot{c, s, -s, c, x, y};
        AffineTransform scale{sx, 0, 0, sy, 0, 0};
        t = rot.concat(skew.concat(scale));
    }
    // The anchor is in the node's own unscaled points, so its image under the matrix is
    // subtracted; the anchor then lands exactly on x, y.
    if (ap.x != 0 || ap.y != 0) {
        // then translate by -anchor before everything
        t.tx -= t.a * ap.x + t.c * ap.y;
        t.ty -= t.b * ap.x + t.d * ap.y;
    }
    extras_->turned = t;
    transformDirty_ = false;
}

AffineTransform Node::getNodeToWorldTransform() const {
    // Built by climbing the parents instead of reading world_, which is refreshed during drawing,
    // so changes made since the last frame are included.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Rect Node::getBoundingBox() const {
    // In the parent's coordinates. For a rotated node this is the enclosing upright box, larger
    // than the node itself.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

bool Node::hitTest(Vec2 worldPoint) const {
    // The point is brought into the node's space rather than the node into the world, so a rotated
    // node is tested against its real outline and not its bounding box.
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, size_.width, size_.height).containsPoint(p);
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
    // Set first, so that actions and timers started by handlers below run at once and children
    // added there are entered by insertChild.
    running_ = true;
    if (Director* d = Director::peekInstance()) {
        d->getScheduler().resumeOwner(this);
        d->getActionManager().resumeTarget(this);
    }
    // A copy, because handlers may change the list. The test skips a child that was taken away
    // meanwhile, or one already entered by being removed and added again.
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
    // Sent after the children have entered, so a handler finds its subtree running.
    dispatchEvent(NodeEvent::Enter);
}

void Node::onEnterTransitionDidFinish() {
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    dispatchEvent(NodeEvent::EnterTransitionFinish);
}

void Node::onExitTransitionDidStart() {
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->onExitTransitionDidStart();
    dispatchEvent(NodeEvent::ExitTransitionStart);
}

void Node::onExit() {
    // Makes a second exit harmless, for instance when a handler has already taken the node out.
    if (!running_) return;
    running_ = false;
    if (Director* d = Director::peekInstance()) {
        // Timers and actions are paused, not dropped, so a node removed without cleanup picks them
        // up again when it next enters.
        d->getScheduler().pauseOwner(this);
        d->getActionManager().pauseTarget(this);
    }
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->onExit();
    dispatchEvent(NodeEvent::Exit);
}

void Node::cleanup() {
    if (Director* d = Director::peekInstance()) {
        // Unlike onExit this drops actions, timers and listeners for good. A node added again
        // later has to set them up anew.
        d->getActionManager().removeAllActionsFromTarget(this);
        d->getScheduler().unscheduleAllForOwner(this);
        d->getEventDispatcher().removeListenersForNode(this);
    }
    dispatchEvent(NodeEvent::Cleanup);
    // Here children follow their parent, the reverse of onExit. The copy also keeps them alive if
    // the Cleanup handlers of their siblings drop them.
    auto kids = children_;
    for (auto& c : kids) c->cleanup();
}

// ---------------------------------------------------------------- actions

std::shared_ptr<Action> Node::runAction(const std::shared_ptr<Action>& action) {
    if (!action) return action;
    // A node outside the running tree hands its action over as paused; onEnter resumes it.
    Director::getInstance()->getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    // With no director there is nothing to stop, so one is not created for it.
    if (Director* d = Director::peekInstance()) d->getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(const std::shared_ptr<Action>& action) {
    if (Director* d = Director::peekInstance()) d->getActionManager().removeAction(action.get());
}

void Node::stopActionByTag(int tag) {
    if (Director* d = Director::peekInstance()) d->getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (Director* d = Director::peekInstance()) d->getActionManager().removeAllActionsByTag(tag, this);
}

std::shared_ptr<Action> Node::getActionByTag(int tag) const {
    if (Director* d = Director::peekInstance()) return d->getActionManager().getActionByTag(tag, this);
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    if (Director* d = Director::peekInstance()) return d->getActionManager().getNumberOfRunningActionsInTarget(this);
    return 0;
}

// ---------------------------------------------------------------- scheduling

void Node::scheduleUpdate(int priority) {
    // The weak reference keeps the timer from holding the node alive. It is empty until a
    // shared_ptr owns the node, so a call from a constructor would schedule an update that does
    // nothing.
    std::weak_ptr<Node> self = weak_from_this();
    scheduleUpdateWithCallback(
        [self](float dt) {
            if (auto n = self.lock()) n->update(dt);
        },
        priority);
}

void Node::scheduleUpdateWithCallback(std::function<void(float)> fn, int priority) {
    auto& s = Director::getInstance()->getScheduler();
    s.scheduleUpdate(this, std::move(fn), priority);
    // Timers of a node that is not running wait for onEnter, which resumes the owner.
    if (!running_) s.pauseOwner(this);
}

void Node::unscheduleUpdate() {
    if (Director* d = Director::peekInstance()) d->getScheduler().unscheduleUpdate(this);
}

TimerId Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay) {
    auto& s = Director::getInstance()->getScheduler();
    TimerId id = s.schedule(std::move(fn), this, interval, repeat, delay);
    if (!running_) s.pauseOwner(this);
    return id;
}

// Interval 0 and repeat 0 leave a single call after `delay`.
TimerId Node::scheduleOnce(std::function<void(float)> fn, float delay) { return schedule(std::move(fn), 0, 0, delay); }

void Node::unschedule(TimerId id) {
    if (Director* d = Director::peekInstance()) d->getScheduler().unschedule(id);
}

void Node::unscheduleAllCallbacks() {
    if (Director* d = Director::peekInstance()) {
        // Read before the timers are dropped and put back after, so that timers added later to a
        // paused node stay paused as well.
        bool paused = d->getScheduler().isOwnerPaused(this);
        d->getScheduler().unscheduleAllForOwner(this);
        if (paused) d->getScheduler().pauseOwner(this);
    }
}

// ---------------------------------------------------------------- input

void Node::addTouchListener(const std::shared_ptr<TouchListener>& l) {
    // Tied to this node, so that cleanup and the destructor can remove the listener by node.
    Director::getInstance()->getEventDispatcher().addTouchListener(l, this);
}

void Node::addKeyListener(const std::shared_ptr<KeyListener>& l) {
    Director::getInstance()->getEventDispatcher().addKeyListener(l, this);
}

void Node::removeAllListeners() {
    if (Director* d = Director::peekInstance()) d->getEventDispatcher().removeListenersForNode(this);
}

// ---------------------------------------------------------------- drawing

namespace {
template <class T>
inline bool sameFlags(const T& a, const T& b) {
    // The flags are compared as one 32-bit word, so the struct must be exactly that size. A new
    // flag that makes it larger stops the build here. memcpy reads the bytes without breaking
    // aliasing rules.
    static_assert(sizeof(T) == sizeof(uint32_t));
    uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// Opacity and colour as displayed: the node's own, times its parent's where the parent cascades.
inline DrawState displayed(DrawState own, const DrawState& parent, bool cascadeOpacity, bool cascadeColor) {
    // The product is computed as int and divided before narrowing, so it cannot overflow a byte:
    // 255 * 255 / 255 is 255.
    if (cascadeOpacity) own.opacity = static_cast<uint8_t>(own.opacity * parent.opacity / 255);
    if (cascadeColor) {
        own.color = {static_cast<uint8_t>(own.color.r * parent.color.r / 255),
                     static_cast<uint8_t>(own.color.g * parent.color.g / 255),
                     static_cast<uint8_t>(own.color.b * parent.color.b / 255)};
    }
    return own;
}

}  // namespace

// The per-node part of the walk: world transform when something above changed, displayed opacity
// and colour.
inline bool Node::prepareVisit(const AffineTransform& parentWorld, bool& dirty, const DrawState& parentState,
                               bool parentCascadesOpacity, bool parentCascadesColor, DrawState& state) {
    // False tells the caller to skip the node together with its whole subtree.
    if (!walk_.visible) return false;
    // Goes back to the caller through the reference, because the children must be recomputed too
    // once this node has moved.
    dirty = dirty || walk_.worldDirty;
    if (dirty) {
        world_ = parentWorld.concat(localTransform());
        walk_.worldDirty = false;
    }
    state = displayed(look_, parentState, parentCascadesOpacity, parentCascadesColor);
    return true;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, bool parentDirty, const DrawState& parentState,
                 bool parentCascadesOpacity, bool parentCascadesColor) {
    DrawState state;
    bool dirty = parentDirty;
    if (!prepareVisit(parentWorld, dirty, parentState, parentCascadesOpacity, parentCascadesColor, state)) return;
    visitChildrenAndSelf(renderer, state, dirty);
}

void Node::visitChild(Node* c, Renderer& renderer, const DrawState& state, bool dirty) {
    // Whether opacity and colour cascade is the parent's choice, so this node's own switches are
    // passed along.
    c->visit(renderer, world_, dirty, state, cascadeOpacity_, cascadeColor_);
}

// The children from `from` to `to`, for a parent whose world transform did or did not change and
// that does or does not cascade its look: the loop is made once for each case.
template <bool ParentDirty, bool Cascades>
void Node::walkChildren(Renderer& renderer, const DrawState& state, size_t from, size_t to) {
    // A visible leaf with the plain visit whose transform did not change, all in one compare.
    static constexpr WalkFlags cleanLeaf{true, false, false, false};
    // The bounds are taken once as raw pointers, so draw and visit must not add or remove children
    // of this node while the loop runs.
    const std::shared_ptr<Node>* const end = children_.data() + to;
    for (const std::shared_ptr<Node>* kid = children_.data() + from; kid != end; ++kid) {
        Node* c = kid->get();
        // With a changed parent the first test is false at compile time and the shortcut drops
        // out, as the child's world transform has to be rebuilt.
        if (!ParentDirty && sameFlags(c->walk_, cleanLeaf)) [[likely]] {
            // Most nodes: all that is left is to draw them. Without a cascade from this parent,
            // the child's own look is what it shows.
            if constexpr (Cascades) c->draw(renderer, c->world_, displayed(c->look_, state, cascadeOpacity_, cascadeColor_));
            else c->draw(renderer, c->world_, c->look_);
            continue;
        }
        // Tested before visibility, since an overriding visit decides for itself how to treat a
        // hidden node.
        if (c->walk_.customVisit) {
            visitChild(c, renderer, state, ParentDirty);
            continue;
        }
        // The child's visit is Node's own: do its work here, without the call.
        if (!c->walk_.visible) continue;
        // Computed per child: one moved child makes its own subtree dirty without touching its
        // siblings.
        const bool dirty = ParentDirty || c->walk_.worldDirty;
        if (dirty) {
            c->world_ = world_.concat(c->plainTransform_ ? c->plainLocalTransform() : c->localTransform());
            c->walk_.worldDirty = false;
        }
        // The template flag means that at least one of opacity and colour cascades; displayed()
        // sorts out which.
        const DrawState look = Cascades ? displayed(c->look_, state, cascadeOpacity_, cascadeColor_) : c->look_;
        if (!c->walk_.hasChildren) c->draw(renderer, c->world_, look);
        else c->visitChildrenAndSelf(renderer, look, dirty);
    }
}

inline void Node::walkChildren(Renderer& renderer, const DrawState& state, bool dirty, size_t from, size_t to) {
    // Common for the part behind the parent, since that range is empty without negative z values.
    if (from == to) return;
    if (cascadeOpacity_ || cascadeColor_) {
        if (dirty) walkChildren<true, true>(renderer, state, from, to);
        else walkChildren<false, true>(renderer, state, from, to);
    } else {
        if (dirty) walkChildren<true, false>(renderer, state, from, to);
        else walkChildren<false, false>(renderer, state, from, to);
    }
}

void Node::visitChildrenAndSelf(Renderer& renderer, const DrawState& state, bool dirty) {
    // Must come first, because sorting also sets the split index read next.
    if (childrenNeedSort_) sortAllChildren();
    const size_t negative = negativeChildren_;
    walkChildren(renderer, state, dirty, 0, negative);
    // Later drawing covers earlier: children with z below 0 lie behind the node, those from 0
    // upwards in front. With z values -1, 0 and 2 the order is -1, the node, 0, 2.
    draw(renderer, world_, state);
    walkChildren(renderer, state, dirty, negative, children_.size());
}

}  // namespace engine
