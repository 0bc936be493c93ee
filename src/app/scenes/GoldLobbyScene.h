#pragma once
// The gold-room list (module "app.scenes.GoldLobbyScene"): the gold game's levels with each one's
// table size, boot, minimum entry and players online, the player's gold balance, and the ways to
// add cash, cash out, give feedback, open the gold profile and go back to the lobby. A tap on a
// level asks the game server for a table of it, or opens the add-cash page when the gold is short;
// the table itself opens through the game link's answer. Gold is held in hundredths and shown
// divided by 100.
//
// It is a plain engine scene, not a BaseScene, that carries the same engine name, and so takes
// none of that base's entry steps. The rows are built once per scene from the stored room list (or
// from the list fetched when nothing is stored) and keep the look chosen then; the check at a tap
// runs again on the balance of the moment.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/module/gold/GoldRoom.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/PlayerAvatar.h"
#include "app/pokerUI/UIButton.h"
#include "app/pokerUI/UIListView.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace rdv {

class GoldLobbyScene : public engine::Scene {
public:
    // The room list has just been stored (an empty table).
    static constexpr const char* KEY_UPDATE_DATA = "GoldLobbyScene.KEY_UPDATE_DATA";
    // The online counts: a table from a level's text to its number of players.
    static constexpr const char* KEY_UPDATE_ONLINE = "GoldLobbyScene.KEY_UPDATE_ONLINE";
    static constexpr int GOLD_GAME = 12000;

    static constexpr float LIST_WIDTH = 1216;
    static constexpr float LIST_HEIGHT = 480;
    static constexpr float ROW_HEIGHT = 96;
    // The column titles' centres (and the rows' columns beneath them) from the list's left edge;
    // the row's button stands this far right of its online count.
    static constexpr float COLUMN_X[] = {121, 327, 548, 743, 890};
    static constexpr float BUTTON_AFTER_ONLINE = 196;

    GoldLobbyScene();
    ~GoldLobbyScene() override;

    // Shows the rooms, reopens the game link when it is down, and refreshes the balances.
    void onEnter() override;
    void cleanup() override;

    // The avatar from the record (its icon or the gender's default), then the balance.
    void onUpdateUserInfo();
    // The avatar's picture (see PlayerAvatar); nothing once the scene has been cleaned up.
    void updateIcon(const std::optional<std::string>& url) {
        if (avatar_) avatar_->updateIcon(url);
    }
    void setHeaderTex(const engine::SpritePtr& sprite) {
        if (avatar_) avatar_->setHeaderTex(sprite);
    }

    // The callback of the room-list fetch: tells the scene the list is stored.
    static void showRoomList();
    // Reads the stored list again and shows its gold rows.
    void updateData();
    // One row per entry of `list`, in its order, then the online counts are asked; nothing at all
    // without a map.
    void showRoomConfigList(const Json& list, const Json& map);
    // Posts "Room-getOnline" for the game; a success goes out as KEY_UPDATE_ONLINE.
    void postOnline(int gameId);
    // Each row's count from the counts under its level.
    void updateOnline(const Json& counts);
    // The tap on a row: the table request when the row admits the gold, else the add-cash page.
    void gotoRoom(const GoldRoom& room, int gameId);

    // A count as a row shows it: the number under the level's key; "0" for a level not named.
    static std::string onlineText(const Json& counts, const std::string& levelKey);

    // For tests and scripted input.
    struct RowView {
        GoldRoom room;
        std::shared_ptr<engine::Label> online;
        UIButtonPtr button;
    };
    const std::vector<RowView>& rows() const { return rows_; }
    const UIListViewPtr& listView() const { return m_messageListView; }
    const std::shared_ptr<engine::Label>& balanceLabel() const { return m_gameCoinText; }
    const std::shared_ptr<HeaderNode>& headerImage() const { return headerImage_; }
    const Json& roomMap() const { return map_; }

private:
    void buildTop(bool india);
    void initNode();
    void newRoomList(const Json& row, const Json& map);
    void showRooms();
    UIButtonPtr topButton(const std::string& name, const std::string& picture, engine::Vec2 at,
                          std::function<void()> onTap);

    Json map_;
    UIListViewPtr m_messageListView;
    std::shared_ptr<HeaderNode> headerImage_;
    std::unique_ptr<PlayerAvatar> avatar_;
    std::shared_ptr<engine::Label> m_gameCoinText;
    std::vector<RowView> rows_;
    std::optional<int> onlineRequestId;
};

}  // namespace rdv
