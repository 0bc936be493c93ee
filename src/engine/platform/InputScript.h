#pragma once
// Scripted input for the desktop program: a JSON list of steps, each injected through the event
// dispatcher at the start of its frame (frames counted from 0, the program's first):
//   {"frame": 120, "tap": [640, 360]}      a tap at design coordinates (origin bottom left, y up)
//   {"frame": 120, "tap": "_guestButton"}  a tap at the centre of the first visible node of that
//                                          name in the running scene
//   {"frame": 200, "key": "back"}          the back key, pressed and released
//   {"frame": 210, "text": "hello"}        typed text, for the edit box that has the focus
// A tap holds the touch for one frame: it begins at its frame and ends at the next, so a step due
// while a touch is held waits for that end. With a fixed number of frames on the stepped clock a
// run takes the same input at the same moments every time.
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
    enum class Kind { TapAt, TapNamed, Back, Text };
    long frame = 0;
    Kind kind = Kind::TapAt;
    Vec2 at;           // TapAt
    std::string text;  // the node's name (TapNamed) or the typed text (Text)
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

    // The first node of that name, depth first in child order, whose own and whose ancestors'
    // visibility is on; null when there is none.
    static std::shared_ptr<Node> findVisible(const std::shared_ptr<Node>& root, const std::string& name);

private:
    void report(const std::string& line) const;

    std::vector<InputStep> steps_;
    size_t next_ = 0;
    bool touchHeld_ = false;
    Vec2 heldAt_;
    std::function<void(const std::string&)> log_;
};

}  // namespace engine
