/*
 * Checks the key-value store that sits over two backends: ordinary values go into a database file,
 * while the Facebook token and the phone password go to a credential store. The tests cover
 * defaults, reopening, and empty or missing text. They then search the files and the captured log
 * for the secrets, each time with a second check that proves the search can find something.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/bridge/MemoryCredentialStore.h"
#include "app/bridge/SecretServiceCredentialStore.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "engine/UserDefault.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace rdv;

namespace {

// These two texts are distinctive enough that finding one in a file or a log line can only mean
// that it leaked there.
const std::string kToken = "EAAGm0PX4ZCpsBAKZBtokenSECRETvalue";
const std::string kPassword = "hunter2-phone-pass";

// A credential store that refuses everything, so the failure paths (which log) run.
struct RefusingCredentialStore : CredentialStore {
    bool store(std::string_view, std::string_view) override { return false; }
    std::optional<std::string> lookup(std::string_view) override { return std::nullopt; }
    bool erase(std::string_view) override { return false; }
    bool isPersistent() override { return false; }
};

// The order of the members matters: the folder has to exist before the database is opened in it,
// and the state refers to both the database and the credential store. Destruction runs the other
// way round, so the database closes before its folder goes.
struct GameStateTest : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<engine::UserDefault> defaults = std::make_unique<engine::UserDefault>(dir.file("UserDefault.sqlite"));
    MemoryCredentialStore secrets;
    GameState state{*defaults, secrets};

    // Every byte of every file the store left in its folder (the database and its journal).
    std::string allFileBytes() const {
        std::string bytes;
        for (auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), {});
        }
        return bytes;
    }
};

}  // namespace

TEST_F(GameStateTest, AbsentKeysGiveTheCallersDefaultElseZeroFalseOrEmpty) {
    EXPECT_EQ(state.getInt(Const::KEY_LANGUAGE), 0);
    // A caller's default is returned as it is, even a negative one, so -1 can serve to tell "never
    // stored" from a stored 0.
    EXPECT_EQ(state.getInt(Const::KEY_LANGUAGE, -1), -1);
    EXPECT_FALSE(state.getBool(Const::KEY_FIRST_TO_HALL));
    EXPECT_EQ(state.getString(Const::KEY_PURCHAS), "");
    EXPECT_EQ(state.getString(Const::KEY_PURCHAS, "x"), "x");
    EXPECT_EQ(state.getDouble("d"), 0);
    // A credential that is not there reads as empty text too, just like an ordinary key.
    EXPECT_EQ(state.getString(Const::FACKBOOK_TOKEN), "");
}

TEST_F(GameStateTest, PutsSurviveAReopenOfTheStore) {
    state.putInt(Const::SET_MUSIC, 0);
    state.putBool(Const::KEY_FIRST_TO_HALL, true);
    state.putString(Const::KEY_GIFT_VERSION, "v7");
    state.putFloat("f", 1.5f);
    state.putDouble("d", 2.25);
    // The new database object is opened before the assignment destroys the old one. From here on
    // the fixture's state refers to a destroyed object, so only the reopened one may be used.
    defaults = std::make_unique<engine::UserDefault>(dir.file("UserDefault.sqlite"));
    GameState reopened(*defaults, secrets);
    // The default of 50 differs from the stored 0, so a zero here must have come from the file.
    EXPECT_EQ(reopened.getInt(Const::SET_MUSIC, 50), 0);
    EXPECT_TRUE(reopened.getBool(Const::KEY_FIRST_TO_HALL));
    EXPECT_EQ(reopened.getString(Const::KEY_GIFT_VERSION), "v7");
    EXPECT_EQ(reopened.getFloat("f"), 1.5f);
    EXPECT_EQ(reopened.getDouble("d"), 2.25);
}

TEST_F(GameStateTest, PutStringWithoutKeyOrTextLeavesTheEarlierValue) {
    state.putString(Const::OVO_NAME, "Budi");
    // A missing text or a missing key makes the call do nothing; it neither clears the value nor
    // stores an empty one.
    state.putString(Const::OVO_NAME, std::nullopt);
    state.putString(std::nullopt, "stray");
    EXPECT_EQ(state.getString(Const::OVO_NAME), "Budi");
    state.putString(Const::OVO_NAME, "");  // an empty text is a text
    // The stored empty text wins over the caller's default, because the key does exist.
    EXPECT_EQ(state.getString(Const::OVO_NAME, "default"), "");
}

TEST_F(GameStateTest, SecretsGoToTheCredentialStoreAndNeverIntoAFile) {
    state.putString(Const::FACKBOOK_TOKEN, kToken);
    state.putString(Const::PHONE_PASSWORD, kPassword);
    // The e-mail address is an ordinary value and goes into the database, which makes it the
    // control for the byte search below.
    state.putString(Const::GOOGLE_EMAIL, "player@example.com");
    EXPECT_EQ(state.getString(Const::FACKBOOK_TOKEN), kToken);
    EXPECT_EQ(state.getString(Const::PHONE_PASSWORD), kPassword);
    EXPECT_EQ(secrets.lookup(Const::FACKBOOK_TOKEN), kToken);
    // The token is not merely left out of the text found in the file: the database does not have
    // the key at all.
    EXPECT_FALSE(defaults->hasKey(Const::FACKBOOK_TOKEN));
    EXPECT_FALSE(defaults->hasKey(Const::PHONE_PASSWORD));
    std::string bytes = allFileBytes();
    EXPECT_NE(bytes.find("player@example.com"), std::string::npos);  // the check does see the files
    EXPECT_EQ(bytes.find(kToken), std::string::npos);
    EXPECT_EQ(bytes.find(kPassword), std::string::npos);
}

TEST_F(GameStateTest, StoringAnEmptySecretErasesIt) {
    state.putString(Const::FACKBOOK_TOKEN, kToken);
    state.putString(Const::FACKBOOK_TOKEN, "");  // how log-out clears the Facebook token
    EXPECT_FALSE(secrets.lookup(Const::FACKBOOK_TOKEN).has_value());
    // After the erase the caller's default applies again, unlike with an ordinary key, where an
    // empty text is kept and returned.
    EXPECT_EQ(state.getString(Const::FACKBOOK_TOKEN, "none"), "none");
}

TEST_F(GameStateTest, TokenAndPasswordNeverReachTheLogAtAnyDebugLevel) {
    RefusingCredentialStore refusing;
    // Without a session bus the desktop store falls back to memory, and says so in the log. (A
    // test must not write into a real keyring of the machine it runs on.)
    testsupport::ScopedEnv env;
    env.unset("DBUS_SESSION_BUS_ADDRESS").unset("XDG_RUNTIME_DIR");
    SecretServiceCredentialStore desktop;
    // Each level gets a fresh capture, so a line found in it was logged at that level.
    for (int level = 0; level <= 5; ++level) {
        testsupport::LogCapture log;
        settings::DEBUG = level;
        // The three stores cover success, refusal and the fallback of the desktop store, which log
        // along different paths.
        for (CredentialStore* store : std::initializer_list<CredentialStore*>{&secrets, &refusing, &desktop}) {
            GameState s(*defaults, *store);
            s.putString(Const::FACKBOOK_TOKEN, kToken);
            s.putString(Const::PHONE_PASSWORD, kPassword);
            (void)s.getString(Const::FACKBOOK_TOKEN);
            (void)s.getString(Const::PHONE_PASSWORD);
            // The empty text takes the erase path, which the refusing store fails too.
            s.putString(Const::FACKBOOK_TOKEN, "");
        }
        // From level 3 on the refused token has to be logged by its key name. This shows that the
        // failure path ran and that the capture works, without which the search below could pass
        // on an empty log.
        if (level >= 3) {
            EXPECT_TRUE(log.contains("could not keep the credential facebook_token")) << level;
        }
        for (auto& line : log.lines) {
            EXPECT_EQ(line.find(kToken), std::string::npos) << "DEBUG " << level << ": " << line;
            EXPECT_EQ(line.find(kPassword), std::string::npos) << "DEBUG " << level << ": " << line;
        }
    }
}
