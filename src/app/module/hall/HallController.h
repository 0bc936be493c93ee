#pragma once
// The lobby's controller, one per lobby scene. It makes the lobby's context with its three
// managers, applies the server's feature switches ("Config-switchs") and the lobby configuration
// ("Config-load", asked on every entry) to Const, the stored caches and the lobby's icons and dots,
// and runs the login popup queue: the popups the configuration asks for, one after another. When
// the queue has run out it publishes EVT_PUSH, on which the scene routes the launch notification;
// a just-created account ends the queue without it.
//
// The queue lives in Const (loginPop, and the names queued since it was last emptied, hasShowPop)
// so that it outlives the scene; a step taken once the player has left the lobby empties it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/module/hall/BottomManager.h"
#include "app/module/hall/GameListManager.h"
#include "app/module/hall/HallContext.h"
#include "app/module/hall/HeaderManager.h"
#include "core/util/Json.h"
#include "core/util/SchedulerPool.h"

namespace rdv {

class HallScene;

class HallController {
public:
    // The switches asked of "Config-switchs" on each entry until a reply has been applied.
    static const std::vector<std::string>& switchNames();

    explicit HallController(HallScene& scene);
    ~HallController();
    HallController(const HallController&) = delete;
    HallController& operator=(const HallController&) = delete;

    const HallContext& ctx() const { return ctx_; }

    // The context takes the scene's layers, then the bottom bar, the header and the game list
    // build their nodes, in that order.
    void createNodes(const HallContext::Layers& layers);
    // The lobby goes: the managers retire, the lobby's two timer pools are cancelled and the
    // pending configuration request is dropped.
    void dispose();

    // Posts "Config-load"; a reply that comes while the lobby runs goes to parseConfig.
    void getConfig();
    // Applies a "Config-switchs" reply's info: only the number 1 turns a switch on.
    void setSwitch(const Json& switches);
    // Applies a "Config-load" reply; nothing unless it is a success with an info, in the lobby.
    void parseConfig(const Json& data);
    // Shows the next item of the login popup queue, or ends the queue.
    void showLoginNextPop();
    // The same: a sign-in with a reward goes on here once its reward has gone (EVT_SYS_NOTICE).
    void getNotice() { showLoginNextPop(); }

    // What an item of the queue needs before it is shown (its param's member), by name; a name
    // without an entry is skipped. "firstPay" needs nothing.
    static std::optional<std::string> needOf(const std::string& name);

private:
    // Shows one queue item; false when it is skipped (unknown name or missing need).
    bool showItem(const Json& item);

    std::unique_ptr<BottomManager> bottomManager_;
    std::unique_ptr<HeaderManager> headerManager_;
    std::unique_ptr<GameListManager> gameListManager_;
    SchedulerPool onlineSchedule_;
    SchedulerPool mallSchedule_;
    HallContext ctx_;
    std::optional<int> requestConfig_;
};

}  // namespace rdv
