#pragma once
// The base of the three main scenes (login, lobby, table). Every instance is an engine scene named
// "BaseScene"; the name given to the latest constructor is kept class-wide. When a scene has
// appeared it asks the loudspeaker queue for its next line, and a table plays its page-switch
// sound. Back from a table with more chips than it had on entering, the lobby offers a rating
// reward once the day gate and the server allow it, and counts a share offer per day and player.
#include <string>

#include "core/util/Json.h"
#include "engine/Scene.h"

namespace rdv {

class BaseScene : public engine::Scene {
public:
    static constexpr const char* SHARE_KEY_TAG = "##gameShare##";

    explicit BaseScene(const std::string& sceneName);

    // The name handed to the latest constructor, also after that scene has gone.
    static const std::string& getSceneName() { return s_sceneName_; }

    // Called once the scene's entering transition has ended (at once without one). Subclasses that
    // override it call it.
    virtual void onEnterTransitionFinish();
    // Called when the scene is torn down, before the engine's own clean-up.
    virtual void onCleanup() {}

    void onEnterTransitionDidFinish() override;
    void cleanup() override;

    // The after-room check: nothing unless a table was entered since the last check.
    void outRoomLogic();
    void showRemarkPopup();
    // The rating offer for a reward of `money` gold hundredths. The reply may come after this scene
    // has gone, so the offer belongs to no scene: it shows over whatever scene is running.
    static void remarkCallback(const Json& money, long long winMoney);
    // Where a share prompt after a win is offered; it only counts the offer.
    static void showGameSharePopup(long long winMoney);
    // True (and one more counted) while today's offers for this player are below the server's limit.
    static bool canShowSharePop();
    // The persisted key of a day's share counter: the MD5 of the date (eight digits), the tag and
    // the user id.
    static std::string gameShareKey(const std::string& date, long long uid);

private:
    static inline std::string s_sceneName_;
};

}  // namespace rdv
