#pragma once
// A horizontal bar of two nine-slice pictures: the fill sits inside the background with the same
// margin on the left as above and below, and never gets narrower than its own minimum width.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Scale9Sprite.h"

namespace rdv {

struct ProgressBarSizes {
    float bgWidth = 0, bgHeight = 0, fillWidth = 0, fillHeight = 0;
};

class ProgressBar : public engine::Node {
public:
    ProgressBar(const std::string& background, const std::string& fill, ProgressBarSizes sizes);
    static std::shared_ptr<ProgressBar> create(const std::string& background, const std::string& fill,
                                               ProgressBarSizes sizes) {
        return std::make_shared<ProgressBar>(background, fill, sizes);
    }

    // Clamped to 0..1; 0 hides the fill.
    ProgressBar& setValue(double v);
    double getValue() const { return value_; }
    float maxFillWidth() const { return maxFillWidth_; }
    const engine::Scale9SpritePtr& fill() const { return fill_; }

private:
    ProgressBarSizes sizes_;
    engine::Scale9SpritePtr bg_, fill_;
    double value_ = 0;
    float maxFillWidth_;
};

}  // namespace rdv
