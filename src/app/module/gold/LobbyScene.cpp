/*
 * Turns the stored room list into level cards and a tap on a card into a table request or a
 * dialog. On entering, stored text is shown at once; without any, the list is fetched and
 * KEY_UPDATE_DATA tells open choosers to read the store. Both ways end in showRoomConfigList,
 * which keeps the map and rebuilds the cards. gotoRoom later reads the tapped row through that
 * kept map, so rows and map must come from the same list.
 */
#include "app/module/gold/LobbyScene.h"

#include <array>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/net/GameSocket.h"
#include "app/common/RoomList.h"
#include "app/module/hall/GameListManager.h"
#include "app/pokerUI/SkeletalView.h"
#include "app/popup/RoomListNoMoneyPopup.h"
#include "app/scenes/BaseScene.h"
#include "core/GlobalSettings.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonNumber.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

// The levels of each game with cards, in slot order, keyed by the package number written before
// the game id: the chip game of package 1 is "12000".
const std::map<std::string, std::array<int, 3>>& levelConfig() {
    static const std::map<std::string, std::array<int, 3>> levels = {{"12000", {2001, 2002, 2003}}};
    return levels;
}

}  // namespace

LobbyScene::LobbyScene(int, std::function<void()>) {
    setName("LobbyScene");
    // The handler holds a bare `this`, so it must be removed before the node is gone; the tag is
    // what the removal finds it by.
    PushCenter::addListener(KEY_UPDATE_DATA, [this](const Json&) { updateData(); }, this);
}

// Covers a chooser that is destroyed without cleanup having run.
LobbyScene::~LobbyScene() { PushCenter::removeListenersByTag(this); }

void LobbyScene::cleanup() {
    PushCenter::removeListenersByTag(this);
    engine::Node::cleanup();
}

// Has three outcomes. No stored text gives nullopt, which makes onEnter fetch the list; text that
// does not decode to an object gives two nulls, which showRoomConfigList ignores for want of a
// map; otherwise the rows and the map are returned.
std::optional<std::pair<Json, Json>> LobbyScene::storedRows() {
    const std::string text = qz().GameState->getString(Const::KEY_ROOM_LIST_INFO, "");
    if (text.empty()) return std::nullopt;
    Json cache = json::decode(text);
    if (!cache.is_object()) return std::pair<Json, Json>{};
    // The lists are keyed by the game id written as text.
    Json rows = jsonMember(jsonMember(cache, "list"), std::to_string(app().gameId).c_str());
    return std::pair<Json, Json>{rows, jsonMember(cache, "map")};
}

void LobbyScene::onEnter() {
    engine::Node::onEnter();
    if (auto stored = storedRows()) {
        showRoomConfigList(stored->first, stored->second);
    } else {
        // Every open chooser shows the rows once they are stored.
        qz().PlayerManager->getRoomInfo([] { PushCenter::pushEvent(KEY_UPDATE_DATA); });
    }
    // The chooser is only a node, so the after-table logic is reached through the scene it stands
    // in, and skipped if that is no BaseScene.
    if (auto* scene = dynamic_cast<BaseScene*>(getScene())) scene->outRoomLogic();
    auto& socket = *qz().socket.GameSocket;
    if (!socket.isConnected()) {
        // The old link is closed before a new one is opened.
        socket.disconnect();
        socket.serverConnect();
    }
}

void LobbyScene::updateData() {
    if (auto stored = storedRows()) showRoomConfigList(stored->first, stored->second);
}

// With package 1 and game 2000 the key is "12000", and level 2002 is its second entry, hence slot
// 2. A level that is not a number has no slot.
std::optional<int> LobbyScene::slotOf(int gameId, const Json& level) {
    auto it = levelConfig().find(std::to_string(settings::PAKAGE) + std::to_string(gameId));
    auto number = jsonNumber(level);
    if (it == levelConfig().end() || !number) return std::nullopt;
    for (size_t i = 0; i < it->second.size(); ++i)
        if (it->second[i] == *number) return static_cast<int>(i) + 1;
    return std::nullopt;
}

