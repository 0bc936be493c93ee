// The login form and its signature, and the store-version comparison of the start scene.
#include <gtest/gtest.h>

#include <string>

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/module/login/LoginPanelManager.h"
#include "app/scenes/LoginScene.h"
#include "core/GlobalSettings.h"
#include "engine/Md5.h"
#include "support/BootedApp.h"
#include "support/LoginBridge.h"
#include "testpeer/http/LoginPeer.h"

using namespace rdv;

// Each form is checked three ways: the text to sign against a literal written out by hand, the
// signature against the MD5 of that literal, and the signature against the login peer's own
// calculation. Because the literal does not come from either implementation, a mistake that both
// shared would still show.
TEST(LoginPanelManager, SignsEveryFieldButSigByNameInByteOrderThenTheSuffix) {
    struct Case {
        const char* what;
        Json form;
        const char* suffix;
        // Every pair is written as name=value&, so the last pair keeps its "&" and the suffix
        // follows it directly. Numbers appear bare: gid 2004 gives "gid=2004&", without quotes.
        std::string signedText;
    };
    const Case cases[] = {
        {"the smallest form", {{"gid", 2004}, {"lid", 2}}, "Ab3$xy7", "gid=2004&lid=2&Ab3$xy7"},
        {"names sorted whatever order they were added in",
         {{"version", "1.0.2"}, {"lid", 2}, {"gid", 2004}, {"ads", "r"}, {"access_token", "t"}},
         "Ab3$xy7",
         "access_token=t&ads=r&gid=2004&lid=2&version=1.0.2&Ab3$xy7"},
        // "_" (0x5F) sorts before "h" (0x68), and capitals before small letters.
        {"byte order, not dictionary order",
         {{"machine_type", "m"}, {"mac_address", "a"}, {"os", "x"}, {"Zeta", "z"}},
         "Ab3$xy7",
         "Zeta=z&mac_address=a&machine_type=m&os=x&Ab3$xy7"},
        {"an empty value keeps its name and both marks", {{"mac_address", ""}, {"gid", 2004}}, "Ab3$xy7",
         "gid=2004&mac_address=&Ab3$xy7"},
        {"an old signature is not signed again", {{"lid", 1}, {"sig", "0123"}}, "Ab3$xy7", "lid=1&Ab3$xy7"},
        {"the suffix is the setting's", {{"lid", 1}}, "zzzzzzz", "lid=1&zzzzzzz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoginPanelManager::signedText(c.form, c.suffix), c.signedText);
        const std::string sig = LoginPanelManager::signature(c.form, c.suffix);
        EXPECT_EQ(sig, engine::Md5::fromText(c.signedText));
        // The peer's own check agrees.
        std::map<std::string, std::string> fields;
        // The peer signs plain text fields, so the JSON values are turned into text first. A
        // string is taken with get, since dump() would put quotes around it; a number goes through
        // dump(), 2004 becoming "2004". The old `sig` is left out here, just as signedText leaves
        // it out.
        for (const auto& [name, value] : c.form.items())
            if (name != "sig") fields[name] = value.is_string() ? value.get<std::string>() : value.dump();
        EXPECT_EQ(testpeer::LoginPeer::signatureOf(fields, c.suffix), sig);
    }
    // The two suffixes differ only in their last character, so this fails if the suffix were
    // dropped or cut short before hashing.
    EXPECT_NE(LoginPanelManager::signature({{"lid", 1}}, "aaaaaaa"), LoginPanelManager::signature({{"lid", 1}}, "aaaaaab"));
}

TEST(LoginScene, AStoreVersionIsNewerByItsNumbersNotByItsText) {
    struct Case {
        const char* store;
        const char* installed;
        bool newer;
    };
    // Parts are compared as numbers from the left, and the first difference decides: "2.0" beats
    // "1.9.9" at 2 against 1. When one version runs out with all parts equal, the longer one is
    // newer, so a missing part is not the same as 0. An empty store version is never newer than
    // the installed "1.0.2".
    const Case cases[] = {
        {"1.0.3", "1.0.2", true},   {"1.0.2", "1.0.2", false},  {"1.0.1", "1.0.2", false},
        {"1.0.10", "1.0.9", true},  // by text "1.0.10" < "1.0.9"
        {"1.0.9", "1.0.10", false},  // by text the installed 1.0.10 would look older
        {"2.0", "1.9.9", true},     {"1.1", "1.1.0", false},    {"1.1.0.1", "1.1", true},
        {"10.0.0", "9.9.9", true},  {"", "1.0.2", false},
        // A version that begins the other is the older one, as the hot update's lists count.
        {"1.1.0", "1.1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.store) + " over " + c.installed);
        EXPECT_EQ(LoginScene::isNewerVersion(c.store, c.installed), c.newer);
    }
}

TEST(LoginPanelManager, TheFormCarriesTheDeviceFactsAndOnlyTheTokensAndIdsThereAre) {
    testsupport::BootedApp shell("linux", false);
    auto login = std::make_shared<testsupport::LoginBridgeScript>();
    // This shared_ptr shares no ownership: built from an empty pointer, it refers to the shell's
    // bridge and never deletes it. The shell therefore has to outlive every use of `script`.
    std::shared_ptr<testsupport::BridgeScript> script(std::shared_ptr<testsupport::BridgeScript>(), &shell.bridge());
    // The factory is set before boot(), so the app starts with this bridge. The lambda holds its
    // own reference to `login`, while the test keeps another to change the answers later.
    Qz::nativeBridgeFactory = [script, login] { return std::make_unique<testsupport::LoginBridge>(script, login); };
    shell.boot();

    Json guest = LoginPanelManager::loginForm(std::nullopt, 2, "");
    EXPECT_FALSE(guest.contains("access_token")) << "a guest without a Google account sends no token";
    EXPECT_EQ(guest["imei"], "device-0001");
    EXPECT_EQ(guest["lid"], 2);
    EXPECT_EQ(guest["pid"], 1);
    EXPECT_EQ(guest["gid"], 2004);
    EXPECT_EQ(guest["typeLang"], 0);
    for (const char* absent : {"ads", "gaid", "android_id", "sig"}) EXPECT_FALSE(guest.contains(absent)) << absent;

    // The script is changed after boot and the next loginForm call already carries the new values,
    // so the device facts are read for each form and not once at the start.
    login->referrer = "utm_source=ad";
    login->advertisingId = "gaid-1";
    login->androidId = "aid-1";
    qz().GameState->putInt(Const::KEY_LANGUAGE, 2);
    Json fb = LoginPanelManager::loginForm("fb-token", 1, "");
    EXPECT_EQ(fb["access_token"], "fb-token");
    EXPECT_EQ(fb["ads"], "utm_source=ad");
    EXPECT_EQ(fb["gaid"], "gaid-1");
    EXPECT_EQ(fb["android_id"], "aid-1");
    EXPECT_EQ(fb["typeLang"], 2);
    // Without a token, a non-empty third argument takes its place as access_token; the guest form
    // above passed "" and got no such field.
    EXPECT_EQ(LoginPanelManager::loginForm(std::nullopt, 2, "p@example.com")["access_token"], "p@example.com");

    // Debug builds send the tester's stored device id, and the device's own when none is stored.
    settings::DEBUG = 1;
    qz().GameState->putString(Const::KEY_TEST_IMEI, "imei-42");
    EXPECT_EQ(LoginPanelManager::loginForm(std::nullopt, 2, "")["imei"], "imei-42");
    // An empty stored text counts as no stored id, so the form falls back to the device's own.
    qz().GameState->putString(Const::KEY_TEST_IMEI, "");
    EXPECT_EQ(LoginPanelManager::loginForm(std::nullopt, 2, "")["imei"], "device-0001");
}
