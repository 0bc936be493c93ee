#pragma once
// The desktop bridge: fixed answers that let the phone screens run without a phone. Operations
// that wait for the phone (Facebook sign-in, picture picking, store purchases, push tokens) never
// call back here, and nothing is sent to analytics. Apple's store is the one phone service reached
// by platform: run as "ios", its operations go to the iOS side's class "OCBridge", which no desktop
// answers (a test's bridge does).
#include "app/bridge/NativeBridge.h"

namespace rdv {

class BridgeAdapter : public NativeBridge {
public:
    BridgeAdapter() = default;

    // The desktop has none of the phone's classes.
    StaticCall callStaticMethod(const std::string&, const std::string&, const std::vector<StaticArg>&,
                                const std::string&) override {
        return {StaticCall::NO_SUCH_CLASS, nullptr};
    }
    StaticCall callObjcStaticMethod(const std::string&, const std::string&, const ObjcArgs&) override {
        return {StaticCall::NO_SUCH_CLASS, nullptr};
    }

    Json getInitThings() override { return ""; }
    std::string getGameVersion() override { return ""; }
    // A stable id of this machine for this app, never the machine's own id.
    std::string getDeviceUuid() override;
    std::string getAndroidId() override { return ""; }
    std::string getGoogleAdvertisingId() override { return ""; }
    std::string getGPReferrer() override { return ""; }
    void clearGPReferrer() override {}
    std::string getCurrentTimeZone() override { return "+0"; }
    std::optional<std::string> getLanguage() override { return std::nullopt; }
    std::string getNetworkState() override { return "1"; }
    std::string getScreenState() override { return "1"; }
    // Cut at a character so that it, with "..." after it, fits the width at that size in the
    // default font; a text that fits, or a width or size of 0 or less, comes back as it is.
    std::string getFixedWidthText(const std::string& font, int size, const std::string& text, int width) override;
    std::string encodeURI(const std::string& text) override { return text; }

    std::string getPermission() override { return "0"; }
    void openPermission() override {}
    std::string getReadSdPermission() override { return "0"; }
    void openReadSdPermission() override {}

    void facebookLogin(FacebookCallback) override {}
    void facebookLogout() override {}
    void googleLogin(TextCallback) override {}
    void gcm(TextCallback) override {}
    std::optional<std::string> getNotifyId() override { return std::nullopt; }

    void umengReport(const std::string&) override {}
    void umengError(const std::string&) override {}
    void AFTrackEvent(const std::string&, const std::string&) override {}

    static constexpr const char* OBJC_BRIDGE_CLASS = "OCBridge";
    void iosPay(const std::string& productId, PayCallback callback) override;
    void registerPayDelegate(PayCallback callback) override;
    void verifyIosPay() override;
    void finishPay(const std::string& productId, const std::string& receipt) override;
    void setIosPayEnv(const std::string&) override {}
    void paySDK(const Json&, const Json&) override {}

    void socialShare(const std::string&, const std::string&) override {}
    void setClipData(const std::string&) override {}
    std::string getClipData() override { return "1"; }
    void openURL(const std::string&, const std::string&, const std::string&) override {}
    void openRate(const std::vector<std::string>&) override {}

    std::string pickImage(PickCallback) override { return ""; }
    void pickupPic(PickCallback) override {}

    void showRewardVideoAd(ResultCallback) override {}
    void getFacebooAdState(ResultCallback) override {}
    void unzip(DoneCallback) override {}
    void exit() override {}
    // Not a desktop operation: restarting is left to whoever started the program.
    void restartApplication() override {}

private:
    // Calls the iOS class when running as iOS; a failure is logged (no argument is: a receipt is
    // a secret of the player's).
    void callApple(const char* method, const ObjcArgs& args);

    std::string deviceUuid_;
};

}  // namespace rdv
