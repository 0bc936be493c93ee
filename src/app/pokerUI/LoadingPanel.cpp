/*
 * Shows one backdrop layer on the running scene and arms a delayed call in a pool of its own.
 * Hiding clears that pool, so a panel hidden in time never runs its callback.
 */
#include "app/pokerUI/LoadingPanel.h"

#include "app/pokerUI/Loading.h"
#include "core/util/CoreHelpers.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace rdv {

void LoadingPanel::show(bool, std::function<void()> callback) {
    hide();
    auto scene = engine::Director::getInstance()->getRunningScene();
    // Without a scene no time-out is armed either, so the callback will not run.
    if (!scene) return;
    engine::Vec2 centre;
    auto layer = Loading::makeBackdropLayer("LoadingPanel", {OFFSET_X, OFFSET_Y}, centre);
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
