#include "app/scenes/ErrorScene.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

ErrorScene::ErrorScene(const std::string& report) : report_(report) {
    setName("ErrorScene");
    if (hasApp()) app().name = "ErrorScene";
    if (qz().KeypadManager) qz().KeypadManager->addToScene(this);

    auto size = engine::Director::getInstance()->getWinSize();
    auto title = engine::Label::create(TITLE, "", 35);
    title->setName("ErrorTitle");
    title->setTextColor({255, 128, 128, 255});
    title->enableShadow();
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(size.width / 2, size.height - 10);
    addChild(title);

    auto text = engine::Label::create(report, "", 20, {1200, 700}, engine::TextHAlignment::LEFT);
    text->setName("ErrorReport");
    text->setTextColor({255, 0, 0, 255});
    text->setAnchorPoint({0.5f, 1});
    text->setPosition(size.width / 2, size.height - 85);
    addChild(text);

    auto back = engine::Sprite::create(std::string(ResTable::Common_room_back));
    back->setName("ErrorBack");
    back->setPosition(61, size.height - 62);
    auto touch = engine::TouchListener::create();
    touch->requireHit = true;
    touch->onTouchBegan = [](engine::Touch&) { return true; };
    touch->onTouchEnded = [](engine::Touch&) { engine::Director::getInstance()->end(); };
    back->addTouchListener(touch);
    addChild(back);
}

}  // namespace rdv
