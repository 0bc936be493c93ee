#pragma once
// The scripted native bridge with what the login asks of a phone: the Facebook sign-in and the
// Google account, which never answer on a desktop, the network state and the device facts that go
// into the login form. Unset answers behave as the desktop does: the platform never calls back.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ScriptedBridge.h"

namespace testsupport {

struct LoginBridgeScript {
    // The sign-in's answer: a token, "canceled", "failed", "" or no value. Unset: no call back.
    std::optional<std::optional<std::string>> facebookAnswer;
    // The Google account; unset: no call back.
    std::optional<std::string> googleAnswer;
    std::string networkState = "1";
    std::string deviceUuid = "device-0001";
    std::string referrer, advertisingId, androidId;
    // Records.
    int facebookLogins = 0;
    int googleLogins = 0;
    std::vector<std::string> payEnvs;
};

class LoginBridge : public ScriptedBridge {
public:
    LoginBridge(std::shared_ptr<BridgeScript> script, std::shared_ptr<LoginBridgeScript> login)
        : ScriptedBridge(std::move(script)), login_(std::move(login)) {}

    void facebookLogin(FacebookCallback callback) override {
        ++login_->facebookLogins;
        if (login_->facebookAnswer) callback(*login_->facebookAnswer);
    }
    void googleLogin(TextCallback callback) override {
        ++login_->googleLogins;
        if (login_->googleAnswer) callback(*login_->googleAnswer);
    }
    std::string getNetworkState() override { return login_->networkState; }
    std::string getDeviceUuid() override { return login_->deviceUuid; }
    std::string getGPReferrer() override { return login_->referrer; }
    std::string getGoogleAdvertisingId() override { return login_->advertisingId; }
    std::string getAndroidId() override { return login_->androidId; }
    void setIosPayEnv(const std::string& mode) override { login_->payEnvs.push_back(mode); }

private:
    std::shared_ptr<LoginBridgeScript> login_;
};

}  // namespace testsupport
