/*
 * Reads a JSON list into checked steps and plays them into the event dispatcher and the text
 * input, one runFrame call per frame. Parsing refuses the whole script at the first bad step, then
 * sorts the steps by frame. At run time next_ marks the head step, and ready decides whether it
 * may act; until it may, everything behind it waits. The wait state (waitingSince_, seenBefore_
 * and the last positions) belongs to that head step alone, and a held touch or a failed wait also
 * stops the queue.
 */
#include "engine/platform/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using R = Result<InputScript>;

// The index counts from 0 and the message from 1, so index 0 is reported as "input step 1".
std::string stepError(size_t index, const std::string& why) {
    return "input step " + std::to_string(index + 1) + ": " + why;
}

// A count of frames above 0; throws the step's error otherwise.
struct BadStep {
    // Already the complete message with its step number; readStep passes it on unchanged.
    std::string why;
};

// 90 is returned as it is, while 0, 2.5 and "90" all throw. Throwing lets the callers use the
// result inside an expression.
long long whole(const Json& value, size_t index, const char* why) {
    if (!value.is_number_integer() || value.get<long long>() < 1) throw BadStep{stepError(index, why)};
    return value.get<long long>();
}

// One step, or the reason it is not one. A step without a frame takes `inherited`, the previous one's.
Result<InputStep> readStepOrThrow(const Json& step, size_t index, long inherited) {
    using S = Result<InputStep>;
    if (!step.is_object()) return S::failure(stepError(index, "is not an object"));
    InputStep s;
    s.frame = inherited;
    if (auto frame = step.find("frame"); frame != step.end()) {
        if (!frame->is_number_integer() || frame->get<long long>() < 0)
            return S::failure(stepError(index, "\"frame\" takes a frame number of 0 or more"));
        s.frame = frame->get<long>();
    }
    bool hasWhen = false, hasWithin = false;
    int actions = 0;
    // The order in which keys turn up must not matter, so the loop only collects, and rules that
    // tie two keys together are checked after it.
    for (const auto& [key, value] : step.items()) {
        if (key == "frame") continue;
        if (key == "when") {
            if (value == "shown") s.until = InputStep::Until::Shown;
            else if (value == "gone") s.until = InputStep::Until::Gone;
            else return S::failure(stepError(index, "\"when\" takes \"shown\" or \"gone\""));
            hasWhen = true;
            continue;
        }
        if (key == "within") {
            s.within = static_cast<long>(whole(value, index, "\"within\" takes a number of frames above 0"));
            hasWithin = true;
            continue;
        }
        // Every key that reaches this point is an action or unknown. A step with both "tap" and
        // "key" ends with a count of 2 and an empty object with 0; both are refused below.
        ++actions;
        // For each action the well-formed case is tested first, and the bare key after it catches
        // every other value. The type tests also have to come before get, which throws on a value
        // of the wrong type.
        if (key == "tap" && value.is_string() && !value.get<std::string>().empty()) {
            s.kind = InputStep::Kind::TapNamed;
            s.text = value.get<std::string>();
        } else if (key == "tap" && value.is_array() && value.size() == 2 && value[0].is_number() &&
                   value[1].is_number()) {
            s.kind = InputStep::Kind::TapAt;
            s.at = {value[0].get<float>(), value[1].get<float>()};
        } else if (key == "tap") {
            return S::failure(stepError(index, "\"tap\" takes a node's name or [x, y]"));
        } else if (key == "key" && value == "back") {
            s.kind = InputStep::Kind::Back;
        } else if (key == "key") {
            return S::failure(stepError(index, "\"key\" takes \"back\""));
        } else if (key == "text" && value.is_string()) {
            s.kind = InputStep::Kind::Text;
            s.text = value.get<std::string>();
        } else if (key == "text") {
            return S::failure(stepError(index, "\"text\" takes a text"));
        } else if (key == "waitFor" && value.is_string() && !value.get<std::string>().empty()) {
            s.kind = InputStep::Kind::WaitFor;
            s.text = value.get<std::string>();
        } else if (key == "waitFor") {
            return S::failure(stepError(index, "\"waitFor\" takes a node's name"));
        } else if (key == "wait") {
            s.kind = InputStep::Kind::Pause;
            s.pause = static_cast<long>(whole(value, index, "\"wait\" takes a number of frames above 0"));
        } else if (key == "exit" && value == true) {
            s.kind = InputStep::Kind::Exit;
        } else if (key == "exit") {
            return S::failure(stepError(index, "\"exit\" takes true"));
        } else {
            return S::failure(stepError(
                index, "unknown key \"" + key + "\" (frame, tap, key, text, waitFor, wait, exit, when, within)"));
        }
    }
    if (actions != 1)
        return S::failure(
            stepError(index, "needs exactly one of \"tap\", \"key\", \"text\", \"waitFor\", \"wait\" and \"exit\""));
    // Without this a bare "waitFor" would keep Until::Now, and ready would let it through at once.
    if (s.kind == InputStep::Kind::WaitFor && !hasWhen) s.until = InputStep::Until::Shown;
    const bool named = s.kind == InputStep::Kind::TapNamed || s.kind == InputStep::Kind::WaitFor;
    if (hasWhen && !named) return S::failure(stepError(index, "\"when\" goes with a tap on a name or \"waitFor\""));
    // A node that is gone leaves no point to touch.
    if (s.kind == InputStep::Kind::TapNamed && s.until == InputStep::Until::Gone)
        return S::failure(stepError(index, "a tap cannot wait for its node to be gone"));
    // A "wait" step keeps Until::Now as well, so {"wait": 90, "within": 10} is refused here.
    if (hasWithin && s.until == InputStep::Until::Now)
        return S::failure(stepError(index, "\"within\" goes with a step that waits"));
    return S::success(s);
}

