#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Md5.h"
#include "support/TempDir.h"
#include "update/ResList.h"
#include "update/UpdateConfig.h"
#include "update/UpdateController.h"

using namespace rdv;
namespace fs = std::filesystem;

namespace {

struct UpdateFolder : ::testing::Test {
    testsupport::TempDir home;
    engine::FileUtils files;
    std::string upd;

    UpdateFolder() {
        files.setWritablePath(home.path());
        files.addSearchPath(REDOREV_RES_DIR);
        engine::FileUtils::setInstance(&files);
        upd = home.path() + "/upd/";
    }
    ~UpdateFolder() override { engine::FileUtils::setInstance(nullptr); }

    void write(const std::string& relative, const std::string& content) {
        fs::create_directories(fs::path(upd + relative).parent_path());
        std::ofstream(upd + relative, std::ios::binary) << content;
    }
    bool exists(const std::string& relative) const { return fs::exists(upd + relative); }
    static std::string md5(const std::string& s) { return engine::Md5::fromText(s); }
};

}  // namespace

TEST_F(UpdateFolder, ConstructionMakesTheFolderAndPutsItBehindTheSearchPathsSetBefore) {
    UpdateController controller;
    EXPECT_TRUE(fs::is_directory(upd));
    ASSERT_EQ(files.getSearchPaths().size(), 2u);
    EXPECT_EQ(files.getSearchPaths()[1], upd);
    EXPECT_EQ(controller.getCurFileList()["ver"], "1.0.0");
}

TEST_F(UpdateFolder, AMatchingFileMovesToItsEntrysPlaceAndTheListStays) {
    write("res/a/x.png", "picture");
    write("res/stray.png", "left over");
    write("game64.zip", "archive");
    write("ResList", "return { ver = '1.0.2.3', stage = {\n"
                     "  { act = \"replace\", name = \"x.png\", path = \"res/b/\", code = \"" + md5("picture") + "\" },\n"
                     "  { act = 'load', name = 'game64.zip', path = '', code = '" + md5("archive") + "' },\n"
                     "}, remove = {} }");
    UpdateController controller;
    controller.needUpdate();
    EXPECT_TRUE(exists("res/b/x.png"));
    EXPECT_FALSE(exists("res/a/x.png"));
    EXPECT_FALSE(exists("res/stray.png"));
    EXPECT_TRUE(exists("ResList"));
    EXPECT_EQ(controller.getCurFileList()["ver"], "1.0.2.3");
    EXPECT_TRUE(fs::is_directory(upd + "restmp"));
}

TEST_F(UpdateFolder, AMissingListLeavesTheDefaultAndDeletesEveryFileUnderRes) {
    write("res/a/x.png", "picture");
    UpdateController controller;
    controller.needUpdate();
    EXPECT_FALSE(exists("res/a/x.png"));
    EXPECT_TRUE(fs::is_directory(upd + "res"));
    EXPECT_EQ(controller.getCurFileList(), (Json{{"ver", "1.0.0"}, {"stage", Json::array()}, {"remove", Json::array()}}));
}

TEST_F(UpdateFolder, AMissingDamagedOrUnreadableEntryClearsTheWholeFolder) {
    struct Case {
        const char* what;
        std::string list;
    };
    const Case cases[] = {
        {"replace file missing", "return { ver = '1.0.2.1', stage = { { act = 'replace', name = 'y.png', path = 'res/', code = '" +
                                     md5("other") + "' } } }"},
        {"archive damaged", "return { ver = '1.0.2.1', stage = { { act = 'load', name = 'keep.txt', path = '', code = '" +
                                md5("something else") + "' } } }"},
        {"archive missing", "return { ver = '1.0.2.1', stage = { { act = 'load', name = 'gone.zip', path = '', code = 'x' } } }"},
        {"list unreadable", "return { ver = "},
        {"list not data", "os.execute('rm -rf /')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("keep.txt", "kept");
        write("ResList", c.list);
        UpdateController controller;
        controller.needUpdate();
        EXPECT_FALSE(exists("keep.txt"));
        EXPECT_FALSE(exists("ResList"));
        EXPECT_TRUE(fs::is_directory(upd + "res"));
        EXPECT_TRUE(fs::is_directory(upd + "restmp"));
        EXPECT_EQ(controller.getCurFileList()["ver"], "1.0.0");
    }
}

TEST_F(UpdateFolder, TheDesktopLoadsNoArchivesAtStart) {
    write("game32.zip", "archive");
    write("ResList", "return { ver = '9.9.9.9', stage = { { act = 'load', name = 'game32.zip', path = '', code = '" +
                         md5("archive") + "' } } }");
    int loaded = 0;
    UpdateController::scriptLoader = [&](const std::string&) { ++loaded; };
    UpdateController controller;
    controller.needUpdate();
    controller.checkUpdateFile();
    UpdateController::scriptLoader = nullptr;
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(exists("game32.zip"));
}

TEST(UpdateController, VersionNumbersWeighEachPartByAHundred) {
    EXPECT_EQ(UpdateController::getVersionNum("1.0.2.3"), 1000203);
    EXPECT_EQ(UpdateController::getVersionNum("1.0.2.3", 3), 1000200);
    EXPECT_EQ(UpdateController::getVersionNum("1.2"), 1020000);
    EXPECT_EQ(UpdateController::getVersionNum("1.0.2.10"), 1000210);
    EXPECT_GT(UpdateController::getVersionNum("1.0.2.10"), UpdateController::getVersionNum("1.0.2.9"));
    EXPECT_EQ(UpdateController::getVersionNum(""), 0);
}

TEST(UpdateController, ArchivesCarryTheProcessorsMark) {
#if defined(__aarch64__)
    EXPECT_TRUE(UpdateController::isLoad("lib/game64.zip"));
    EXPECT_FALSE(UpdateController::isLoad("lib/game32.zip"));
#else
    EXPECT_TRUE(UpdateController::isLoad("lib/game32.zip"));
    EXPECT_FALSE(UpdateController::isLoad("lib/game64.zip"));
#endif
}

TEST(ResList, ReadsTheLiteralNotationAsDataOnly) {
    Json list = ResList::parse(
        "-- written by the update server\n"
        "return {ver=\"1.0.2.3\", stage={{act='replace', name=\"a \\\"b\\\".png\", path='res/', code='c'},}, "
        "remove={}; n = -2, f = 1.5, 'bare'}");
    ASSERT_TRUE(list.is_object());
    EXPECT_EQ(list["ver"], "1.0.2.3");
    EXPECT_EQ(list["stage"][0]["name"], "a \"b\".png");
    EXPECT_EQ(list["remove"], Json::array());
    EXPECT_EQ(list["n"], -2);
    EXPECT_EQ(list["f"], 1.5);
    EXPECT_EQ(list["1"], "bare");
    EXPECT_EQ(ResList::parse("return {1, 2, 'x'}"), (Json::array({1, 2, "x"})));

    for (const char* bad : {"", "return", "return 5", "return {a = b}", "return {a = 1} extra", "{a = 1}",
                            "return {a = 'open}", "return {a = 1", "returned {a = 1}", "return {f()}"})
        EXPECT_TRUE(ResList::parse(bad).is_null()) << bad;
}
