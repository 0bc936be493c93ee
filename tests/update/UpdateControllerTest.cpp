/*
 * Tests the updater below the screen: how an installed list is checked against the files on disk
 * at start, which archives are then loaded, and the helpers for versions, paths and list texts.
 * The folder tests lay out files and a ResList by hand, make a controller and call needUpdate(),
 * which either keeps the folder and takes over the list or clears it and falls back to version
 * 1.0.0. Loading is a second step, checkUpdateFile(), which works on what needUpdate() left. No
 * network is involved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/utils/PathGuard.h"
#include "core/utils/VersionNumber.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"
#include "support/InstalledArchiveLoader.h"
#include "support/TempDir.h"
#include "update/ResList.h"
#include "update/UpdateConfig.h"
#include "update/UpdateController.h"

using namespace rdv;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty writable folder and its own FileUtils, put in as the global instance. A
// controller has to be made after this, since its constructor creates the folder and adds search
// paths there.
struct UpdateFolder : ::testing::Test {
    testsupport::TempDir home;
    engine::FileUtils files;
    std::string upd;

    UpdateFolder() {
        files.setWritablePath(home.path());
        // Exactly one path before the controller's, so its position among the search paths can be
        // checked.
        files.addSearchPath(REDOREV_RES_DIR);
        engine::FileUtils::setInstance(&files);
        // Ends in a slash because relative names and the expected search paths are appended
        // directly.
        upd = home.path() + "/upd/";
    }
    // The instance points at a member, so it is withdrawn in the destructor's body, before the
    // members themselves are destroyed.
    ~UpdateFolder() override { engine::FileUtils::setInstance(nullptr); }

    void write(const std::string& relative, const std::string& content) {
        // Opening a stream does not create missing folders, so they are made first.
        fs::create_directories(fs::path(upd + relative).parent_path());
        // Binary, so the bytes on disk are those whose MD5 the lists name. The temporary stream
        // closes at the end of the statement, and the file is complete when the controller reads
        // it.
        std::ofstream(upd + relative, std::ios::binary) << content;
    }
    bool exists(const std::string& relative) const { return fs::exists(upd + relative); }
    static std::string md5(const std::string& s) { return engine::Md5::fromText(s); }
};

}  // namespace

TEST_F(UpdateFolder, ConstructionMakesTheFolderAndPutsItBehindTheSearchPathsSetBefore) {
    UpdateController controller;
    EXPECT_TRUE(fs::is_directory(upd));
    // The fixture's path and two of the controller's: res/ for files named as the screens name
    // them, then the folder itself for archives.
    ASSERT_EQ(files.getSearchPaths().size(), 3u);
    EXPECT_EQ(files.getSearchPaths()[1], upd + "res/");
    EXPECT_EQ(files.getSearchPaths()[2], upd);
    EXPECT_EQ(controller.getCurFileList()["ver"], "1.0.0");
}

TEST_F(UpdateFolder, AReplacedPictureIsFoundByTheScreensNameAheadOfTheShippedOne) {
    // The shipped folder as the app sets it up: on the paths before the controller is made, and put
    // behind the update folder again when the app runs.
    const std::string shipped = home.path() + "/shipped/";
    for (const char* name : {"resource/login/btn_guest.png", "resource/login/btn_fb.png"}) {
        fs::create_directories(fs::path(shipped + name).parent_path());
        std::ofstream(shipped + name) << "shipped";
    }
    // Replaces the fixture's path, so that only the shipped folder made here can answer.
    files.setSearchPaths({shipped});
    UpdateController controller;
    files.addSearchPath(shipped);
    // The name the screens use begins at "resource/", and the leading "res/" is covered by the
    // search path upd/res/.
    write("res/resource/login/btn_guest.png", "updated");
    EXPECT_EQ(files.fullPathForFilename("resource/login/btn_guest.png"), upd + "res/resource/login/btn_guest.png");
    EXPECT_EQ(files.getStringFromFile("resource/login/btn_guest.png").value, "updated");
    // A picture the update does not replace is still the shipped one; a script archive, stored at
    // its own path, is found by that path.
    EXPECT_EQ(files.fullPathForFilename("resource/login/btn_fb.png"), shipped + "resource/login/btn_fb.png");
    write("lib64/game64.zip", "archive");
    EXPECT_EQ(files.fullPathForFilename("lib64/game64.zip"), upd + "lib64/game64.zip");
}

TEST_F(UpdateFolder, AMatchingFileMovesToItsEntrysPlaceAndTheListStays) {
    // The right content in the wrong place: the list wants it under res/b/. It is recognised by
    // its MD5, so it can be moved instead of being downloaded again.
    write("res/a/x.png", "picture");
    // No entry of the list has this content, so it must be deleted.
    write("res/stray.png", "left over");
    write("game64.zip", "archive");
    // Mixes double and single quotes, both of which the list notation allows.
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
    // Compares the whole default, so an extra or missing key would show as well as a wrong
    // version.
    EXPECT_EQ(controller.getCurFileList(), (Json{{"ver", "1.0.0"}, {"stage", Json::array()}, {"remove", Json::array()}}));
}

TEST_F(UpdateFolder, AMissingDamagedOrUnreadableEntryClearsTheWholeFolder) {
    struct Case {
        const char* what;
        std::string list;
    };
    // Each list fails for one reason only. The second uses keep.txt itself as the damaged archive:
    // its content is "kept", but the code is that of another text. The last is a command that must
    // not be run.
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
        // Most of the lists do not mention this file, so its disappearance shows that the whole
        // folder was cleared and not just the bad entry. It is written anew each round, since the
        // round before deleted it.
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

TEST_F(UpdateFolder, AListNamingAPlaceOutsideTheFolderIsRefusedAndNothingMovesOutOfIt) {
    // Each list names a file under res/ by its MD5, so an unguarded check would move it there.
    const std::string outside = home.path() + "/outside/";
    // The update folder lies directly below home, so the first three all lead to home/escaped.png:
    // one step up from upd/, or two from upd/res/. The fourth is absolute.
    const std::string places[][2] = {
        {"../", "escaped.png"}, {"res/../../", "escaped.png"}, {"res/", "../../escaped.png"}, {outside, "escaped.png"}};
    for (const auto& [path, name] : places) {
        SCOPED_TRACE(path + name);
        write("res/a/x.png", "picture");
        write("ResList", "return { ver = '1.0.2.1', stage = { { act = 'replace', name = '" + name + "', path = '" + path +
                             "', code = '" + md5("picture") + "' } } }");
        UpdateController controller;
        controller.needUpdate();
        EXPECT_FALSE(fs::exists(home.path() + "/escaped.png"));
        EXPECT_FALSE(fs::exists(outside));
        // A refused list is treated like a damaged one, so the picture under res/ goes with it.
        EXPECT_FALSE(exists("ResList"));
        EXPECT_FALSE(exists("res/a/x.png"));
        EXPECT_EQ(controller.getCurFileList()["ver"], "1.0.0");
    }
}

// Both archives are present and match their codes in every round, so only the two versions and the
// processor can decide what is loaded.
TEST_F(UpdateFolder, StartUpLoadsThisProcessorsArchivesOnlyWhenTheListIsNewerByNumber) {
    testsupport::InstalledArchiveLoader archives;
    // isLoad() looks for the processor's mark in a name. Where it accepts "32", this is game32.zip
    // and the other one is game64.zip.
    const std::string mine = std::string("game") + (UpdateController::isLoad("32") ? "32" : "64") + ".zip";
    const std::string other = std::string("game") + (UpdateController::isLoad("32") ? "64" : "32") + ".zip";
    const std::string archive = testsupport::InstalledArchiveLoader::zip("modules");
    struct Case {
        const char* app;
        const char* list;
        bool loads;
    };
    const Case cases[] = {
        {"1.0.2", "1.0.2.3", true},    // a version that begins the other is the smaller
        {"1.0.3", "1.0.2.3", false},   // the store brought a newer app
        {"1.9.0", "1.10.0.1", true},   // as texts 1.9.0 would come after 1.10.0.1
        {"1.10.0", "1.9.0.4", false},  // as texts this old list would load over the newer app
        {"1.0.2.3", "1.0.2.3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " with list " + c.list);
        // Takes the place of the app's own version for one round. The function refers to the
        // loop's case, so it must not be called after the loop, and it is taken off below.
        UpdateFunctions::appVersionSource = [&] { return std::optional<std::string>(c.app); };
        write(mine, archive);
        write("lib/" + other, archive);
        write("ResList", std::string("return { ver = '") + c.list + "', stage = {\n" +
                             "  { act = 'load', name = '" + mine + "', path = '', code = '" + md5(archive) + "' },\n" +
                             "  { act = 'load', name = '" + other + "', path = 'lib/', code = '" + md5(archive) + "' } } }");
        // The loader's record grows over all rounds, so only what is added from here on belongs to
        // this one.
        std::size_t before = archives.loaded().size();
        UpdateController controller;
        controller.needUpdate();
        // Must follow needUpdate(), which reads the list whose version and entries are used here.
        controller.checkUpdateFile();
        std::vector<std::string> loaded(archives.loaded().begin() + before, archives.loaded().end());
        if (c.loads) {
            // Exactly one archive: the other processor's is valid and listed, yet it is not handed
            // over.
            EXPECT_EQ(loaded, std::vector<std::string>{upd + mine});
        } else {
            EXPECT_TRUE(loaded.empty());
        }
    }
    UpdateFunctions::appVersionSource = nullptr;
}

TEST_F(UpdateFolder, TheDesktopLoadsNoArchivesAtStart) {
    testsupport::InstalledArchiveLoader archives;
    const std::string archive = testsupport::InstalledArchiveLoader::zip("modules");
    write("game32.zip", archive);
    write("game64.zip", archive);
    // The version is far above the app's, and both archives are good, so neither can be the reason
    // that nothing is loaded.
    write("ResList", "return { ver = '9.9.9.9', stage = { { act = 'load', name = 'game32.zip', path = '', code = '" +
                         md5(archive) + "' }, { act = 'load', name = 'game64.zip', path = '', code = '" + md5(archive) +
                         "' } } }");
    UpdateController controller;
    controller.needUpdate();
    controller.checkUpdateFile();
    EXPECT_TRUE(archives.loaded().empty());
    // Still there, so the folder passed its check and was not simply cleared.
    EXPECT_TRUE(exists("game32.zip"));
}

TEST_F(UpdateFolder, TheDesktopArchiveLoaderTakesOnlyZipArchivesAndRunsNothing) {
    DesktopArchiveLoader loader;
    write("good.zip", testsupport::InstalledArchiveLoader::zip("anything"));
    // Named like an archive but holding a script: the loader has to judge by content.
    write("script.zip", "os.execute('touch " + home.path() + "/ran')");
    EXPECT_TRUE(loader.loadArchive(upd + "good.zip"));
    EXPECT_FALSE(loader.loadArchive(upd + "script.zip"));
    EXPECT_FALSE(loader.loadArchive(upd + "missing.zip"));
    // Refused and missing files leave no trace in the record.
    EXPECT_EQ(loader.loaded(), std::vector<std::string>{upd + "good.zip"});
    EXPECT_FALSE(fs::exists(home.path() + "/ran"));
}

TEST(UpdateController, VersionNumbersWeighEachPartByAHundredAndSpillAtAHundred) {
    struct Case {
        const char* version;
        int count;
        long long number;
    };
    const Case cases[] = {
        {"1.0.2.3", 0, 1000203}, {"1.0.2.3", 3, 1000200}, {"1.2", 0, 1020000},     {"1.0.2.10", 0, 1000210},
        {"1.0.9", 0, 1000900},   {"1.0.10", 0, 1001000},  {"1.0.2.3.7", 0, 1000203}, {"", 0, 0},
        // A part of 100 or more spills into the one before it.
        {"1.0.100", 0, 1010000}, {"1.0.2.100", 0, 1000300}, {"1.0.2.100", 3, 1000200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateController::getVersionNum(c.version, c.count), c.number) << c.version << " over " << c.count;
    // 1000200 + 100 equals 1000300, so these two numbers cannot tell a hot update from the next
    // app version. VersionNumber::isLess, tested next, keeps them apart.
    EXPECT_EQ(UpdateController::getVersionNum("1.0.2.100"), UpdateController::getVersionNum("1.0.3"));
}

TEST(UpdateController, VersionsCompareAsNumbersPartByPart) {
    struct Case {
        const char* a;
        const char* b;
        size_t count;
        bool less;
    };
    const Case cases[] = {
        {"1.0.9", "1.0.10", 0, true},     {"1.0.10", "1.0.9", 0, false},  {"1.0.2.9", "1.0.2.10", 0, true},
        {"1.0.2", "1.0.2.3", 0, true},    {"1.0.3", "1.0.2.3", 0, false}, {"1.0.2.3", "1.0.2.3", 0, false},
        // No spill here: 1.0.2.100 is still a hot update of 1.0.2.
        {"1.0.2.100", "1.0.3", 0, true},  {"1.0", "1.0.0", 3, false},     {"1.0.0.9", "1.0.0", 3, false},
        {"2.0.0", "10.0.0", 3, true},     {"1.0.x", "1.0.1", 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionNumber::isLess(c.a, c.b, c.count), c.less) << c.a << " < " << c.b << " over " << c.count;
}

TEST(UpdateController, DownloadedPlacesMustStayInsideTheirFolder) {
    // A "." or an empty part between slashes does not leave the folder and is accepted.
    for (const char* inside : {"res/a.png", "game32.zip", "res/./b/c.png", "res//d.png"})
        EXPECT_TRUE(PathGuard::staysInside(inside)) << inside;
    // Besides climbing out, a path is refused when it ends at the folder itself, as "res/.." and
    // "." do, because it names no file inside.
    for (std::string outside : {"", "/etc/passwd", "../x", "res/../../x", "res/..", ".", "./", "a/../../b"})
        EXPECT_FALSE(PathGuard::staysInside(outside)) << outside;
    // The length is given so that the zero byte and the text behind it stay in the string. Built
    // from the literal alone, it would end at "res/a.png", which is accepted.
    EXPECT_FALSE(PathGuard::staysInside(std::string("res/a.png\0/../../x", 17)));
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
    // One text for many rules: a comment line, both kinds of quotes, escaped quotes, a trailing
    // comma, a semicolon as separator, negative and fractional numbers, and a value without a
    // name.
    Json list = ResList::parse(
        "-- written by the update server\n"
        "return {ver=\"1.0.2.3\", stage={{act='replace', name=\"a \\\"b\\\".png\", path='res/', code='c'},}, "
        "remove={}; n = -2, f = 1.5, 'bare'}");
    ASSERT_TRUE(list.is_object());
    EXPECT_EQ(list["ver"], "1.0.2.3");
    EXPECT_EQ(list["stage"][0]["name"], "a \"b\".png");
    // Empty braces could be an object or an array; they are read as an array, which suits a list
    // without entries.
    EXPECT_EQ(list["remove"], Json::array());
    EXPECT_EQ(list["n"], -2);
    EXPECT_EQ(list["f"], 1.5);
    // In a table with named values, one without a name is stored under its position, counted from
    // 1 and written as text. A table of unnamed values only becomes an array, as the next check
    // shows.
    EXPECT_EQ(list["1"], "bare");
    EXPECT_EQ(ResList::parse("return {1, 2, 'x'}"), (Json::array({1, 2, "x"})));

    // Refusal is a null result, not an exception. Nothing may follow the table, the "return" must
    // stand as a word of its own, and bare names and calls are no values.
    for (const char* bad : {"", "return", "return 5", "return {a = b}", "return {a = 1} extra", "{a = 1}",
                            "return {a = 'open}", "return {a = 1", "returned {a = 1}", "return {f()}"})
        EXPECT_TRUE(ResList::parse(bad).is_null()) << bad;
    // Nested past what the walkers of a list take: refused, not a blown stack.
    EXPECT_TRUE(ResList::parse("return " + std::string(100000, '{') + std::string(100000, '}')).is_null());
}
