#pragma once
// One-by-one touch listeners and key listeners, each bound to a node. Touches go to the topmost
// node first (reverse drawing order); a listener whose began handler claims a touch receives its
// moves and its end, and a swallowing one hides it from the listeners below. Nodes outside the
// running scene, hidden nodes and their children receive nothing.
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;       // design coordinates, origin bottom left
    Vec2 previous;
    Vec2 start;
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return start; }
    Vec2 getDelta() const { return location - previous; }
};

// What every listener carries for the dispatcher: the node it is bound to and whether it was
// removed (a dispatch under way skips it).
class NodeBoundListener {
public:
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    std::weak_ptr<Node> nodeRef_;
    Node* node_ = nullptr;
    bool removed_ = false;
};

class TouchListener : public NodeBoundListener {
public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }
    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;
    // Whether a claimed touch is hidden from the listeners below.
    bool swallowTouches = false;
    // When set, the listener only sees touches that begin inside its node's box.
    bool requireHit = false;
    bool enabled = true;
};

enum class KeyCode { Back, Menu, Other };

class KeyListener : public NodeBoundListener {
public:
    static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    bool enabled = true;
};

class EventDispatcher {
public:
    void addTouchListener(const std::shared_ptr<TouchListener>& l, Node* node);
    void addKeyListener(const std::shared_ptr<KeyListener>& l, Node* node);
    void removeTouchListener(const std::shared_ptr<TouchListener>& l);
    void removeKeyListener(const std::shared_ptr<KeyListener>& l);
    void removeListenersForNode(const Node* node);
    size_t touchListenerCount() const { return touch_.size(); }
    size_t keyListenerCount() const { return key_.size(); }

    // Input, in design coordinates. The window feeds these; tests call them directly.
    void touchBegan(int id, Vec2 p);
    void touchMoved(int id, Vec2 p);
    void touchEnded(int id, Vec2 p);
    void touchCancelled(int id, Vec2 p);
    void keyPressed(KeyCode k);
    void keyReleased(KeyCode k);
    bool isTouchActive(int id) const { return claims_.count(id) != 0; }

    // Sees every touch that begins, before any listener and whoever claims it: an edit box being
    // typed into ends its editing when the player touches anywhere else, also on a button that
    // swallows the touch. One observer per owner.
    void addTouchBeganObserver(const void* owner, std::function<void(Vec2)> fn);
    void removeTouchBeganObserver(const void* owner);

private:
    template <class L>
    std::vector<std::shared_ptr<L>> ordered(const std::vector<std::shared_ptr<L>>& list) const;
    template <class L>
    static void bind(std::vector<std::shared_ptr<L>>& list, const std::shared_ptr<L>& l, Node* node);
    template <class L>
    static void unbind(std::vector<std::shared_ptr<L>>& list, const std::shared_ptr<L>& l);
    template <class L>
    static void unbindNode(std::vector<std::shared_ptr<L>>& list, const Node* node);
    void finish(int id, Vec2 p, bool cancelled);
    void dispatchKey(KeyCode k, std::function<void(KeyCode)> KeyListener::*handler);

    struct Claim {
        Touch touch;
        std::vector<std::shared_ptr<TouchListener>> listeners;
    };
    std::vector<std::shared_ptr<TouchListener>> touch_;
    std::vector<std::shared_ptr<KeyListener>> key_;
    std::unordered_map<int, Claim> claims_;
    std::vector<std::pair<const void*, std::function<void(Vec2)>>> beganObservers_;
};

}  // namespace engine
