/*
 * Pins down how the desktop bridge behaves where a phone would do the work: device queries get
 * fixed answers, operations with a callback stay silent, and text cutting and the device id are
 * really computed. Each test makes its own adapter; the text measurer, however, is set on the
 * Label class and so is shared by all labels.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <memory>

#include "app/bridge/BridgeAdapter.h"
#include "engine/Label.h"

using namespace rdv;

TEST(BridgeAdapter, AnswersTheDesktopsFixedValues) {
    BridgeAdapter native;
    // The adapter is called while the table is being built, and the loop then only compares; the
    // operation's name tells which row failed. Text given to encodeURI comes back unchanged, with
    // its space and slash unescaped.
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
        {"encodeURI", native.encodeURI("a b/c"), "a b/c"},
        {"pickImage", native.pickImage(nullptr), ""},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want) << c.operation;
    EXPECT_EQ(native.getInitThings(), "");
    // For these two "no answer" is an absent value, which callers can tell apart from the empty
    // string above.
    EXPECT_FALSE(native.getLanguage().has_value());
    EXPECT_FALSE(native.getNotifyId().has_value());
}

// A name or a chat line is cut to the width it is laid out for; the estimating measurer gives each
// character half the font size, 10 pixels at size 20.
TEST(BridgeAdapter, FitsATextIntoAWidthByCuttingItAtACharacterWithDots) {
    engine::Label::setTextMeasurer(std::make_shared<engine::EstimatingTextMeasurer>());
    BridgeAdapter native;
    // At size 20 a character is 10 pixels wide, so "a long name" needs 110. With 109 it has to be
    // cut: the dots take 30, the remaining 79 hold seven characters, and the space after "long" is
    // kept. A width of 20 is too small even for the dots, which are returned all the same.
    struct Case {
        const char* text;
        int size, width;
        const char* want;
    } cases[] = {
        {"a long name", 20, 110, "a long name"},     // just fits
        {"a long name", 20, 109, "a long ..."},      // seven characters and the dots
        {"नमस्ते दोस्तों", 20, 60, "नमस..."},            // cut between code points, never inside one
        {"abc", 20, 20, "..."},                      // not even one character fits
        {"a long name", 20, 0, "a long name"},       // no width: left alone
        {"a long name", 0, 50, "a long name"},
        {"", 20, 50, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(native.getFixedWidthText("", c.size, c.text, c.width), c.want) << c.text;
}

TEST(BridgeAdapter, PhoneOperationsNeverCallBack) {
    BridgeAdapter native;
    int calls = 0;
    // Taking any number of arguments of any type lets one counter fit all the different callback
    // signatures.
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
    native.finishPay("chips_1", "receipt-1");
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
    // The cast is needed because isxdigit has undefined behaviour for negative values, which a
    // plain char can have.
    for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << id;
    EXPECT_EQ(native.getDeviceUuid(), id);
    EXPECT_EQ(BridgeAdapter().getDeviceUuid(), id);  // the same from one start to the next
    std::ifstream machine("/etc/machine-id");
    std::string machineId;
    // Where the file is missing or empty the comparison is skipped. getline drops the line break,
    // without which the two texts would differ even if the ids were equal.
    if (machine && std::getline(machine, machineId)) {
        EXPECT_NE(id, machineId);
    }
}
