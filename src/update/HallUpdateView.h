#pragma once
// The hot update at login: while the player waits on the login screen it fetches the resource list
// made for the installed app version, downloads the listed files one at a time, checks each against
// its MD5 and stores it in the update folder, hands the new script archives to the archive loader
// and, when it handed any, rebuilds the registries so that the new code takes effect. Whatever
// happens, a pass ends by calling its end callback (the automatic login) once, so a failed update
// never blocks the login.
//
// The login scene makes the view hidden, shows it when the gateway gave a hot-update address and
// calls startUpdate.
#include <functional>
#include <memory>
#include <string>

#include "core/util/Json.h"
#include "core/util/Logger.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/net/HttpRequest.h"
#include "update/UpdateController.h"

namespace rdv {

class HallUpdateView : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr float STATUS_FONT_SIZE = 25;
    static constexpr const char* STATUS_LABEL_NAME = "HallUpdateStatus";
    // Where the status line stands: in the login buttons' column right of the centre, under the
    // Facebook button.
    static constexpr float STATUS_RIGHT_OF_CENTRE = 266;
    static constexpr float STATUS_BELOW_CENTRE = 180;

    // Takes its three status texts from the active text table.
    HallUpdateView();
    // A pass still waiting for a reply reports nothing more.
    ~HallUpdateView() override;
    static std::shared_ptr<HallUpdateView> create() { return std::make_shared<HallUpdateView>(); }

    // Starts a pass: the list for `version` from `hotfix` followed by the version text, then each
    // file from `hotfix` followed by its code. `callback` runs once when the pass has ended.
    void startUpdate(Callback callback, const std::string& hotfix, const std::string& version);

    // The steps of a pass.
    // The list compared with the app and the current list; a list for a newer app ends the pass.
    void checkVersion(const std::string& listText);
    // The list installed and its files requested, unless it is installed already.
    void startHotUpdate(const std::string& listText);
    // An event of the current file's request.
    void onResponse(const UpdateController::RequestEvent& event);
    // The current file, downloaded to its scratch place with this MD5, checked and moved to its place.
    void updateResource(const std::string& md5);
    // Every file is in: the list becomes current and its archives for this processor are loaded.
    void updateFile();
    // Ends the pass with the end texts.
    void onUpdateEnd();
    // Ends the pass: on the next frame the display goes, the registries are rebuilt when archives
    // were loaded, and the end callback runs.
    void exitUpdate();
    void cleanUpdateUI();
    // Rebuilds both registries for new code, keeping the store page, the game id, the channel and
    // the time zone of Const across the rebuild; then makes the player's language active again,
    // copies the device facts and starts the store billing plug-in again.
    void reloadRes();
    static bool isLoad(const std::string& pathAndName) { return UpdateController::isLoad(pathAndName); }

    bool shouldReload() const { return shouldReload_; }
    int currUpdFileIndex() const { return currUpdFileIndex_; }
    int numFile() const { return numFile_; }

private:
    // The status label, made when first needed.
    void setStatus(const std::string& text);
    void requestFile();
    // Where the file being fetched is written as it arrives.
    static std::string downloadPlace();
    void endList(const char* why);
    // Runs fn once on the frame after this one, on the view's own timers.
    void onNextFrame(std::function<void()> fn);

    Callback callback_;
    std::string hotfix_;
    std::string version_;
    int currUpdFileIndex_ = 0;
    int numFile_ = 0;
    bool shouldReload_ = false;
    Json list_;  // the pass's list
    std::weak_ptr<engine::Label> txtprogress_;
    engine::HttpRequestPtr request_;
    std::string updatingText_, unzipText_, updatedText_;
    Logger logger_{"HallUpdateView"};
};

}  // namespace rdv
