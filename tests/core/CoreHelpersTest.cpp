/*
 * Exercises the CoreHelpers functions: splitting and encoding text, making and removing folders,
 * formatting numbers and times, copying JSON, and handling nodes and scenes. The text and number
 * helpers are mostly driven by tables of inputs and expected results. The folder tests work inside
 * temporary folders, and the tests that need a scene, nodes or a screen size build a HeadlessApp
 * first. Two tests change state shared by the whole process, the working directory and the
 * AppHooks functions, and put it back before they end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/AppHooks.h"
#include "core/util/CoreHelpers.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"

using namespace rdv;
namespace fs = std::filesystem;

TEST(CoreHelpers, SplitKeepsEmptyPiecesAndTheRestAfterTheLastSeparator) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    // Two separators give three pieces even when nothing follows the last one: "a--b--" ends in an
    // empty piece. The empty text gives one empty piece, not an empty list.
    const Case cases[] = {
        {"a::b", ":", {"a", "", "b"}},
        {"abc", ":", {"abc"}},
        {"a:", ":", {"a", ""}},
        {":a", ":", {"", "a"}},
        {"", ":", {""}},
        {"10.0.0.1:9000", ":", {"10.0.0.1", "9000"}},
        {"1.0.2", ".", {"1", "0", "2"}},
        {"a--b--", "--", {"a", "b", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(CoreHelpers::Split(c.text, c.separator), c.pieces) << c.text;
}

TEST(CoreHelpers, EncodeUriKeepsLettersDigitsPointsAndHyphensAndTurnsSpacesIntoPlus) {
    // A literal plus has to become %2B, because a bare plus in the result stands for a space. The
    // underscore is escaped as well.
    const std::pair<std::string, std::string> cases[] = {
        {"a b", "a+b"},
        {"a_b", "a%5Fb"},
        {"a+b", "a%2Bb"},
        {"Az09.-", "Az09.-"},
        {"tok en/=", "tok+en%2F%3D"},
        {"é", "%C3%A9"},  // each byte of the character on its own
        {"", ""},
        {"~*'()", "%7E%2A%27%28%29"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CoreHelpers::encodeURI(in), out) << in;
}

TEST(CoreHelpers, ToBase64UsesTheStandardAlphabetWithPadding) {
    // One, two and three input bytes cover two, one and no padding signs. The bytes fb ff bf split
    // into the six-bit values 62, 63, 62, 63, which exercises both alphabet signs that are neither
    // letters nor digits.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CoreHelpers::ToBase64(in), out);
}

TEST(CoreHelpers, MkdirNormalisesThePathAndMakesEachMissingFolder) {
    testsupport::TempDir dir;
    const std::string root = dir.path();
    // An absolute path with an empty part and a "." part.
    EXPECT_TRUE(CoreHelpers::mkdir(root + "/x//y/./z"));
    EXPECT_TRUE(fs::is_directory(root + "/x/y/z"));
    // ".." drops the part before it; blank parts are dropped too.
    EXPECT_TRUE(CoreHelpers::mkdir(root + "/p/q/../r/ /s"));
    EXPECT_TRUE(fs::is_directory(root + "/p/r/s"));
    // The dropped folder must not be left behind, so the path has to be reduced to p/r/s before
    // any folder is made.
    EXPECT_FALSE(fs::exists(root + "/p/q"));
    // An existing folder is fine.
    EXPECT_TRUE(CoreHelpers::mkdir(root + "/x/y"));
}

TEST(CoreHelpers, MkdirRefusesADotDotWithNothingBeforeItAndMakesNothing) {
    testsupport::TempDir dir;
    // The path under test is relative, so the process moves into the temporary folder for the call
    // and must move back for the tests that follow.
    std::string cwd = fs::current_path().string();
    fs::current_path(dir.path());
    // The first ".." uses up "a" and the second has nothing left to drop. Since not even "a" may
    // appear, the whole path has to be checked before the first folder is made.
    EXPECT_FALSE(CoreHelpers::mkdir("a/../../b"));
    EXPECT_FALSE(fs::exists(dir.path() + "/a"));
    EXPECT_FALSE(fs::exists(dir.path() + "/b"));
    fs::current_path(cwd);
}

TEST(CoreHelpers, MkdirAnswersFalseWhenALevelCannotBeMade) {
    testsupport::TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before mkdir runs into it.
    std::ofstream(dir.file("file")) << "x";
    EXPECT_FALSE(CoreHelpers::mkdir(dir.path() + "/file/below"));
    EXPECT_TRUE(fs::is_regular_file(dir.file("file")));
}

TEST(CoreHelpers, RmdirRemovesTheTreeButNeverFollowsALinkOutOfIt) {
    testsupport::TempDir dir;
    testsupport::TempDir outside;
    std::ofstream(outside.file("keep.txt")) << "keep";
    fs::create_directories(dir.path() + "/tree/sub/deeper");
    std::ofstream(dir.path() + "/tree/a.txt") << "a";
    std::ofstream(dir.path() + "/tree/sub/deeper/b.txt") << "b";
    // The link sits inside the tree but points to the other temporary folder, so a removal that
    // followed it would delete keep.txt there.
    fs::create_directory_symlink(outside.path(), dir.path() + "/tree/sub/link");

    EXPECT_TRUE(CoreHelpers::rmdir(dir.path() + "/tree/"));
    EXPECT_TRUE(fs::exists(outside.file("keep.txt")));
    EXPECT_FALSE(fs::exists(dir.path() + "/tree/a.txt"));
    EXPECT_FALSE(fs::exists(dir.path() + "/tree/sub/deeper"));
    // A folder that does not exist is fine too.
    EXPECT_TRUE(CoreHelpers::rmdir(dir.path() + "/none/"));
}

TEST(CoreHelpers, FormatBigNumberShortensByTheLengthOfTheNumbersText) {
    // The minus sign counts towards the length: 1234 has four characters and stays whole, while
    // -1234 has five and becomes -1.23K. Decimals are cut, not rounded, so 99999 gives 99.99K, and
    // trailing zeros go, so 10000 gives 10K.
    const std::pair<double, std::string> cases[] = {
        {1234, "1234"},       {12345, "12.34K"},     {10000, "10K"},         {99999, "99.99K"},
        {1050000, "1.05M"},   {1500000, "1.5M"},     {123456789, "123.45M"}, {2000000000, "2B"},
        {1.5e12, "1.5T"},     {-123, "-123"},        {-1234, "-1.23K"},      {0, "0"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(CoreHelpers::formatBigNumber(n), text) << n;
}

TEST(CoreHelpers, GetNumSplitsAnAmountIntoUnitsAndARemainder) {
    // 1250 holds two units of 500 with 250 left over. A unit of 0 gives no units and leaves the
    // whole amount as the remainder.
    EXPECT_EQ(CoreHelpers::getNum(1250, 500), (std::pair<double, double>{2, 250}));
    EXPECT_EQ(CoreHelpers::getNum(0, 500), (std::pair<double, double>{0, 0}));
    EXPECT_EQ(CoreHelpers::getNum(1000, 500), (std::pair<double, double>{2, 0}));
    EXPECT_EQ(CoreHelpers::getNum(300, 0), (std::pair<double, double>{0, 300}));
}

TEST(CoreHelpers, FormatTimeKeepsHoursOrDropsThem) {
    // 3725 is 1 x 3600 + 2 x 60 + 5. Hours do not wrap at a day, so 90061 seconds show 25 of them,
    // and fractions of a second are cut.
    EXPECT_EQ(CoreHelpers::formatTime(3725), "01:02:05");
    EXPECT_EQ(CoreHelpers::formatTime(90061), "25:01:01");
    EXPECT_EQ(CoreHelpers::formatTime1(3725), "02:05");
    EXPECT_EQ(CoreHelpers::formatTime1(59.9), "00:59");
}

TEST(CoreHelpers, DecodeAndTablecopyTurnBadInputIntoNull) {
    EXPECT_TRUE(CoreHelpers::decode(nullptr).is_null());
    EXPECT_TRUE(CoreHelpers::decode("").is_null());
    EXPECT_TRUE(CoreHelpers::decode("not json").is_null());
    EXPECT_TRUE(CoreHelpers::decode(5).is_null());
    EXPECT_EQ(CoreHelpers::decode(R"({"a":1})"), (Json{{"a", 1}}));
    Json record = {{"a", {{"b", 1}}}};
    EXPECT_EQ(CoreHelpers::decode(record), record);
    // The copy must be deep: writing the nested value through it leaves the 1 in the original.
    Json copy = CoreHelpers::tablecopy(record);
    copy["a"]["b"] = 2;
    EXPECT_EQ(record["a"]["b"], 1);
    EXPECT_TRUE(CoreHelpers::tablecopy("text").is_null());
}

TEST(CoreHelpers, CheckNodeExistNeedsALiveNodeWithAParent) {
    testsupport::HeadlessApp headless;
    auto scene = headless.runScene();
    auto loose = engine::Node::create();
    EXPECT_FALSE(CoreHelpers::checkNodeExist(loose));
    EXPECT_FALSE(CoreHelpers::checkNodeExist(std::weak_ptr<engine::Node>()));

    auto child = engine::Node::create();
    scene->addChild(child);
    std::weak_ptr<engine::Node> weak = child;
    EXPECT_TRUE(CoreHelpers::checkNodeExist(weak));
    CoreHelpers::safeRemoveNode(weak);
    EXPECT_EQ(child->getParent(), nullptr);
    // This pointer kept the node alive after its removal from the scene. Once it is dropped, both
    // helpers have to cope with an expired weak pointer.
    child.reset();
    EXPECT_FALSE(CoreHelpers::checkNodeExist(weak));
    CoreHelpers::safeRemoveNode(weak);  // already gone: nothing
}

TEST(CoreHelpers, SetNodesAlignCenterCentresTheRowOnTheParentsOrigin) {
    testsupport::HeadlessApp headless;
    auto a = engine::Node::create();
    auto b = engine::Node::create();
    a->setContentSize({100, 10});
    b->setContentSize({50, 10});
    // The row is 100 + 10 + 50 = 160 wide and runs from -80 to 80. The centre of a is at -80 + 50
    // = -30 and that of b at -80 + 110 + 25 = 55.
    CoreHelpers::setNodesAlignCenter({a, b}, 10);
    EXPECT_FLOAT_EQ(a->getPositionX(), -30);
    EXPECT_FLOAT_EQ(b->getPositionX(), 55);
}

TEST(CoreHelpers, CheckScaleBgWidensBackgroundsOnlyOnWideScreens) {
    struct Case {
        float frameWidth, frameHeight;
        // The factor is the design width over the node's width, but never below 1 here: 1382.4 /
        // 1440 would shrink the panorama to 0.96, so it stays at 1.
        float normalScale, panoramaScale;
    };
    // Design sizes: 1600 x 720 (more than twice as wide as high), 1382.4 x 720 (wider than 16:9),
    // 1280 x 720 (16:9) and 960 x 720 (4:3).
    const Case cases[] = {
        {2400, 1080, 1600.f / 1280, 1600.f / 1440},
        {1920, 1000, 1382.4f / 1280, 1},
        {1920, 1080, 1, 1},
        {1024, 768, 1, 1},
    };
    for (const auto& c : cases) {
        // The screen size is fixed when the app is built, so each case needs its own. It is
        // declared before the nodes, which are therefore destroyed first.
        testsupport::HeadlessApp screen(c.frameWidth, c.frameHeight);
        auto normal = engine::Node::create();
        normal->setContentSize({1280, 720});
        auto panorama = engine::Node::create();
        panorama->setContentSize({1440, 720});
        CoreHelpers::checkScaleBg(normal);
        CoreHelpers::checkScaleBg(panorama);
        EXPECT_FLOAT_EQ(normal->getScaleX(), c.normalScale) << c.frameWidth;
        EXPECT_FLOAT_EQ(panorama->getScaleX(), c.panoramaScale) << c.frameWidth;
        // The width has a floor of 1280: the 4:3 screen, 960 wide in design units, still answers
        // 1280.
        EXPECT_FLOAT_EQ(CoreHelpers::getCorrectScreenWidth(), std::max(1280.f, screen.director().getWinSize().width));
    }
}

TEST(CoreHelpers, EnterAndOutSceneCloseThePopupsFirstThroughTheAppsHooks) {
    std::vector<std::string> steps;
    AppHooks::removeAllPopups = [&] { steps.push_back("popups"); };
    AppHooks::enterScene = [&](const std::string& name) { steps.push_back(name); };
    CoreHelpers::enterScene("app.scenes.HallScene");
    CoreHelpers::outScene("app.scenes.LoginScene");
    // The hooks hold references to the local steps, so they have to be emptied before the test
    // returns.
    AppHooks::reset();
    CoreHelpers::enterScene("app.scenes.HallScene");  // no app: nothing happens
    EXPECT_EQ(steps, (std::vector<std::string>{"popups", "app.scenes.HallScene", "popups", "app.scenes.LoginScene"}));
}
