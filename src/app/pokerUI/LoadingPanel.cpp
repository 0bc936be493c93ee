#include "app/pokerUI/LoadingPanel.h"

#include "app/common/Res.h"
#include "app/pokerUI/Loading.h"
#include "core/util/CoreHelpers.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace rdv {

void LoadingPanel::show(bool, std::function<void()> callback) {
    hide();
    auto scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto layer = Loading::makeTouchLayer();
    layer->setName("LoadingPanel");
    // The layer covers the screen exactly, so its own coordinates are the screen's.
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Vec2 at(win.width / 2 + OFFSET_X, win.height / 2 + OFFSET_Y);
    auto backdrop = engine::Sprite::create(std::string(ResTable::Loading_bg));
    backdrop->setPosition(at);
    layer->addChild(backdrop);
    auto spinner = Loading::makeSpinner();
    spinner->setPosition(at);
    layer->addChild(spinner);
    scene->addChild(layer);
    layer_ = layer;

    pool_ = std::make_unique<SchedulerPool>();
    pool_->delayCall(
        [this, callback](SchedulerPool&) {
            if (callback) callback();
            hide();
        },
        TIMEOUT);
}

void LoadingPanel::hide() {
    // Not destroyed here: hide may run inside the pool's own time-out.
    if (pool_) pool_->clearAll();
    CoreHelpers::safeRemoveNode(layer_);
    layer_.reset();
}

bool LoadingPanel::isVisible() const { return CoreHelpers::checkNodeExist(layer_); }

}  // namespace rdv
