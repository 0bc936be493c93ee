#pragma once
// The player's own corner on the headless harness: the lobby fixture with the peer's upload
// endpoint and profile and feedback commands, the upload key both sides share, and the tips shown.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/hall/LobbyFixture.h"
#include "app/manager/TopTipManager.h"
#include "app/popup/PopupKit.h"
#include "core/util/CoreHelpers.h"
#include "testpeer/http/ProfileCommands.h"
#include "testpeer/http/UploadPeer.h"
#include "app/pokerUI/WidgetKit.h"

namespace cornertest {

constexpr const char* KEY = "Test-Key-11";

class CornerFixture : public hallttest::LobbyFixture {
protected:
    CornerFixture() {
        rdv::settings::UPLOAD_KEY = KEY;
        player().setUploadUrl(upload.uploadUrl());
        player().setToken("login-token-1001");
        player().setImgUrl(peer.baseUrl() + testpeer::HttpPeer::IMAGE_PATH);
        const long long now = static_cast<long long>(std::floor(rdv::CoreHelpers::getTime()));
        // The endpoint's clock is the app's manual one at the start of the test.
        upload.setClock([now] { return now; });
        clearTips();
    }
    ~CornerFixture() override {
        rdv::settings::UPLOAD_KEY = keptKey;
        rdv::settings::PLATFORM = keptPlatform;
    }

    // A file of `bytes` bytes in the test's home folder, as a picker hands it over.
    std::string pictureFile(const std::string& name, std::size_t bytes) {
        const std::string path = headless().home().file(name);
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'j');
        return path;
    }
    // The texts of the tips shown since the last clearTips, in order: the one on show (unless it
    // was on show already then) and those waiting.
    std::vector<std::string> tips() const {
        std::vector<std::string> texts;
        const auto& manager = *rdv::qz().TopTipManager;
        if (manager.current() && manager.current()->text != playingAtClear_) texts.push_back(manager.current()->text);
        for (const auto& tip : manager.getQueue()) texts.push_back(tip.text);
        return texts;
    }
    void clearTips() {
        auto& manager = *rdv::qz().TopTipManager;
        manager.clearTips();
        playingAtClear_ = manager.current() ? manager.current()->text : "";
    }
    static std::string text(const char* section, const char* key) { return rdv::PopupKit::text(section, key); }
    bool spinnerShown() const { return rdv::qz().ui->Loading->isVisible(); }
    bool uploaded(std::size_t count) {
        return waitUntil([&] { return upload.uploads().size() >= count; });
    }

    testpeer::UploadPeer upload{peer, KEY};
    testpeer::ProfileCommands corner{peer};
    std::string playingAtClear_;
    std::string keptKey = rdv::settings::UPLOAD_KEY;
    std::string keptPlatform = rdv::settings::PLATFORM;
};

}  // namespace cornertest
