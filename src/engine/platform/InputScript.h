#pragma once
// Scripted input for the desktop program: a JSON list of steps, each injected through the event
// dispatcher at the start of its frame (frames counted from 0, the program's first):
//   {"frame": 120, "tap": [640, 360]}      a tap at design coordinates (origin bottom left, y up)
//   {"frame": 120, "tap": "_guestButton"}  a tap at the centre of the first visible node of that
//                                          name in the running scene
//   {"frame": 200, "key": "back"}          the back key, pressed and released
//   {"frame": 210, "text": "hello"}        typed text, for the edit box that has the focus
// Steps that wait for the screen instead of a frame, for a run against a peer that keeps its own time:
//   {"tap": "operBtn1", "when": "shown"}   waits until the node is shown, then taps it
//   {"waitFor": "refuseBtn"}               waits until the node is shown, taps nothing
//   {"waitFor": "refuseBtn", "when": "gone"}  waits until no node of that name is shown
//   {"wait": 90}                           lets 90 frames pass before the next step
//   {"exit": true}                         ends the run (the screenshot is still written)
// A node is shown when it and its ancestors are visible, it is not fully transparent, it is not a
// disabled widget, and it has stayed in the same place for a frame (so a button that slides in is
// tapped where it comes to rest). A waiting step gives up after "within" frames (600 by default,
// counted from the frame it became the next step): the script then fails with a line saying
// which step waited for what, and the program ends with a non-zero exit code.
//
// Steps run in the order of their frames and, within a frame, in the file's order; a step without
// "frame" takes the previous step's. A step never starts before the one ahead of it is done: a
// waiting step holds the rest, and so does a tap, which holds the touch for one frame (it begins at
// its frame and ends at the next). With a fixed number of frames on the stepped clock a run takes
// the same input at the same moments every time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Result.h"

namespace engine {

class Director;
class Node;

struct InputStep {
    enum class Kind { TapAt, TapNamed, Back, Text, WaitFor, Pause, Exit };
    // What a named step waits for before it acts.
    enum class Until { Now, Shown, Gone };
    static constexpr long DEFAULT_WITHIN = 600;

    long frame = 0;
    Kind kind = Kind::TapAt;
    Vec2 at;           // TapAt
    std::string text;  // the node's name (TapNamed, WaitFor) or the typed text (Text)
    Until until = Until::Now;
    long within = DEFAULT_WITHIN;
    long pause = 0;  // Pause: frames to let pass
};

class InputScript {
public:
    // The steps of a script's text, in frame order; the message says which step is wrong and why.
    static Result<InputScript> parse(const std::string& jsonText);
    static Result<InputScript> load(const std::string& path);

    // Injects what is due at `frame` (called once per frame, frames rising).
    void runFrame(Director& director, long frame);
    // Where the lines about steps that found nothing to act on go (stderr by default).
    void setLogger(std::function<void(const std::string&)> log) { log_ = std::move(log); }

    const std::vector<InputStep>& steps() const { return steps_; }
    bool finished() const { return next_ >= steps_.size() && !touchHeld_; }
    // A waiting step ran out of frames; nothing more is injected.
    bool failed() const { return failed_; }
    // An exit step was reached.
    bool exitRequested() const { return exit_; }

    // The first node of that name, depth first in child order, whose own and whose ancestors'
    // visibility is on; null when there is none.
    static std::shared_ptr<Node> findVisible(const std::shared_ptr<Node>& root, const std::string& name);

private:
    void report(const std::string& line) const;
    // Whether the step waiting at the head may act now; fails the script when its frames ran out.
    bool ready(Director& director, const InputStep& step, long frame);
    // The node of the waiting step that counts as shown this frame, or null.
    std::shared_ptr<Node> shownNode(Director& director, const std::string& name);
    void tap(Director& director, Vec2 point);

    std::vector<InputStep> steps_;
    size_t next_ = 0;
    bool touchHeld_ = false;
    Vec2 heldAt_;
    // The frame the head step started waiting, and where its node was on the frame before.
    long waitingSince_ = -1;
    bool seenBefore_ = false;
    Vec2 lastCentre_, lastCorner_;
    bool failed_ = false;
    bool exit_ = false;
    std::function<void(const std::string&)> log_;
};

}  // namespace engine
