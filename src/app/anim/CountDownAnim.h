#pragma once
// The count-down dial: a pointer turning in a circle over the remaining count, which drops by one
// every second; n, n - 1, ..., 0 are shown and the dial goes n + 1 seconds after it was made.
#include <memory>

#include "app/pokerUI/NumberImage.h"
#include "core/util/SchedulerPool.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace rdv {

class CountDownAnim : public engine::Node {
public:
    static constexpr int DEFAULT_COUNT = 5;
    static constexpr float POINTER_TURN_TIME = 0.7f;
    static constexpr float POINTER_REST_TIME = 0.3f;

    explicit CountDownAnim(int count = DEFAULT_COUNT);
    static std::shared_ptr<CountDownAnim> create(int count = DEFAULT_COUNT) {
        return std::make_shared<CountDownAnim>(count);
    }

    int getCount() const { return count_; }
    const engine::SpritePtr& getCircle() const { return circle_; }
    const engine::SpritePtr& getPointer() const { return pointer_; }
    const NumberImagePtr& getNumber() const { return number_; }

private:
    bool tick();

    int count_;
    engine::SpritePtr circle_;
    engine::SpritePtr pointer_;
    NumberImagePtr number_;
    SchedulerPool pool_;
};

using CountDownAnimPtr = std::shared_ptr<CountDownAnim>;

}  // namespace rdv
