#pragma once
// A native bridge whose answers a test sets, standing in for a phone's bridge, and which records
// what the app asked of it. The answers and the records live in a Script shared by every bridge
// made from it, so that a rebuilt registry's new bridge answers the same and writes to the same
// records.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bridge/BridgeAdapter.h"

namespace testsupport {

struct BridgeScript {
    // Answers.
    std::optional<std::string> language;
    std::string screenState = "1";
    std::string permission = "0";
    std::string gameVersion;
    rdv::Json initThings = "";
    std::string timeZone = "+0";
    // What the native layer makes of a text fitted to a width; the text itself when unset.
    std::optional<std::string> fixedWidthText;
    std::string readSdPermission = "0";
    std::string deviceUuid = "device-uuid-1";
    // The pickers keep the app's callback until the test answers it (pickAnswer).
    rdv::NativeBridge::PickCallback imagePick, photoPick;
    // Records.
    int languageAsks = 0;
    int facebookLogouts = 0;
    int permissionRequests = 0;
    int readSdRequests = 0;
    int imagePicks = 0, photoPicks = 0;
    std::vector<std::vector<std::string>> rates;
    std::vector<std::string> umengErrors;
    std::vector<std::string> umengReports;
    // Each fitting asked for: font, size, text and width.
    struct FixedWidthAsk {
        std::string font;
        int size;
        std::string text;
        int width;
    };
    std::vector<FixedWidthAsk> fixedWidthAsks;
    // Every text put on the clipboard, in order.
    std::vector<std::string> clipboard;
};

class ScriptedBridge : public rdv::BridgeAdapter {
public:
    explicit ScriptedBridge(std::shared_ptr<BridgeScript> script) : script_(std::move(script)) {}

    std::optional<std::string> getLanguage() override {
        ++script_->languageAsks;
        return script_->language;
    }
    std::string getScreenState() override { return script_->screenState; }
    std::string getPermission() override { return script_->permission; }
    void openPermission() override { ++script_->permissionRequests; }
    std::string getGameVersion() override { return script_->gameVersion; }
    rdv::Json getInitThings() override { return script_->initThings; }
    std::string getCurrentTimeZone() override { return script_->timeZone; }
    void facebookLogout() override { ++script_->facebookLogouts; }
    std::string getReadSdPermission() override { return script_->readSdPermission; }
    void openReadSdPermission() override { ++script_->readSdRequests; }
    std::string getDeviceUuid() override { return script_->deviceUuid; }
    std::string pickImage(PickCallback callback) override {
        ++script_->imagePicks;
        script_->imagePick = std::move(callback);
        return "";
    }
    void pickupPic(PickCallback callback) override {
        ++script_->photoPicks;
        script_->photoPick = std::move(callback);
    }
    void openRate(const std::vector<std::string>& texts) override { script_->rates.push_back(texts); }
    void umengError(const std::string& text) override { script_->umengErrors.push_back(text); }
    void umengReport(const std::string& eventName) override { script_->umengReports.push_back(eventName); }
    void setClipData(const std::string& text) override { script_->clipboard.push_back(text); }
    std::string getFixedWidthText(const std::string& font, int size, const std::string& text, int width) override {
        script_->fixedWidthAsks.push_back({font, size, text, width});
        return script_->fixedWidthText.value_or(text);
    }

private:
    std::shared_ptr<BridgeScript> script_;
};

}  // namespace testsupport
