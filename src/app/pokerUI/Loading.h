#pragma once
// The busy spinner shown while a backend request runs: one at a time, on the running scene above
// the popups, turning once per 1.5 s, gone by itself after 10 s. So far it is the turning picture
// alone; the touch layer and the backdrop come with the widget kit.
#include <functional>
#include <memory>
#include <optional>

#include "engine/Scheduler.h"

namespace engine {
class Node;
}

namespace rdv {

class Loading {
public:
    static constexpr int Z_ORDER = 10000;
    static constexpr float TIMEOUT = 10;

    Loading() = default;
    ~Loading();
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

    // At (x, y), the screen centre for an absent one; replaces a spinner already shown. The
    // callback runs when the spinner times out.
    void show(std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt,
              std::function<void()> callback = nullptr);
    // Both remove the spinner; nothing when none is shown.
    void hide();
    void cancel() { hide(); }
    bool isVisible() const;

private:
    std::weak_ptr<engine::Node> spinner_;
    std::optional<engine::TimerId> timeout_;
};

}  // namespace rdv
