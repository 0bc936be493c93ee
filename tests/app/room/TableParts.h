#pragma once
// The parts of a room its handlers reach, built by hand without booting the app: the UI kit's
// harness and services (the language table, the player's record, sounds, popups, tips), the five
// layers on a bare scene, the seat, room and animation managers with their nodes, the room's own
// timers, and an outlet that records what the room sends and shows. A packet goes straight to its
// row of the room's dispatch table.
#include <string>
#include <vector>

#include "RoomPackets.h"
#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/module/redorevroom/RedorevRoomController.h"
#include "app/module/redorevroom/RoomAnimManager.h"
#include "app/module/redorevroom/RoomContext.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/support/UiKitFixture.h"
#include "core/util/SchedulerPool.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace roomtest {

struct TableParts {
    // What the outlet was asked to show in place of the not-enough-balance dialog.
    static constexpr const char* NO_MONEY_DIALOG = "the not-enough-balance dialog";

    uitest::UiKitFixture kit;
    std::shared_ptr<engine::Scene> scene;
    std::vector<engine::NodePtr> layers;
    rdv::SchedulerPool timers;
    rdv::SeatManager seats;
    rdv::RoomManager room;
    rdv::RoomAnimManager anim;
    rdv::RoomContext ctx;
    // Each request as a packet: its command as `cmd` beside its fields.
    std::vector<rdv::Json> sent;
    // The tips' texts and the dialog, in order.
    std::vector<std::string> shown;

    TableParts() {
        rdv::qz().PlayerManager->setUid(ME);
        rdv::RedorevConst::isMeInGames = false;
        rdv::RedorevConst::isFinalGame = true;
        rdv::RoomInfo::getInstance().reset();
        scene = kit.runScene("RedorevRoomScene");
        const engine::Size size = engine::Director::getInstance()->getWinSize();
        for (const char* name : {"seatNode", "roomNode", "batchNode", "animNode"}) {
            auto layer = engine::Node::create();
            layer->setName(name);
            layer->setPosition(size.width / 2, size.height / 2);
            scene->addChild(layer);
            layers.push_back(layer);
        }
        ctx.layers = {scene.get(), layers[0].get(), layers[1].get(), layers[2].get(), layers[3].get()};
        ctx.outlet.send = [this](int cmd, const rdv::Json& fields) {
            sent.push_back(packet(cmd, fields));
            return true;
        };
        ctx.outlet.showTip = [this](const std::string& text) { shown.push_back(text); };
        ctx.outlet.showNoMoneyDialog = [this] { shown.push_back(NO_MONEY_DIALOG); };
        ctx.seatManager = &seats;
        ctx.roomManager = &room;
        ctx.animManager = &anim;
        ctx.timers = &timers;
        ctx.exportTo(seats);
        ctx.exportTo(room);
        ctx.exportTo(anim);
        seats.createNodes();
        room.createNodes();
        anim.createNodes();
    }
    ~TableParts() {
        timers.clearAll();
        anim.dispose();
        room.dispose();
    }

    void handle(const rdv::Json& message) { rdv::RedorevRoomController::dispatchTable().handle(ctx, message); }
    void advance(double seconds) { kit.app.advance(seconds); }
    rdv::RoomInfo& model() { return rdv::RoomInfo::getInstance(); }
    // The uid on each server seat's view, -1 for an empty seat.
    std::vector<long long> seated() const {
        std::vector<long long> uids;
        for (int s = 0; s < rdv::RedorevConst::UserNum; ++s) {
            const rdv::SeatView* view = seats.getSeatByServerSeatId(s);
            uids.push_back(view ? view->getUid() : -1);
        }
        return uids;
    }
};

}  // namespace roomtest
