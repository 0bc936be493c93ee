#include "app/pokerUI/Loading.h"

#include "app/common/Res.h"
#include "core/util/CoreHelpers.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace rdv {

Loading::~Loading() { hide(); }

void Loading::show(std::optional<float> x, std::optional<float> y, std::function<void()> callback) {
    hide();
    auto* director = engine::Director::getInstance();
    auto scene = director->getRunningScene();
    if (!scene) return;
    auto size = director->getWinSize();
    auto spinner = engine::Sprite::create(std::string(ResTable::Login_loading));
    spinner->setName("Loading");
    spinner->setPosition(x.value_or(size.width / 2), y.value_or(size.height / 2));
    scene->addChild(spinner, Z_ORDER);
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.5f, 360)));
    spinner_ = spinner;
    timeout_ = director->getScheduler().scheduleOnce(
        [this, callback = std::move(callback)](float) {
            timeout_.reset();
            hide();
            if (callback) callback();
        },
        this, TIMEOUT);
}

void Loading::hide() {
    if (timeout_) {
        if (auto* d = engine::Director::peekInstance()) d->getScheduler().unschedule(*timeout_);
        timeout_.reset();
    }
    CoreHelpers::safeRemoveNode(spinner_);
    spinner_.reset();
}

bool Loading::isVisible() const { return CoreHelpers::checkNodeExist(spinner_); }

}  // namespace rdv
