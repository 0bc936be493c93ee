/*
 * Shows the gold rooms as a scrolling list under a top row with avatar, balance and buttons. The
 * constructor builds the fixed parts and registers the listeners; onEnter then fills the list from
 * the stored text or has it fetched. Fetched data comes back as events: one rebuilds the rows from
 * the store, another fills in the online counts. Rows are kept in rows_ beside the list view, and
 * the two must be emptied and filled together. A tap on a row's button checks the gold again
 * before asking for a table.
 */
#include "app/scenes/GoldLobbyScene.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/KeypadManager.h"
#include "app/manager/PlayerManager.h"
#include "app/net/GameSocket.h"
#include "app/module/gold/UserInfoPopup.h"
#include "app/module/hall/GameListManager.h"
#include "app/popup/FeedbackPopup.h"
#include "app/popup/PopupKit.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"

namespace rdv {

namespace {

constexpr const char* BG = "resource/goldlobby/goldlobby_bg.png";
constexpr const char* LIST_BG = "resource/goldlobby/list_bg.png";
constexpr const char* LIST_HEADER_BG = "resource/goldlobby/list_header_bg.png";
constexpr const char* ITEM_BG = "resource/goldlobby/item_content_bg.png";
constexpr const char* GOLD_BOX = "resource/goldlobby/gold_bg.png";
constexpr const char* GOLD_ICON = "resource/goldlobby/gold.png";
constexpr const char* PLAY_NOW = "resource/goldlobby/play_now.png";
constexpr const char* ADD_GOLD = "resource/goldlobby/add_gold.png";
constexpr const char* AVATAR_FRAME = "resource/hall/head_icon_bg.png";

constexpr float AVATAR_SIZE = 92;
constexpr float TEXT_SIZE = 24;
constexpr float ROW_BUTTON_TEXT_SIZE = 30;
constexpr float LIST_BG_HEIGHT = 490;
constexpr float HEADER_BAR_HEIGHT = 50;
constexpr float ITEM_BG_WIDTH = 1196;
constexpr float ITEM_BG_HEIGHT = 95;
constexpr float GOLD_BOX_WIDTH = 274;
constexpr float GOLD_BOX_HEIGHT = 50;
// The list's centre above the bottom edge; the header bar sits on the list's backdrop.
constexpr float LIST_CENTRE_Y = 290;
// The top row (avatar, balance, the three buttons) this far below the top edge.
constexpr float TOP_ROW_BELOW_TOP = 58;
constexpr float TOP_BUTTON_SPACING = 160;
constexpr float TOP_BUTTON_RIGHT_GAP = 90;

// In the order of COLUMN_X, which is indexed alongside; a new title needs a column position at the
// same place.
const char* const TITLE_KEYS[] = {"NAME", "MAX_PLAYERS", "BOOT_AMOUNT", "MIN_ENTRY", "ONLINE"};

// A picture that carries words, in English and in Hindi.
struct Worded {
    const char* english;
    const char* hindi;
    std::string in(bool india) const { return india ? hindi : english; }
};
constexpr Worded TOP_BAR = {"resource/goldlobby/goldlobby_top_en.png", "resource/goldlobby/goldlobby_top_india.png"};
constexpr Worded GOLD_ADD = {"resource/goldlobby/gold_add_en.png", "resource/goldlobby/gold_add_india.png"};
constexpr Worded FEEDBACK = {"resource/goldlobby/feedback_en.png", "resource/goldlobby/feedback_india.png"};
constexpr Worded CASH_OUT = {"resource/goldlobby/get_gold_en.png", "resource/goldlobby/get_gold_india.png"};
constexpr Worded BACK = {"resource/goldlobby/lobby_back_en.png", "resource/goldlobby/lobby_back_india.png"};

std::shared_ptr<engine::Label> whiteLabel(const std::string& text, float size, const std::string& name = "") {
    auto label = engine::Label::create(text, "", size);
    label->setTextColor({255, 255, 255, 255});
    if (!name.empty()) label->setName(name);
    return label;
}

}  // namespace

GoldLobbyScene::GoldLobbyScene() {
    setName("BaseScene");
    app().name = "GoldLobbyScene";
    qz().KeypadManager->addToScene(this);

    // The listeners capture `this` and carry it as their tag, by which cleanup and the destructor
    // remove them.
    PushCenter::addListener(KEY_UPDATE_DATA, [this](const Json&) { updateData(); }, this);
    PushCenter::addListener(KEY_UPDATE_ONLINE, [this](const Json& counts) { updateOnline(counts); }, this);
    PushCenter::addListener(EventNameTable::EVT_USERINFO_UPDATE, [this](const Json&) { onUpdateUserInfo(); }, this);

    // The language is read once: the pictures that carry words stay as they were made.
    const bool india = qz().GameState->getInt(Const::KEY_LANGUAGE, -1) != 0;
    // onUpdateUserInfo comes last because it fills the avatar and the balance label that buildTop
    // makes.
    buildTop(india);
    initNode();
    onUpdateUserInfo();
}

// cleanup has normally removed the listeners already; this covers a scene destroyed without it,
// whose listeners would otherwise hold a dangling `this`.
GoldLobbyScene::~GoldLobbyScene() { PushCenter::removeListenersByTag(this); }

UIButtonPtr GoldLobbyScene::topButton(const std::string& name, const std::string& picture, engine::Vec2 at,
                                      std::function<void()> onTap) {
    auto button = UIButton::createPicture(picture, std::move(onTap));
    button->setName(name);
    button->setPosition(at);
    addChild(button);
    return button;
}

// `india` is true for any stored language but 0, and also when none is stored, since the default
// read is -1.
void GoldLobbyScene::buildTop(bool india) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto bg = engine::Sprite::create(BG);
    bg->setName("bg");
    bg->setPosition(win.width / 2, win.height / 2);
    poker().checkScaleBg(bg);
    addChild(bg);