// Slot 2 is the reference and the others lie one spacing to either side. On a 1280 x 720 screen
// slot 2 is at x 485, slot 1 at 177 and slot 3 at 793, all at y 280.
engine::Vec2 LobbyScene::slotPosition(int slot, engine::Size screen) {
    return {screen.width / 2 - SLOT_2_LEFT_OF_CENTRE + static_cast<float>(slot - 2) * SLOT_SPACING,
            screen.height / 2 - ROW_BELOW_CENTRE};
}

void LobbyScene::showRoomConfigList(const Json& list, const Json& map) {
    // Leaves before anything is removed, so cards already shown stay.
    if (map.is_null()) return;
    map_ = map;
    roomLists_ = list;
    for (auto& [slot, button] : hallItemBtn_) button->removeFromParent();
    hallItemBtn_.clear();
    // By now the old cards are gone: a game without rows leaves the chooser empty.
    if (!list.is_array()) return;
    for (size_t i = 0; i < list.size() && i < MAX_CARDS; ++i) {
        const Json& row = list[i];
        if (auto slot = slotOf(app().gameId, roomColumn(map, row, "level"))) newItem(row, map, *slot);
    }
}

// `slot` picks the picture, the animation and the position alike. The tap handler copies the row
// and its minimum, so it does not depend on the list passed in here.
void LobbyScene::newItem(const Json& row, const Json& map, int slot) {
    const std::string n = std::to_string(slot);
    UIButtonOptions o;
    o.normal = std::string(RES_FOLDER) + "item_" + n + ".png";
    o.popModel = true;
    const Json minTake = roomColumn(map, row, "least_take");
    o.callback = [this, row, minTake](UIButton&) { gotoRoom(row, minTake, GameListManager::CHIP_GAME); };
    auto button = UIButton::create(std::move(o));
    // Touches on a card also reach what lies beneath it.
    button->setSwallowTouches(false);
    button->setName("hallItemBtn" + n);
    button->setPosition(slotPosition(slot, engine::Director::getInstance()->getWinSize()));
    addChild(button);
    hallItemBtn_[slot] = button;

    const engine::Size size = button->getContentSize();
    auto anim = SkeletalView::create();
    anim->setName("gameItemAnim");
    anim->playNamed("game_item_" + n, "game_item_" + n);
    anim->setPosition(size.width / 2, size.height / 2 + 30);
    button->addChild(anim);

    auto plate = engine::Sprite::create(CHIP_BG);
    plate->setName("chipPlate");
    plate->setPosition(size.width / 2, 50);
    button->addChild(plate);
    const engine::Size plateSize = plate->getContentSize();
    auto chip = engine::Sprite::create(MIN_CHIP);
    chip->setPosition(chip->getContentSize().width / 2 + 10, plateSize.height / 2);
    plate->addChild(chip);
    Json baseChip = roomColumn(map, row, "baseChip");
    // Shown as a whole number, with decimals cut off and 0 for a missing value.
    auto label = engine::Label::create(
        std::to_string(static_cast<long long>(jsonNumber(baseChip).value_or(0))), "", 24);
    label->setName("baseChip");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setOpacity(204);
    label->setPosition(plateSize.width / 2 + 14, plateSize.height / 2);
    plate->addChild(label);
}

void LobbyScene::gotoRoom(const Json& row, const Json& min_take, int gameId) {
    auto take = jsonNumber(min_take);
    // Reaching the minimum exactly is enough: 500 chips pass a minimum of 500, 499 open the
    // dialog. A minimum that is present but not a number opens the dialog too.
    if (min_take.is_null() || (take && static_cast<double>(qz().PlayerManager->getMoney()) >= *take)) {
        GameListManager::requestTable(gameId, roomColumn(map_, row, "level"));
        return;
    }
    std::make_shared<RoomListNoMoneyPopup>(RoomListNoMoneyPopup::HallType, min_take)->show();
}

}  // namespace rdv
