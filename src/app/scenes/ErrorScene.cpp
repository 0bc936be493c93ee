/*
 * Builds the whole screen in its constructor: a title, the report under it and a button that ends
 * the program.
 */
#include "app/scenes/ErrorScene.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/manager/KeypadManager.h"
#include "engine/Director.h"
#include "app/pokerUI/UIButton.h"
#include "engine/Label.h"

namespace rdv {

ErrorScene::ErrorScene(const std::string& report) : report_(report) {
    setName("ErrorScene");
    // The app and the keypad manager are tested before use, so the screen can also be built while
    // either is absent.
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

    // Wraps at 1200 wide in a box 700 high. Anchored at its top, it hangs from 85 below the upper
    // edge, leaving room for the title that starts at 10.
    auto text = engine::Label::create(report, "", 20, {1200, 700}, engine::TextHAlignment::LEFT);
    text->setName("ErrorReport");
    text->setTextColor({255, 0, 0, 255});
    text->setAnchorPoint({0.5f, 1});
    text->setPosition(size.width / 2, size.height - 85);
    addChild(text);

    // Works while popups are open and lets touches pass: nothing else on this screen takes them.
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_room_back);
    o.callback = [](UIButton&) { engine::Director::getInstance()->end(); };
    auto back = UIButton::create(std::move(o));
    back->setName("ErrorBack");
    back->setSwallowTouches(false);
    back->setPosition(61, size.height - 62);
    addChild(back);
}

}  // namespace rdv