    auto top = engine::Sprite::create(TOP_BAR.in(india));
    top->setName("topBar");
    top->setAnchorPoint({0.5f, 1});
    top->setPosition(win.width / 2, win.height);
    addChild(top);

    const float rowY = win.height - TOP_ROW_BELOW_TOP;
    const engine::Vec2 avatarAt(62, rowY);
    headerImage_ = HeaderNode::create(engine::Sprite::create(std::string(qz().Res.Common_default_man)),
                                      std::string(AVATAR_FRAME), AVATAR_SIZE, AVATAR_SIZE);
    headerImage_->setName("headerImage");
    headerImage_->setPosition(avatarAt);
    addChild(headerImage_);
    avatar_ = std::make_unique<PlayerAvatar>(headerImage_);
    // The avatar itself isn't the button: a blank picture, stretched to the avatar's 92 by 92,
    // lies over it and takes the taps.
    auto avatarButton = topButton("headerBtn", std::string(qz().Res.Common_Blank), avatarAt,
                                  [] { std::make_shared<gold::UserInfoPopup>()->show(); });
    avatarButton->setScale9Enabled(true);
    avatarButton->setContentSize({AVATAR_SIZE, AVATAR_SIZE});

    // With the avatar centred at 62 this is 62 + 46 + 22 = 130. The box then reaches from 130 to
    // 404, and the add button is centred on that right end.
    const float boxLeft = avatarAt.x + AVATAR_SIZE / 2 + 22;
    auto box = engine::Scale9Sprite::create(GOLD_BOX);
    box->setName("goldBg");
    box->setContentSize({GOLD_BOX_WIDTH, GOLD_BOX_HEIGHT});
    box->setPosition(boxLeft + GOLD_BOX_WIDTH / 2, rowY);
    addChild(box);
    auto icon = engine::Sprite::create(GOLD_ICON);
    icon->setPosition(boxLeft + 22, rowY);
    addChild(icon);
    m_gameCoinText = whiteLabel("", TEXT_SIZE, "gameCoin");
    m_gameCoinText->setAnchorPoint({0, 0.5f});
    m_gameCoinText->setPosition(boxLeft + 48, rowY);
    addChild(m_gameCoinText);
    topButton("addCashBtn", GOLD_ADD.in(india), {boxLeft + GOLD_BOX_WIDTH, rowY},
              [] { qz().PlayerManager->requestWebPay(); });

    // Feedback, cash out and back, left to right at the top right.
    const float backX = win.width - TOP_BUTTON_RIGHT_GAP;
    // Placed leftwards from the back button: in a window 1280 wide, back is at 1190, cash out at
    // 1030 and feedback at 870.
    topButton("feedbackBtn", FEEDBACK.in(india), {backX - 2 * TOP_BUTTON_SPACING, rowY},
              [] { std::make_shared<FeedbackPopup>(FeedbackPopup::GOLD_FEEDBACK)->show(); });
    topButton("cashOutBtn", CASH_OUT.in(india), {backX - TOP_BUTTON_SPACING, rowY},
              [] { qz().PlayerManager->requestExchangeCash(); });
    topButton("backBtn", BACK.in(india), {backX, rowY},
              [] { poker().outScene("app.scenes.HallScene"); });
}

