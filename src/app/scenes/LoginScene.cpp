#include "app/scenes/LoginScene.h"

#include "app/MyApp.h"
#include "app/Qz.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/utils/PushCenter.h"

namespace rdv {

namespace {

// The desktop builds and iOS hand tokens on as they come; every other platform URI-encodes them.
bool keepsTokensRaw() { return settings::isDesktopPlatform() || settings::PLATFORM == "ios"; }

std::optional<std::string> textOf(const Json& record, const char* key) {
    if (!record.is_object() || !record.contains(key) || record[key].is_null()) return std::nullopt;
    return record[key].is_string() ? record[key].get<std::string>() : record[key].dump();
}

}  // namespace

LoginScene::LoginScene() : BaseScene("LoginScene") {
    app().name = "LoginScene";
    auto& c = *qz().Const;
    c.isQuickStart = true;
    c.hasEnterRoom = false;
    c.IS_REFRESH_USERINFO = false;
    if (settings::PLATFORM == "android") c.version = qz().Native->getGameVersion();
    c.IS_NEED_CONNECT_SERVER = true;
    qz().KeypadManager->addToScene(this);
    if (qz().Native->getPermission() == "0") {
        qz().PlayerManager->initInfo();
    } else {
        qz().Native->openPermission();
    }
    c.timeZone = qz().Native->getCurrentTimeZone();
    initPlaform();
}

int LoginScene::channelOf(const std::string& version) {
    auto parts = CoreHelpers::Split(version, ".");
    if (parts.size() != 3) return 100;
    try {
        return std::stoi(parts[0]) * 100 + std::stoi(parts[1]) * 10 + std::stoi(parts[2]);
    } catch (const std::exception&) {
        return 100;
    }
}

void LoginScene::initPlaform() {
    auto& c = *qz().Const;
    c.GID = settings::PLATFORM == "ios" ? 2003 : 2004;
    c.SERVER_CHANNEL = std::to_string(c.GID) + std::to_string(channelOf(c.version));
}

void LoginScene::onEnterTransitionFinish() {
    BaseScene::onEnterTransitionFinish();
    qz().SoundManager->preload(AudioTable::preload);
}

void LoginScene::onRequestLTipsCallBack(const Json& data) {
    if (!data.is_object()) return;
    if (!data.contains("ret") || !data["ret"].is_number() || data["ret"].get<double>() != 0) return;
    const Json info = data.contains("info") ? data["info"] : Json::object();
    auto& c = *qz().Const;
    if (auto v = textOf(info, "store")) c.fansURL = *v;
    if (auto v = textOf(info, "hotfix")) c.hotfix = *v;
    if (auto v = textOf(info, "noLoginApi")) c.noLoginApi = *v;
    if (auto v = textOf(info, "feedback")) c.feedbackUrl = *v;
    if (auto v = textOf(info, "login")) c.HOST_URL = *v;
    auto& player = *qz().PlayerManager;
    if (auto v = textOf(info, "upload")) player.setUploadUrl(*v);
    if (auto v = textOf(info, "uploadToken")) player.setToken(keepsTokensRaw() ? *v : poker().encodeURI(*v));
}

void LoginScene::onCleanup() { PushCenter::removeListenersByTag(this); }

}  // namespace rdv
