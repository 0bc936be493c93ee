/*
 * Answers the game connection's questions and carries out its orders by passing each call on to
 * the application object or to a registry entry looked up at that moment. The object holds no
 * data, so nothing here goes stale when the registries are rebuilt. Most calls need their registry
 * entry to be set already; the scene name, the texts, the player refresh and the loudspeaker also
 * cope with a missing one.
 */
#include "app/net/AppGameSocketHost.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/SpeakerManager.h"
#include "app/manager/TopTipManager.h"
#include "app/util/Util.h"
#include "app/module/umeng/UmengUtil.h"
#include "core/Poker.h"

namespace rdv {

Const& AppGameSocketHost::constants() { return *qz().Const; }

DataProxy& AppGameSocketHost::dataProxy() { return *poker().DataProxy; }

// Before the application object exists the name is empty, which matches no scene the connection
// compares it with.
std::string AppGameSocketHost::sceneName() { return hasApp() ? app().name : std::string(); }

void AppGameSocketHost::setTable(int gameId, int tid) {
    app().gameId = gameId;
    app().tid = tid;
}

void AppGameSocketHost::enterScene(const std::string& moduleName) { poker().enterScene(moduleName); }

void AppGameSocketHost::outScene(const std::string& moduleName) { poker().outScene(moduleName); }

long long AppGameSocketHost::getUid() { return qz().PlayerManager->getUid(); }

std::string AppGameSocketHost::getServerToken() { return qz().PlayerManager->getServerToken(); }

std::string AppGameSocketHost::getHallIP() { return qz().PlayerManager->getHallIP(); }

std::optional<std::vector<std::string>> AppGameSocketHost::getBackupIp() { return qz().PlayerManager->getBackupIp(); }

void AppGameSocketHost::clearAccount() { qz().PlayerManager->clearAccount(); }

void AppGameSocketHost::followToRoom(int gameId, int tid) { qz().PlayerManager->followToRoom(gameId, tid); }

void AppGameSocketHost::requestUserInfo() {
    // Called through a copy, so the function stays alive even if the call itself replaces or
    // clears the static one.
    if (auto call = requestUserInfoCall) {
        call();
        return;
    }
    if (qz().PlayerManager) qz().PlayerManager->requestUserInfo();
}

void AppGameSocketHost::setIsRoomConnect(bool connect) { qz().PlayerManager->setIsRoomConnect(connect); }

std::string AppGameSocketHost::getUserInfo() { return qz().Util->getUserInfo(); }

std::string AppGameSocketHost::getText(const std::string& section, const std::string& key) {
    // Both a missing LangUtil and an entry that is no string give an empty text, so callers can
    // join the result without a check.
    if (!poker().LangUtil) return "";
    Json text = poker().LangUtil->getText(section, key);
    return text.is_string() ? text.get<std::string>() : std::string();
}

void AppGameSocketHost::showTopTip(const std::string& tip) { qz().TopTipManager->showTopTip(tip); }

void AppGameSocketHost::showSpeaker(const std::string& title, const std::string& msg, long long uid) {
    if (auto call = showSpeakerCall) {
        call(title, msg, uid);
        return;
    }
    // Without a queue in the registry the message is dropped, not kept for later.
    if (qz().SpeakerManager) qz().SpeakerManager->showSpeaker(title, msg, uid);
}

void AppGameSocketHost::reportServerLogin(bool succeeded) {
    qz().Umeng->report(std::string(succeeded ? UmengUtil::KUmengServerLoginOk : UmengUtil::KUmengServerLoginFail));
}

void AppGameSocketHost::reportPurchase(const std::string& price) { qz().Native->AFTrackEvent("af_purchase", price); }

void AppGameSocketHost::umengError(const std::string& text) { qz().Umeng->error(text); }



}  // namespace rdv
