#pragma once
// The chip game's level chooser: a node laid over the lobby scene (not a scene of its own) that
// shows up to three level cards of the game in app's gameId, from the stored room list. A card's
// slot comes from its level (2001 left, 2002 middle, 2003 right), not from the row's place in the
// list. A tap on a card asks the game server for a table of that level when the chips reach its
// minimum, else opens the not-enough-balance dialog with that minimum. It has no close control:
// it stays in front of the lobby for the life of the scene.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/pokerUI/UIButton.h"
#include "core/util/Json.h"
#include "engine/Node.h"

namespace rdv {

class LobbyScene : public engine::Node {
public:
    // Every open chooser reads the stored room list again on this event.
    static constexpr const char* KEY_UPDATE_DATA = "LobbyScene.KEY_UPDATE_DATA";
    static constexpr const char* RES_FOLDER = "resource/lobby/";
    static constexpr const char* CHIP_BG = "resource/lobby/chip_bg.png";
    static constexpr const char* MIN_CHIP = "resource/lobby/min_chip.png";
    // Cards stand this far below the screen's centre, this far apart, slot 2 this far left of it.
    static constexpr float ROW_BELOW_CENTRE = 80;
    static constexpr float SLOT_SPACING = 308;
    static constexpr float SLOT_2_LEFT_OF_CENTRE = 155;
    static constexpr int MAX_CARDS = 3;

    // Both arguments are kept for the callers' sake; the chooser works on app's gameId.
    LobbyScene(int gameId = 0, std::function<void()> callback = nullptr);
    ~LobbyScene() override;

    // Shows the stored rows or fetches the list, runs the after-table logic of its scene, and
    // reopens the game link when it is down.
    void onEnter() override;
    void cleanup() override;

    // Shows the stored rows again (nothing when the store holds no list that decodes).
    void updateData();
    // Builds the cards afresh for rows of app's gameId through `map`; nothing without a map.
    void showRoomConfigList(const Json& list, const Json& map);
    // The tap on a card: the table request when the chips reach `min_take` (or there is none),
    // else the not-enough-balance dialog with it.
    void gotoRoom(const Json& row, const Json& min_take, int gameId);

    // The card slot (1 to 3) of a level of a game; none for a level or game without one.
    static std::optional<int> slotOf(int gameId, const Json& level);
    // The centre of a card slot on a screen of that size.
    static engine::Vec2 slotPosition(int slot, engine::Size screen);

    const std::map<int, UIButtonPtr>& hallItemBtn() const { return hallItemBtn_; }
    const Json& roomLists() const { return roomLists_; }

private:
    void newItem(const Json& row, const Json& map, int slot);
    // The rows of app's gameId in the stored list, with its map; none when nothing decodes.
    static std::optional<std::pair<Json, Json>> storedRows();

    Json map_;
    Json roomLists_;
    std::map<int, UIButtonPtr> hallItemBtn_;
};

}  // namespace rdv
