/*
 * Handles what main scenes share on appearing and after a table. outRoomLogic compares the chips
 * on leaving with those on entering, both kept in Const, and a win leads either to the rating
 * dialog or straight to the share counter. The dialog's closing also ends at the share counter, so
 * the two offers follow one another.
 */
#include "app/scenes/BaseScene.h"

#include <ctime>

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/SoundManager.h"
#include "app/manager/SpeakerManager.h"
#include "app/popup/CommonPopup.h"
#include "core/Poker.h"
#include "core/util/TimeUtil.h"
#include "engine/Md5.h"
#include "engine/ui/OpenUrl.h"

namespace rdv {

namespace {

std::string todayAsEightDigits() { return TimeUtil::localDate(poker().getTime()); }

// The size test must come first: with a longer tail the unsigned subtraction would wrap round and
// compare would throw.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

BaseScene::BaseScene(const std::string& sceneName) {
    setName("BaseScene");
    s_sceneName_ = sceneName;
}

void BaseScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    onEnterTransitionFinish();
}

void BaseScene::onEnterTransitionFinish() {
    qz().SpeakerManager->playNext();
    if (endsWith(s_sceneName_, "RoomScene")) qz().SoundManager->playSound(AudioTable::REDOREV_SWITCH);
}

void BaseScene::cleanup() {
    onCleanup();
    engine::Scene::cleanup();
}

void BaseScene::outRoomLogic() {
    if (!qz().Const->hasEnterRoom) return;
    showRemarkPopup();
}

void BaseScene::showRemarkPopup() {
    auto& c = *qz().Const;
    c.exitRoom = qz().PlayerManager->getMoney();
    if (c.exitRoom > c.preToRoom && c.preToRoom > 0) {
        // Taken before both amounts are zeroed: entering with 5000 and leaving with 8000 gives
        // 3000.
        long long win = c.exitRoom - c.preToRoom;
        c.exitRoom = 0;
        c.preToRoom = 0;
        // The day gate counts every ask, also one the server's switch then turns down.
        if (qz().PlayerManager->isShowRemark() && c.isShowGradeWin) {
            // Answers only with a success that carries an amount; otherwise no offer at all.
            qz().PlayerManager->getRemarkReward([win](const Json& money) { remarkCallback(money, win); });
        } else {
            showGameSharePopup(win);
        }
    }
    // Cleared with or without a win, so outRoomLogic does nothing until a table is entered again.
    c.hasEnterRoom = false;
}

void BaseScene::remarkCallback(const Json& money, long long winMoney) {
    std::string amount = MoneyUtil::formatGold(money, true);
    std::string text = poker().LangUtil->getText("COMMON", "REMARK_REWARD");
    CommonPopup::Captions captions;
    captions.OK = std::string(poker().LangUtil->getText("COMMON", "GO_REMARK"));
    auto onConfirm = [] {
        // With the flag off, later wins take the branch that goes straight to the share counter.
        qz().Const->isShowGradeWin = false;
        qz().PlayerManager->gradeReward();
        engine::openURL(qz().Const->fansURL);
    };
    // However the dialog closes (a button, its close icon, the back key, a scene change), and after
    // the confirm steps when confirmed.
    auto onClose = [winMoney] { showGameSharePopup(winMoney); };
    auto dialog = std::make_shared<CommonPopup>(LangUtil::fill(text, amount), CommonPopup::TWOBTN, onConfirm, nullptr,
                                                onClose, false, "", captions);
    dialog->show();
}

void BaseScene::showGameSharePopup(long long) { canShowSharePop(); }

// The date is part of the key, so each day starts from a missing counter, read as 0, and nothing
// has to be reset.
std::string BaseScene::gameShareKey(const std::string& date, long long uid) {
    return engine::Md5::fromText(date + SHARE_KEY_TAG + std::to_string(uid));
}

bool BaseScene::canShowSharePop() {
    std::string key = gameShareKey(todayAsEightDigits(), qz().PlayerManager->getUid());
    auto& store = *qz().GameState;
    int shown = store.getInt(key, 0);
    // With a limit of 3, stored counts 0, 1 and 2 pass and become 1, 2 and 3; the fourth call
    // returns false and writes nothing.
    if (shown >= qz().Const->gameShareTimes) return false;
    store.putInt(key, shown + 1);
    return true;
}

}  // namespace rdv
