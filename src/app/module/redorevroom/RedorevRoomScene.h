#pragma once
// The table (module "app.module.redorevroom.RedorevRoomScene"), entered after gameId and tid of
// the application object have been set. While it runs, the application object's scene name is
// "RedorevRoomScene", which is what the packet codec, the room's dispatch and the back key go by.
//
// It draws the felt, the bottom bar, the corner buttons and the five layers the room's managers
// draw into, owns the controller (and through it the managers), and logs into its table once its
// entrance has ended. A game id of 10000 or more is a gold table: its market button leads to the
// cash page instead of the shop.
#include <memory>

#include "app/module/redorevroom/RedorevRoomController.h"
#include "app/pokerUI/UIButton.h"
#include "app/scenes/BaseScene.h"
#include "engine/Node.h"

namespace rdv {

class RedorevRoomScene : public BaseScene {
public:
    // Above every layer of the table.
    static constexpr int CHG_TABLE_MASK_Z = 101;
    // The change-table request goes out this long after the tap, behind the mask.
    static constexpr float CHANGE_TABLE_DELAY = 0.5f;
    // The sheets the table's own drawing needs while the scene lives.
    static constexpr const char* SHEETS[] = {"roomchip.plist", "image/commonroom/add_num.plist",
                                             "image/commonroom/room_y_num.plist",
                                             "image/commonroom/room_white_num.plist",
                                             "image/redorevroom/redorev_cardtype.plist"};
    static constexpr const char* GOLD_MARKET = "resource/redorevroom/gold_room_market.png";
    // The question before leaving a running hand ("REDOREV" texts): the menu's leave row and the
    // bus event ask with the first, the back key with the second.
    static constexpr const char* LEAVE_QUESTION = "EXITTIPS";
    static constexpr const char* BACK_KEY_LEAVE_QUESTION = "EXIT_ROOM_TIP";

    // The table's layers, bottom to top. They stand at the screen centre.
    struct Nodes {
        engine::NodePtr seatNode;    // the five seat views
        engine::NodePtr roomNode;    // the dealer, the pot, the dealer button, the spotlight, the action bar
        engine::NodePtr buttonNode;  // empty
        engine::NodePtr batchNode;   // every chip on the table or in flight
        engine::NodePtr animNode;    // cards being dealt, banners, bubbles, arrows
    };

    RedorevRoomScene();

    // Stops the lobby music, runs the base's step (the page-switch sound), then logs into the table.
    void onEnterTransitionFinish() override;
    // The controller retires first, then the reconnect flag, the sheets and the scene's listeners go.
    void onCleanup() override;

    void initView();
    void createNodes();

    // The change-table mask with the spinner above the centre, and its removal. A tap on the mask
    // also removes it; the request stays pending and its reply is handled as usual.
    void showChgTableMask();
    void hideChgTableMask();

    // CLI_REDOREV_LOGIN_ROOM for the application object's game and table, while connected.
    void loginRoom();
    // The mask at once, CLI_REDOREV_CHG_TABLE 0.5 s later while connected.
    void requestChangeTable();
    // Leaving: while the player plays a hand, a confirm dialog with the text of `questionKey` asks
    // first. The back key, handed this when the scene attaches it, asks with its own text.
    void back() { exitRoom(LEAVE_QUESTION); }
    void exitRoom(const char* questionKey = LEAVE_QUESTION);
    // CLI_REDOREV_EXIT_ROOM while connected; the lobby's next entry is a return from this game.
    void logoutRoom();
    // The hand rankings slide in from the left.
    void openRulePop();

    // The player's own sit-down and stand-up; the table shows neither control.
    void showChgTableBtn() {}
    void hideChgTableBtn() {}
    void showStandUpBtn() {}
    void hideStandUpBtn() {}

    RedorevRoomController& getController() { return *controller_; }

    Nodes nodes;
    UIButtonPtr chgTableMask;
    UIButtonPtr menuBtn, infoBtn, marketBtn, chatBtn, faceBtn;

private:
    UIButtonPtr cornerButton(const std::string& name, const std::string& picture, engine::Vec2 at,
                             void (RedorevRoomScene::*onTap)());
    // What the corner buttons open. The chat and the chip table's shop join with their own code.
    void openRoomMenu();
    void openTableInfo();
    void openMarket();
    void openChat();
    void openFace();

    std::unique_ptr<RedorevRoomController> controller_;
};

}  // namespace rdv
