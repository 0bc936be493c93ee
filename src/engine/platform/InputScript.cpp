#include "engine/platform/InputScript.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/platform/TextInput.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using R = Result<InputScript>;

std::string stepError(size_t index, const std::string& why) {
    return "input step " + std::to_string(index + 1) + ": " + why;
}

// One step, or the reason it is not one.
Result<InputStep> readStep(const Json& step, size_t index) {
    using S = Result<InputStep>;
    if (!step.is_object()) return S::failure(stepError(index, "is not an object"));
    InputStep s;
    auto frame = step.find("frame");
    if (frame == step.end() || !frame->is_number_integer() || frame->get<long long>() < 0)
        return S::failure(stepError(index, "needs \"frame\", a frame number of 0 or more"));
    s.frame = frame->get<long>();
    int actions = 0;
    for (const auto& [key, value] : step.items()) {
        if (key == "frame") continue;
        ++actions;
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
        } else {
            return S::failure(stepError(index, "unknown key \"" + key + "\" (frame, tap, key, text)"));
        }
    }
    if (actions != 1) return S::failure(stepError(index, "needs exactly one of \"tap\", \"key\" and \"text\""));
    return S::success(s);
}

}  // namespace

R InputScript::parse(const std::string& jsonText) {
    Json list = Json::parse(jsonText, nullptr, false);
    if (list.is_discarded()) return R::failure("input file is not JSON");
    if (!list.is_array()) return R::failure("input file must hold a list of steps");
    InputScript script;
    for (size_t i = 0; i < list.size(); ++i) {
        auto step = readStep(list[i], i);
        if (!step) return R::failure(step.error);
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
    if (!script) script.error = path + ": " + script.error;
    return script;
}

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

void InputScript::runFrame(Director& director, long frame) {
    auto& events = director.getEventDispatcher();
    if (touchHeld_) {
        events.touchEnded(0, heldAt_);
        touchHeld_ = false;
    }
    while (next_ < steps_.size() && steps_[next_].frame <= frame && !touchHeld_) {
        const InputStep& step = steps_[next_++];
        const std::string at = "input: frame " + std::to_string(frame) + ": ";
        switch (step.kind) {
            case InputStep::Kind::TapAt:
            case InputStep::Kind::TapNamed: {
                Vec2 point = step.at;
                if (step.kind == InputStep::Kind::TapNamed) {
                    auto node = findVisible(director.getRunningScene(), step.text);
                    if (!node) {
                        report(at + "no visible node named \"" + step.text + "\"");
                        break;
                    }
                    Size size = node->getContentSize();
                    point = node->convertToWorldSpace({size.width / 2, size.height / 2});
                }
                events.touchBegan(0, point);
                touchHeld_ = true;
                heldAt_ = point;
                break;
            }
            case InputStep::Kind::Back:
                events.keyPressed(KeyCode::Back);
                events.keyReleased(KeyCode::Back);
                break;
            case InputStep::Kind::Text:
                if (!TextInput::hasFocus()) {
                    report(at + "no edit box has the focus for the text");
                    break;
                }
                TextInput::deliverText(step.text);
                break;
        }
    }
}

}  // namespace engine
