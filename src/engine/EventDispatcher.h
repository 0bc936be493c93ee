#pragma once
// One-by-one touch listeners and key listeners, each bound to a node. Touches go to the topmost
// node first (reverse drawing order); a listener whose began handler claims a touch receives its
// moves and its end, and a swallowing one hides it from the listeners below. Nodes outside the
// running scene, hidden nodes and their children receive nothing.
#include <cstdint>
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

// What every listener carries for the dispatcher: the node it is bound to, whether it was removed
// (a dispatch under way skips it), and its places in the dispatcher's list and index.
class NodeBoundListener {
public:
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    std::weak_ptr<Node> nodeRef_;
    Node* node_ = nullptr;
    NodeBoundListener* nextOnNode_ = nullptr;  // the next listener bound to the same node
    uint32_t slot_ = 0;                        // its place in its list while it is listed
    bool removed_ = false;
    bool listed_ = false;
    bool isTouch_ = false;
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
    // Listeners in the order they were added. A removed one leaves a hole, filled in when holes
    // make up half the list, so that removing many listeners one by one stays linear.
    template <class L>
    class List {
    public:
        void add(const std::shared_ptr<L>& l);
        void remove(NodeBoundListener& l);
        size_t size() const { return entries_.size() - holes_; }
        // With holes (null entries).
        const std::vector<std::shared_ptr<L>>& entries() const { return entries_; }

    private:
        std::vector<std::shared_ptr<L>> entries_;
        size_t holes_ = 0;
    };

    template <class L>
    std::vector<std::shared_ptr<L>> ordered(const List<L>& list) const;
    template <class L>
    void bind(List<L>& list, const std::shared_ptr<L>& l, Node* node);
    // Takes the listener out of its list and out of the node's index entry.
    void unbind(NodeBoundListener& l);
    void unlist(NodeBoundListener& l);
    void finish(int id, Vec2 p, bool cancelled);
    void dispatchKey(KeyCode k, std::function<void(KeyCode)> KeyListener::*handler);

    struct Claim {
        Touch touch;
        std::vector<std::shared_ptr<TouchListener>> listeners;
    };
    List<TouchListener> touch_;
    List<KeyListener> key_;
    // Each node's listeners (touch and key), chained through nextOnNode_: a node that goes away
    // finds its own without a look at anyone else's, and most nodes have none.
    std::unordered_map<const Node*, NodeBoundListener*> byNode_;
    std::unordered_map<int, Claim> claims_;
    std::vector<std::pair<const void*, std::function<void(Vec2)>>> beganObservers_;
};

}  // namespace engine
