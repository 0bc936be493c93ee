#include "update/HallUpdateView.h"

#include "app/Boot.h"
#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/module/store/PurchaseManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "core/utils/ScriptArchiveLoader.h"
#include "engine/Director.h"
#include "engine/ErrorHandler.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"
#include "update/ResList.h"
#include "update/UpdateConfig.h"

namespace rdv {

namespace {

std::string commonText(const char* key) { return jsonText(poker().LangUtil->getText("COMMON", key)).value_or(""); }

UpdateController& controller() {
    if (!updateController()) throw engine::Error("the update controller is made at boot, before any login");
    return *updateController();
}

}  // namespace

HallUpdateView::HallUpdateView()
    : updatingText_(commonText("UPDATING")), unzipText_(commonText("UPDATE_UNZIP")), updatedText_(commonText("UPDATED")) {
    setName("HallUpdateView");
}

HallUpdateView::~HallUpdateView() {
    if (request_) request_->cancel();
}

void HallUpdateView::startUpdate(Callback callback, const std::string& hotfix, const std::string& version) {
    callback_ = std::move(callback);
    hotfix_ = hotfix;
    version_ = version;
    shouldReload_ = false;
    currUpdFileIndex_ = 0;
    numFile_ = 0;
    list_ = nullptr;
    if (request_) request_->cancel();
    request_ = controller().requestFromServer(
        hotfix_ + version_,
        [this](const UpdateController::RequestEvent& event) {
            if (event.name == UpdateController::PROGRESS) return;
            request_.reset();
            if (event.tooLarge) return endList("larger than 4 MiB");
            if (event.name == UpdateController::COMPLETED && event.status == 200) {
                checkVersion(event.body);
            } else {
                logger_.warnf("no resource list for %s (status %d, error %d)", version_, event.status, event.errorCode);
                onUpdateEnd();
            }
        },
        UpdateController::MAX_LIST_BYTES);
}

void HallUpdateView::endList(const char* why) {
    logger_.warnf("resource list refused: %s", why);
    onUpdateEnd();
}

void HallUpdateView::checkVersion(const std::string& listText) {
    // Read and checked before anything is written: a list that does not read, or names a place
    // outside the update folder, leaves the folder exactly as it was.
    Json list = ResList::parse(listText);
    if (!list.is_object()) return endList("not a list");
    if (!ResList::placesStayInside(list)) return endList("a place outside the update folder");
    auto& files = engine::FileUtils::getInstance();
    (void)files.writeStringToFile(listText, UpdateConfig::UpdatePath() + UpdateConfig::UPDATE_LIST_FILE_NAME_TEMP);

    UpdateController& updater = controller();
    long long serverNum = UpdateController::getVersionNum(field<std::string>(list, "ver"), 3);
    long long appNum = UpdateController::getVersionNum(version_, 3);
    long long currentNum = UpdateController::getVersionNum(field<std::string>(updater.getCurFileList(), "ver"), 3);
    // The installed files belong to another app version: the app came anew from the store.
    if (appNum != currentNum) updater.clearUpdDir();
    if (serverNum <= appNum) {
        startHotUpdate(listText);
    } else {
        onUpdateEnd();
    }
}

void HallUpdateView::startHotUpdate(const std::string& listText) {
    UpdateController& updater = controller();
    if (!updater.checkDirOK(UpdateConfig::UpdatePath())) return exitUpdate();

    qz().ui->LoginProgress->show();
    qz().ui->LoginProgress->setPercent(0);
    setStatus(updatingText_);

    const std::string temp = UpdateConfig::UpdatePath() + UpdateConfig::UPDATE_LIST_FILE_NAME_TEMP;
    if (UpdateFunctions::isFileExist(temp)) UpdateFunctions::removeFile(temp);
    (void)engine::FileUtils::getInstance().writeStringToFile(listText, UpdateConfig::Lobby_List_file());
    list_ = ResList::parse(listText);

    if (UpdateController::getVersionNum(field<std::string>(list_, "ver"), 4) <=
        UpdateController::getVersionNum(field<std::string>(updater.getCurFileList(), "ver"), 4)) {
        return onUpdateEnd();  // installed already
    }
    numFile_ = static_cast<int>(ResList::stageOf(list_).size());
    if (numFile_ == 0) {
        updater.setCurFileList(list_);
        return onUpdateEnd();
    }
    currUpdFileIndex_ = 1;
    requestFile();
}

std::string HallUpdateView::downloadPlace() { return UpdateConfig::UpdatePath_RES_TMP() + "download"; }

void HallUpdateView::requestFile() {
    const Json& entry = ResList::stageOf(list_)[currUpdFileIndex_ - 1];
    // Into the update folder's scratch folder first: only a file whose MD5 matches reaches its place.
    UpdateFunctions::checkDirOK(UpdateConfig::UpdatePath_RES_TMP());
    request_ = controller().downloadFromServer(hotfix_ + field<std::string>(entry, "code"), downloadPlace(),
                                               [this](const UpdateController::RequestEvent& event) { onResponse(event); });
}

void HallUpdateView::onResponse(const UpdateController::RequestEvent& event) {
    if (event.name == UpdateController::PROGRESS) {
        // One step per file: the share of the files already stored.
        if (event.dltotal > 0) qz().ui->LoginProgress->setPercent((currUpdFileIndex_ - 1.0) / numFile_ * 100);
        return;
    }
    request_.reset();
    if (event.name == UpdateController::COMPLETED && event.status == 200) {
        updateResource(event.md5);
    } else {
        (void)engine::FileUtils::getInstance().removeFile(downloadPlace());
        logger_.warnf("file %d of %d not fetched (status %d, error %d)", currUpdFileIndex_, numFile_, event.status,
                      event.errorCode);
        onUpdateEnd();
    }
}

void HallUpdateView::updateResource(const std::string& md5) {
    const Json& entry = ResList::stageOf(list_)[currUpdFileIndex_ - 1];
    auto& files = engine::FileUtils::getInstance();
    if (md5 != field<std::string>(entry, "code")) {
        (void)files.removeFile(downloadPlace());
        logger_.warnf("file %d of %d does not match its code, not written", currUpdFileIndex_, numFile_);
        return onUpdateEnd();
    }
    // The list's places were checked to lie inside the update folder when it was read.
    const std::string folder = UpdateConfig::UpdatePath() + field<std::string>(entry, "path");
    UpdateFunctions::checkDirOK(folder);
    auto written = files.renameFile(downloadPlace(), folder + field<std::string>(entry, "name"));
    if (!written) {
        (void)files.removeFile(downloadPlace());
        logger_.warnf("file %d of %d not stored: %s", currUpdFileIndex_, numFile_, written.error);
        return onUpdateEnd();
    }
    if (currUpdFileIndex_ == numFile_) return updateFile();
    ++currUpdFileIndex_;
    setStatus(updatingText_);
    requestFile();
}

void HallUpdateView::updateFile() {
    setStatus(unzipText_);
    controller().setCurFileList(list_);
    for (const auto& entry : ResList::stageOf(list_)) {
        if (field<std::string>(entry, "act") != "load") continue;
        std::string place = ResList::placeOf(entry);
        if (isLoad(place)) ScriptArchiveLoader::instance().loadArchive(UpdateConfig::UpdatePath() + place);
        shouldReload_ = true;
    }
    onUpdateEnd();
}

void HallUpdateView::onUpdateEnd() {
    if (auto label = txtprogress_.lock()) label->setString(updatedText_);
    if (qz().ui->LoginProgress->isVisible()) qz().ui->LoginProgress->setPercent(100);
    exitUpdate();
}

void HallUpdateView::exitUpdate() {
    onNextFrame([this] {
        cleanUpdateUI();
        if (shouldReload_) reloadRes();
        // The callback may start the next pass, which sets a callback of its own.
        auto callback = std::move(callback_);
        callback_ = nullptr;
        if (callback) callback();
    });
}

void HallUpdateView::cleanUpdateUI() {
    qz().ui->LoginProgress->hide();
    poker().safeRemoveNode(txtprogress_);
    txtprogress_.reset();
    setVisible(false);
}

void HallUpdateView::setStatus(const std::string& text) {
    auto label = txtprogress_.lock();
    if (!label) {
        label = engine::Label::create("", "", STATUS_FONT_SIZE);
        label->setName(STATUS_LABEL_NAME);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setTextColor({255, 255, 255, 255});
        // In the login buttons' column, below them: the gateway's answer shows them before the
        // update starts, and a line across them would be unreadable.
        engine::Size win = engine::Director::getInstance()->getWinSize();
        label->setPosition({win.width / 2 + STATUS_RIGHT_OF_CENTRE, win.height / 2 - STATUS_BELOW_CENTRE});
        addChild(label);
        txtprogress_ = label;
    }
    label->setString(text);
}

void HallUpdateView::onNextFrame(std::function<void()> fn) {
    // Network replies are handed over before the timers of their frame run, so a zero delay alone
    // would still act within this frame: the frame count tells the next one.
    const auto frame = engine::Director::getInstance()->getTotalFrames();
    scheduleUpdateWithCallback([this, frame, fn = std::move(fn)](float) {
        if (engine::Director::getInstance()->getTotalFrames() == frame) return;
        unscheduleUpdate();
        fn();
    });
}

void HallUpdateView::reloadRes() {
    const Const& before = *qz().Const;
    const std::string fansURL = before.fansURL;
    const int gid = before.GID;
    // Only the login scene sets these two, and it stays: without them the game-server login and
    // the login form would send the defaults until the next start.
    const std::string channel = before.SERVER_CHANNEL;
    const std::string timeZone = before.timeZone;

    // A C++ build has no loaded script modules to forget: the rebuild itself makes every service anew.
    Boot::rebuildRegistries();

    MyApp::applyLanguage(qz().GameState->getInt(Const::KEY_LANGUAGE, 0));
    if (qz().Native->getPermission() == "0") {
        qz().PlayerManager->initInfo();
    } else {
        qz().Native->openPermission();
    }
    if (!fansURL.empty()) qz().Const->fansURL = fansURL;
    qz().Const->GID = gid;
    qz().Const->SERVER_CHANNEL = channel;
    qz().Const->timeZone = timeZone;
    qz().PurchaseManager->initPayPlugin(PurchaseManager::CHECKOUT);
}

}  // namespace rdv
