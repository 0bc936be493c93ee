#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>

#include "app/bridge/BridgeAdapter.h"

using namespace rdv;

TEST(BridgeAdapter, AnswersTheDesktopsFixedValues) {
    BridgeAdapter native;
    struct Case {
        const char* operation;
        std::string got, want;
    } cases[] = {
        {"getPermission", native.getPermission(), "0"},
        {"getReadSdPermission", native.getReadSdPermission(), "0"},
        {"getNetworkState", native.getNetworkState(), "1"},
        {"getScreenState", native.getScreenState(), "1"},
        {"getCurrentTimeZone", native.getCurrentTimeZone(), "+0"},
        {"getClipData", native.getClipData(), "1"},
        {"getGameVersion", native.getGameVersion(), ""},
        {"getAndroidId", native.getAndroidId(), ""},
        {"getGoogleAdvertisingId", native.getGoogleAdvertisingId(), ""},
        {"getGPReferrer", native.getGPReferrer(), ""},
        {"getFixedWidthText", native.getFixedWidthText("", 24, "a long name", 10), "a long name"},
        {"encodeURI", native.encodeURI("a b/c"), "a b/c"},
        {"pickImage", native.pickImage(nullptr), ""},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want) << c.operation;
    EXPECT_EQ(native.getInitThings(), "");
    EXPECT_FALSE(native.getLanguage().has_value());
    EXPECT_FALSE(native.getNotifyId().has_value());
}

TEST(BridgeAdapter, PhoneOperationsNeverCallBack) {
    BridgeAdapter native;
    int calls = 0;
    auto count = [&](auto&&...) { ++calls; };
    native.facebookLogin(count);
    native.googleLogin(count);
    native.gcm(count);
    native.pickImage(count);
    native.pickupPic(count);
    native.iosPay("chips_1", count);
    native.registerPayDelegate(count);
    native.showRewardVideoAd(count);
    native.getFacebooAdState(count);
    native.unzip([&] { ++calls; });
    // And the ones without an answer simply return.
    native.facebookLogout();
    native.openPermission();
    native.umengReport("KUmengLoginOk");
    native.umengError("boom");
    native.AFTrackEvent("af_purchase", "1.99");
    native.verifyIosPay();
    native.finishPay();
    native.setIosPayEnv("RELEASE");
    native.socialShare("t", "m");
    native.setClipData("123");
    native.openURL("http://example.invalid", "1", "");
    native.openRate({"a", "b", "c", "d"});
    native.exit();
    EXPECT_EQ(calls, 0);
}

TEST(BridgeAdapter, DeviceIdIsStableHexAndNotTheMachinesOwnId) {
    BridgeAdapter native;
    std::string id = native.getDeviceUuid();
    ASSERT_EQ(id.size(), 32u);
    for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << id;
    EXPECT_EQ(native.getDeviceUuid(), id);
    EXPECT_EQ(BridgeAdapter().getDeviceUuid(), id);  // the same from one start to the next
    std::ifstream machine("/etc/machine-id");
    std::string machineId;
    if (machine && std::getline(machine, machineId)) {
        EXPECT_NE(id, machineId);
    }
}