Result<InputStep> readStep(const Json& step, size_t index, long inherited) {
    try {
        return readStepOrThrow(step, index, inherited);
    } catch (const BadStep& bad) {
        return Result<InputStep>::failure(bad.why);
    }
}

// Whether a node counts as there to be tapped: visible up to the root, not fully transparent, and
// not a disabled widget.
bool showsItself(const Node& node) {
    if (node.getDisplayedOpacity() == 0) return false;
    // Only widgets have the enabled and touch tests; for any other node the opacity decides alone.
    if (auto* widget = dynamic_cast<const Widget*>(&node)) return widget->isEnabled() && widget->isTouchEnabled();
    return true;
}

// Depth first, and an invisible node hides its whole subtree. A node of the right name that fails
// showsItself does not end the search: if the first of two nodes named "ok" is disabled, the
// second is still found.
std::shared_ptr<Node> findShown(const std::shared_ptr<Node>& root, const std::string& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->getName() == name && showsItself(*root)) return root;
    for (const auto& child : root->getChildren())
        if (auto found = findShown(child, name)) return found;
    return nullptr;
}

// The middle is taken in the node's own space and then converted: a node of 200 by 80 is tapped at
// its local (100, 40).
Vec2 centreOf(const Node& node) {
    Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// The far corner moves too when only the size changes around a fixed centre (a popup that grows).
Vec2 cornerOf(const Node& node) {
    Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width, size.height});
}

// Each axis is compared by itself and the limit is exclusive: a difference of 0.4 counts as still,
// 0.5 as moved.
bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }

}  // namespace

R InputScript::parse(const std::string& jsonText) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line turns into a failure.
    Json list = Json::parse(jsonText, nullptr, false);
    if (list.is_discarded()) return R::failure("input file is not JSON");
    if (!list.is_array()) return R::failure("input file must hold a list of steps");
    InputScript script;
    long frame = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        auto step = readStep(list[i], i, frame);
        if (!step) return R::failure(step.error);
        // Frames are inherited in file order, before the sort. Steps with the frames 120, none and
        // 60 become 120, 120 and 60, and then run as 60, 120, 120; the stable sort keeps the two
        // at 120 in the order they were written.
        frame = step.value.frame;
        script.steps_.push_back(step.value);
    }
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const InputStep& a, const InputStep& b) { return a.frame < b.frame; });
    return R::success(std::move(script));
}

R InputScript::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return R::failure("input file " + path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    auto script = parse(text.str());
    // Puts the path in front of the parser's message, which knows only the step.
    if (!script) script.error = path + ": " + script.error;
    return script;
}

// Looser than findShown: opacity and a widget's enabled state are not looked at, so a plain tap
// may land on a disabled button.
std::shared_ptr<Node> InputScript::findVisible(const std::shared_ptr<Node>& root, const std::string& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->getName() == name) return root;
    for (const auto& child : root->getChildren())
        if (auto found = findVisible(child, name)) return found;
    return nullptr;
}