void GoldLobbyScene::initNode() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // COLUMN_X counts from the list's left edge. The titles are children of the scene and need
    // this offset; the row labels sit in a cell of the list's width and do without it, so both
    // line up.
    const float left = (win.width - LIST_WIDTH) / 2;
    auto backdrop = engine::Scale9Sprite::create(LIST_BG);
    backdrop->setName("listBg");
    backdrop->setContentSize({LIST_WIDTH, LIST_BG_HEIGHT});
    backdrop->setPosition(win.width / 2, LIST_CENTRE_Y);
    addChild(backdrop);

    // 290 + 245 + 25 = 560, which puts the bar's lower edge at 535, exactly on the backdrop's
    // upper edge.
    const float headerY = LIST_CENTRE_Y + LIST_BG_HEIGHT / 2 + HEADER_BAR_HEIGHT / 2;
    auto header = engine::Scale9Sprite::create(LIST_HEADER_BG);
    header->setName("listHeader");
    header->setContentSize({LIST_WIDTH, HEADER_BAR_HEIGHT});
    header->setPosition(win.width / 2, headerY);
    addChild(header);
    for (size_t i = 0; i < std::size(TITLE_KEYS); ++i) {
        auto title = whiteLabel(PopupKit::text("GOLD_LOBBY", TITLE_KEYS[i]), TEXT_SIZE);
        title->setPosition(left + COLUMN_X[i], headerY);
        addChild(title);
    }

    m_messageListView = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
    m_messageListView->setName("m_messageListView");
    m_messageListView->setPosition(win.width / 2, LIST_CENTRE_Y);
    addChild(m_messageListView);
}

void GoldLobbyScene::onEnter() {
    engine::Scene::onEnter();
    showRooms();
    auto& socket = *qz().socket.GameSocket;
    if (!socket.isConnected()) {
        // Whatever is left of an earlier connection is dropped before a new one is begun.
        socket.disconnect();
        socket.serverConnect();
    }
    qz().PlayerManager->requestUserInfo();
}

void GoldLobbyScene::showRooms() {
    // A stored text that does not decode is fetched again like a missing one, so that a damaged
    // cache mends itself instead of leaving the list empty for good.
    if (!json::decode(qz().GameState->getString(Const::KEY_ROOM_LIST_INFO, "")).is_object()) {
        // The reply may come after the scene has gone, so the callback holds no scene: it only
        // announces the stored list, which a live scene hears and a gone one does not.
        qz().PlayerManager->getRoomInfo(&GoldLobbyScene::showRoomList);
        return;
    }
    // A stored list that decodes to an object is shown as it is, without a fetch.
    updateData();
}

// The order matters: the listeners go first so that no profile event reaches the avatar after
// avatar_ is dropped. Requests made with this scene as owner, such as the one in postOnline, are
// cancelled as well.
void GoldLobbyScene::cleanup() {
    PushCenter::removeListenersByTag(this);
    if (const auto& http = poker().HttpService) http->cancelAllForOwner(this);
    avatar_.reset();
    engine::Scene::cleanup();
}

void GoldLobbyScene::onUpdateUserInfo() {
    updateIcon(PlayerAvatar::iconOf());
    if (m_gameCoinText)
        m_gameCoinText->setString(
            MoneyUtil::splitMoneyForThree(MoneyUtil::formatGold(qz().PlayerManager->getGold(), true)));
}

void GoldLobbyScene::showRoomList() { PushCenter::pushEvent(KEY_UPDATE_DATA, Json::object()); }

// Reads the store afresh on each call, since the event carries no data. If the store still holds
// no object, for instance after a fetch that stored nothing, the rows stay as they are.
void GoldLobbyScene::updateData() {
    Json cache = json::decode(qz().GameState->getString(Const::KEY_ROOM_LIST_INFO, ""));
    if (!cache.is_object()) return;
    showRoomConfigList(jsonMember(jsonMember(cache, "list"), "12000"), jsonMember(cache, "map"));
}

// A null map leaves the present rows untouched. A list that is no array still clears them, and the
// view stays empty.
void GoldLobbyScene::showRoomConfigList(const Json& list, const Json& map) {
    if (map.is_null()) return;
    map_ = map;
    // Built once: a second list (a late fetch) replaces the rows rather than adding to them.
    m_messageListView->removeAllItems();
    // updateOnline writes through the labels kept here, so entries of removed rows must not
    // linger.
    rows_.clear();
    if (list.is_array())
        for (const auto& row : list) newRoomList(row, map);
    m_messageListView->refreshView();
    // Asked for after the rows exist, because the counts are written into rows_; until the answer
    // comes each row shows the "0" it was made with.
    postOnline(GOLD_GAME);
}

