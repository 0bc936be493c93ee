// The program's settings file: what a file must hold, how a run's file lays over the shipped one,
// and that the shipped one holds every setting.
#include "core/SettingsFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/GlobalSettings.h"
#include "support/TempDir.h"

using rdv::SettingsFile;
namespace settings = rdv::settings;

namespace {

// Puts the four settings back after a case.
struct KeptSettings {
    // The initialisers take the copies when the object is built, so it has to be declared before a
    // case changes or loads a setting.
    int debug = settings::DEBUG;
    std::string live = settings::LIVE_GATEWAY, test = settings::TEST_GATEWAY, suffix = settings::LOGIN_SIGN_SUFFIX,
                uploadKey = settings::UPLOAD_KEY;
    // Runs as well when an ASSERT leaves the case early, so later cases in the same process find
    // the former values.
    ~KeptSettings() {
        settings::DEBUG = debug;
        settings::LIVE_GATEWAY = live;
        settings::TEST_GATEWAY = test;
        settings::LOGIN_SIGN_SUFFIX = suffix;
        settings::UPLOAD_KEY = uploadKey;
    }
};

// The stream is a temporary: it is flushed and closed at the end of the statement, before the path
// is handed on. A file of the same name is overwritten, which lets a loop reuse one name.
std::string write(const testsupport::TempDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir.file(name)) << text;
    return dir.file(name);
}

}  // namespace

TEST(SettingsFile, RefusesAFileThatIsMissingNotAnObjectOrHoldsAWrongValue) {
    struct Case {
        const char* text;  // null: no file at all
        const char* why;
    };
    // Each row gives a file's text and a part of the message it must cause. "abc def" has the
    // right 7 characters and so gets past the length check to fail on its space; likewise
    // "01234\t67890" counts 5 + 1 + 5 = 11 and fails on the tab. The last row shows that key names
    // are case-sensitive.
    const Case cases[] = {
        {nullptr, "cannot be read"},
        {"{\"DEBUG\": 1", "is not JSON"},
        {"[1, 2]", "holds a list"},
        {"{\"DEBUG\": \"1\"}", "\"DEBUG\" must be a whole number"},
        {"{\"DEBUG\": 1.5}", "\"DEBUG\" must be a whole number"},
        {"{\"DEBUG\": -1}", "\"DEBUG\" must be from 0"},
        {"{\"liveGateway\": 5}", "\"liveGateway\" must be a text"},
        {"{\"testGateway\": \"gateway.example/\"}", "\"testGateway\" must be a whole address"},
        {"{\"loginSignSuffix\": \"abc\"}", "\"loginSignSuffix\" must be 7 characters"},
        {"{\"loginSignSuffix\": \"abc def\"}", "\"loginSignSuffix\" must be printable"},
        {"{\"uploadKey\": \"0123456789\"}", "\"uploadKey\" must be 11 characters"},
        {"{\"uploadKey\": \"01234\\t67890\"}", "\"uploadKey\" must be printable"},
        {"{\"uploadKey\": 12345678901}", "\"uploadKey\" must be a text"},
        {"{\"debug\": 1}", "\"debug\" is not a setting"},
    };
    testsupport::TempDir dir;
    KeptSettings kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string path = c.text ? write(dir, "bad.json", c.text) : dir.file("missing.json");
        // No row holds a 3, so a value applied from a refused file would show. It is set in each
        // round, so one round's failure does not carry over to the next.
        settings::DEBUG = 3;
        auto loaded = SettingsFile::load({path});
        EXPECT_FALSE(loaded);
        // Several files can be loaded in one call, so the message has to name the one at fault.
        EXPECT_NE(loaded.error.find(path), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find(c.why), std::string::npos) << loaded.error;
        EXPECT_EQ(settings::DEBUG, 3) << "nothing applied";
    }
}

TEST(SettingsFile, ARunsFileLaysItsKeysOverTheShippedOnes) {
    testsupport::TempDir dir;
    KeptSettings kept;
    std::string shipped = write(dir, "settings.json",
                                R"({"DEBUG": 0, "liveGateway": "https://live.example/", "testGateway": "http://test.example/",
                                    "loginSignSuffix": "Abc#123", "uploadKey": "Upl0ad-Key!"})");
    std::string run = write(dir, "run.json", R"({"DEBUG": 6, "liveGateway": "http://127.0.0.1:4000/"})");
    // The order of the paths is the order of precedence: DEBUG goes from 0 to 6 and the live
    // gateway is replaced, while the three keys that the run's file lacks keep their shipped
    // values.
    auto loaded = SettingsFile::load({shipped, run});
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(settings::DEBUG, 6);
    EXPECT_EQ(settings::LIVE_GATEWAY, "http://127.0.0.1:4000/");
    EXPECT_EQ(settings::TEST_GATEWAY, "http://test.example/");
    EXPECT_EQ(settings::LOGIN_SIGN_SUFFIX, "Abc#123");
    EXPECT_EQ(settings::UPLOAD_KEY, "Upl0ad-Key!");

    // A bad later file leaves what was there.
    std::string bad = write(dir, "bad.json", R"({"DEBUG": 2, "liveGateway": "nowhere"})");
    // The first file is good and a DEBUG of 2 is allowed, but the address is not. All files are
    // checked before a setting is applied, so DEBUG stays 6 and becomes neither 0 nor 2.
    EXPECT_FALSE(SettingsFile::load({shipped, bad}));
    EXPECT_EQ(settings::DEBUG, 6);
}

TEST(SettingsFile, TheShippedFileHoldsEverySettingForARelease) {
    // Looks at the file's own content and not at the settings, where an absent key would just
    // leave the earlier value in place and go unnoticed.
    auto shipped = SettingsFile::read(std::string(REDOREV_RES_DIR) + "/" + SettingsFile::FILE_NAME);
    ASSERT_TRUE(shipped) << shipped.error;
    for (const char* key : {"DEBUG", "liveGateway", "testGateway", "loginSignSuffix", "uploadKey"})
        EXPECT_TRUE(shipped.value.contains(key)) << key;
    EXPECT_EQ(shipped.value["DEBUG"], 0);
    // rfind from position 0 can match only at the start, so a result of 0 means that the address
    // begins with the prefix.
    EXPECT_EQ(shipped.value["liveGateway"].get<std::string>().rfind("https://", 0), 0u) << "the live gateway is HTTPS";
}