void InputScript::report(const std::string& line) const {
    if (log_) {
        log_(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void InputScript::tap(Director& director, Vec2 point) {
    director.getEventDispatcher().touchBegan(0, point);
    touchHeld_ = true;
    // The point is kept so that the touch ends where it began, on the next call of runFrame.
    heldAt_ = point;
}

// Needs two sightings in a row at the same place. A button at x 100 on frame 10 and at 140 on
// frames 11 and 12 is returned on frame 12. It must be called at most once per frame, since a
// second call would compare the node with itself and take it for resting.
std::shared_ptr<Node> InputScript::shownNode(Director& director, const std::string& name) {
    auto node = findShown(director.getRunningScene(), name);
    if (!node) {
        // A node that vanishes has to be seen twice again after it returns.
        seenBefore_ = false;
        return nullptr;
    }
    const Vec2 centre = centreOf(*node), corner = cornerOf(*node);
    const bool resting = seenBefore_ && near(centre, lastCentre_) && near(corner, lastCorner_);
    seenBefore_ = true;
    lastCentre_ = centre;
    lastCorner_ = corner;
    return resting ? node : nullptr;
}

bool InputScript::ready(Director& director, const InputStep& step, long frame) {
    // A pause also carries Until::Now, so it is excepted here by its kind.
    if (step.until == InputStep::Until::Now && step.kind != InputStep::Kind::Pause) return true;
    // -1 means that the head step has not begun to wait. Clearing seenBefore_ keeps the position
    // of an earlier step's node out of this step's first comparison.
    if (waitingSince_ < 0) {
        waitingSince_ = frame;
        seenBefore_ = false;
    }
    if (step.kind == InputStep::Kind::Pause) {
        // A pause of 90 that begins on frame 200 holds through frame 289 and lets the queue go on
        // at 290.
        if (frame - waitingSince_ < step.pause) return false;
        waitingSince_ = -1;
        return true;
    }
    // Being gone needs no second sighting, and a node that is merely disabled or transparent
    // counts as gone too.
    const bool met = step.until == InputStep::Until::Shown ? shownNode(director, step.text) != nullptr
                                                           : findShown(director.getRunningScene(), step.text) == nullptr;
    if (met) {
        waitingSince_ = -1;
        return true;
    }
    // Tested after the condition, so a node that comes to rest on the very last frame still
    // counts. A wait begun on frame 100 with 600 frames fails on frame 700.
    if (frame - waitingSince_ >= step.within) {
        failed_ = true;
        // next_ has not moved on, so it still names the waiting step; the number counts in run
        // order, after the sort.
        report("input: step " + std::to_string(next_ + 1) + " failed at frame " + std::to_string(frame) + ": \"" +
               step.text + "\" was " + (step.until == InputStep::Until::Shown ? "not shown" : "still shown") +
               " within " + std::to_string(step.within) + " frames");
    }
    return false;
}

void InputScript::runFrame(Director& director, long frame) {
    auto& events = director.getEventDispatcher();
    // The release comes before any new step, so two touches never overlap. Two taps due at frame
    // 120 begin at 120 and 121, and the second ends at 122.
    if (touchHeld_) {
        events.touchEnded(0, heldAt_);
        touchHeld_ = false;
    }
    // The test is "due by now", not "due exactly now", because a wait or a held touch can carry a
    // step past its own frame. Steps that hold no touch can run several to a frame.
    while (!failed_ && !exit_ && next_ < steps_.size() && steps_[next_].frame <= frame && !touchHeld_) {
        const InputStep& step = steps_[next_];
        if (!ready(director, step, frame)) break;
        // The step is used up before it acts, so one that finds nothing to act on is reported once
        // and not tried again.
        ++next_;
        const std::string at = "input: frame " + std::to_string(frame) + ": ";
        switch (step.kind) {
            case InputStep::Kind::TapAt:
                tap(director, step.at);
                break;
            case InputStep::Kind::TapNamed: {
                // A waited-for node was found resting this frame; a plain tap takes what is there.
                auto node = step.until == InputStep::Until::Shown ? findShown(director.getRunningScene(), step.text)
                                                                  : findVisible(director.getRunningScene(), step.text);
                if (!node) {
                    // Only a line in the log: failed_ stays false and the script goes on, unlike a
                    // wait that runs out.
                    report(at + "no visible node named \"" + step.text + "\"");
                    break;
                }
                tap(director, centreOf(*node));
                break;
            }
            case InputStep::Kind::Back:
                // Press and release both fall in this frame, so the key does not hold up the next
                // step as a tap does.
                events.keyPressed(KeyCode::Back);
                events.keyReleased(KeyCode::Back);
                break;
            case InputStep::Kind::Text:
                // Without a focused box the text is dropped, not kept for a box that gets the
                // focus later.
                if (!TextInput::hasFocus()) {
                    report(at + "no edit box has the focus for the text");
                    break;
                }
                TextInput::deliverText(step.text);
                break;
            case InputStep::Kind::WaitFor:
            // The waiting was all these steps had to do, and ready has already done it.
            case InputStep::Kind::Pause:
                break;
            case InputStep::Kind::Exit:
                // Ends the loop, so steps behind this one are not run, even those due on the same
                // frame.
                exit_ = true;
                break;
        }
    }
}

}  // namespace engine