void GoldLobbyScene::newRoomList(const Json& row, const Json& map) {
    const GoldRoom room = GoldRoom::read(map, row);
    auto cell = engine::Node::create();
    cell->setContentSize({LIST_WIDTH, ROW_HEIGHT});
    auto bg = engine::Scale9Sprite::create(ITEM_BG);
    bg->setContentSize({ITEM_BG_WIDTH, ITEM_BG_HEIGHT});
    bg->setPosition(LIST_WIDTH / 2, ROW_HEIGHT / 2);
    cell->addChild(bg);

    // These four fill columns 0 to 3, with `names` running parallel; the online count takes column
    // 4. The first text is the same in every row.
    const std::string columns[] = {PopupKit::text("GOLD_LOBBY", "LIST_NAME"), room.peopleText(), room.bootText(),
                                   room.minEntryText()};
    const char* names[] = {"name", "people", "boot", "minEntry"};
    for (size_t i = 0; i < std::size(columns); ++i) {
        auto label = whiteLabel(columns[i], TEXT_SIZE, names[i]);
        label->setPosition(COLUMN_X[i], ROW_HEIGHT / 2);
        cell->addChild(label);
    }
    auto online = whiteLabel("0", TEXT_SIZE, "online");
    // A level that doesn't read as a number gets tag 1, and levelId() isn't asked.
    online->setTag(jsonNumber(room.level) ? room.levelId() : 1);
    online->setPosition(COLUMN_X[4], ROW_HEIGHT / 2);
    cell->addChild(online);

    // Picture and caption are fixed by the gold held when the row is built. They don't decide what
    // a tap does: gotoRoom compares the room with the gold held at that moment.
    const bool playNow = room.showsPlayNow(qz().PlayerManager->getGold());
    UIButtonOptions o;
    o.normal = playNow ? PLAY_NOW : ADD_GOLD;
    o.text = playNow ? PopupKit::text("COMMON", "GO_PLAY") : PopupKit::text("GOLD_LOBBY", "ADD_CASH");
    o.textSize = ROW_BUTTON_TEXT_SIZE;
    o.popModel = true;
    // The room is captured by value, as the callback outlives this function's local copy.
    o.callback = [this, room](UIButton&) { gotoRoom(room, GOLD_GAME); };
    auto button = UIButton::create(std::move(o));
    // rows_ doesn't hold this row yet, so its size is the row's index: the first button is
    // "roomBtn0". The push_back below has to stay after this.
    button->setName("roomBtn" + std::to_string(rows_.size()));
    // Lets the touch go on to the list beneath the button.
    button->setSwallowTouches(false);
    button->setPosition(COLUMN_X[4] + BUTTON_AFTER_ONLINE, ROW_HEIGHT / 2);
    cell->addChild(button);

    m_messageListView->addNode(cell, LIST_WIDTH, ROW_HEIGHT);
    rows_.push_back({room, online, button});
}

// The handler captures no scene and hands the counts on as an event. A refused reply pushes
// nothing, so the counts on show remain.
void GoldLobbyScene::postOnline(int gameId) {
    onlineRequestId = PopupKit::request(
        this, {{"cmd", "Room-getOnline"}, {"param", {{"gid", gameId}}}}, [](const Json& reply) {
            if (!retOk(reply)) return;
            PushCenter::pushEvent(KEY_UPDATE_ONLINE, jsonMember(reply, "info"));
        });
}

std::string GoldLobbyScene::onlineText(const Json& counts, const std::string& levelKey) {
    return jsonText(jsonMember(counts, levelKey.c_str())).value_or("0");
}

// A room absent from `counts` is set to "0" rather than keeping its last number. With {"5": 42},
// the row whose key is "5" shows 42 and a row with key "6" shows 0.
void GoldLobbyScene::updateOnline(const Json& counts) {
    for (const auto& row : rows_) row.online->setString(onlineText(counts, row.room.onlineKey()));
}

void GoldLobbyScene::gotoRoom(const GoldRoom& room, int gameId) {
    auto& player = *qz().PlayerManager;
    // With too little gold the tap leads to the payment request and no table is asked for.
    if (!room.admits(player.getGold())) {
        player.requestWebPay();
        return;
    }
    GameListManager::requestTable(gameId, room.level);
}

}  // namespace rdv
