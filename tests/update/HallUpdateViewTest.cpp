/*
 * Runs hot updates through the login screen's view in a booted app, with a test HTTP peer that
 * serves the lists and files. A list names its files by MD5, and the peer serves each file under
 * that same code, so a test sets up a list, runs a pass and then looks at the update folder, the
 * current list and the peer's request counts. The fixture drives frames and engine time itself,
 * and a pass is over when the view's end callback has come. A restart boots the app again on the
 * same writable folder, which is how the check of installed files at start is reached. The last
 * two tests look at what the reload leaves of the running services and at what the screen draws
 * during a pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/module/store/PurchaseManager.h"
#include "app/net/GameSocket.h"
#include "app/pokerUI/WidgetKit.h"
#include "core/util/SchedulerPool.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/socket/SocketService.h"
#include "core/utils/PushCenter.h"
#include "engine/Md5.h"
#include "engine/Scheduler.h"
#include "support/BootedApp.h"
#include "support/InstalledArchiveLoader.h"
#include "support/LogCapture.h"
#include "support/LoopbackListener.h"
#include "support/NetworkWait.h"
#include "support/Screenshots.h"
#include "testpeer/http/HttpPeer.h"
#include "testpeer/http/UpdateFilesPeer.h"
#include "update/HallUpdateView.h"
#include "update/UpdateConfig.h"
#include "update/UpdateController.h"

using namespace rdv;
using testpeer::HttpPeer;
using testpeer::UpdateFilesPeer;
using testsupport::InstalledArchiveLoader;
namespace fs = std::filesystem;

namespace {

constexpr const char* APP_VERSION = "1.0.2";

// An answer that the peer holds back far past the client's time-out.
HttpPeer::Reply tooSlow(const std::string& body) {
    HttpPeer::Reply reply;
    reply.body = body;
    // No test sits these seconds out: pass() moves engine time past the request's time-out
    // instead.
    reply.delay = std::chrono::seconds(30);
    return reply;
}

// The files of one hot update of the app 1.0.2: two resources, this processor's script archive and
// the other processor's.
struct Release {
    // The four contents differ, so their MD5 codes differ too and a request count for one code
    // speaks of one file only.
    std::string picture = "picture a";
    std::string sound = "sound b";
    std::string archive32 = InstalledArchiveLoader::zip("modules for 32");
    std::string archive64 = InstalledArchiveLoader::zip("modules for 64");

    // The order matters to the tests, which pick entries by index: 0 is the picture, 1 the sound,
    // 2 game32.zip and 3 game64.zip. Codes are taken from the contents held now, so the list
    // always agrees with what serve() offers.
    std::vector<UpdateFilesPeer::Entry> stage() const {
        // The installed place is the path followed directly by the name: "res/image/" and "a.png"
        // give res/image/a.png below the update folder. An empty path puts game32.zip straight
        // into that folder.
        return {{"replace", "a.png", "res/image/", engine::Md5::fromText(picture)},
                {"replace", "b.ogg", "res/sounds/", engine::Md5::fromText(sound)},
                {"load", "game32.zip", "", engine::Md5::fromText(archive32)},
                {"load", "game64.zip", "lib64/", engine::Md5::fromText(archive64)}};
    }
    void serve(UpdateFilesPeer& server) const {
        for (const auto* content : {&picture, &sound, &archive32, &archive64}) server.addFile(*content);
    }
};

// Members are destroyed in reverse order, so the view goes before the app it lives in, and the
// file server before the HTTP peer it refers to. Keep the app first and the view after it.
struct HotUpdate : ::testing::Test {
    testsupport::BootedApp shell;
    HttpPeer http;
    UpdateFilesPeer server{http};
    InstalledArchiveLoader archives;
    std::shared_ptr<HallUpdateView> view;
    // Counts end callbacks instead of noting that one came, so a test can also see one that comes
    // twice or too early.
    int ends = 0;

    HotUpdate() { addView(); }

    // The view as the login scene holds it: a hidden child of the running scene.
    void addView() {
        view = HallUpdateView::create();
        view->setVisible(false);
        shell.headless().scene()->addChild(view);
    }
    // The next start of the app on the same folder.
    void restart() {
        // The peer and the archive loader belong to the fixture and live through this, so their
        // counts run on across starts. The new scene has no update view, hence the call of
        // addView() at the end.
        shell.shutdown();
        shell.boot();
        addView();
    }
    void start(const std::string& version = APP_VERSION) {
        // Shown before the start, as the view is created hidden. Otherwise the tests' check that
        // it is hidden after the pass would prove nothing.
        view->setVisible(true);
        view->startUpdate([this] { ++ends; }, server.hotfixUrl(), version);
    }
    // A whole pass; false when its end callback did not come. `slowAnswer`, when given, counts the
    // requests for an answer that never comes in time: once the peer has been asked, engine time
    // moves past the request time-out.
    bool pass(const std::string& version = APP_VERSION, const std::function<std::size_t()>& slowAnswer = nullptr) {
        // A test may run several passes, so the end is seen as growth of the count and not as a
        // fixed number.
        const int before = ends;
        // Taken before the start, because earlier passes may have asked for the same thing. In the
        // cut-pass test the slow case comes third, after two cases that already requested the same
        // file.
        const std::size_t asked = slowAnswer ? slowAnswer() : 0;
        start(version);
        if (slowAnswer) {
            // Engine time may move only once the request has reached the peer. Moved earlier, it
            // would pass before there was a request to time out, and the pass would then wait for
            // the slow answer.
            if (!testsupport::runFramesUntil(shell.headless(), [&] { return slowAnswer() > asked; })) return false;
            shell.headless().advance(UpdateController::REQUEST_TIMEOUT + 1);
        }
        return testsupport::runFramesUntil(shell.headless(), [&] { return ends > before; });
    }

    // Relative names are appended to this with nothing between, so the path has to end in a slash.
    std::string upd() const { return UpdateConfig::UpdatePath(); }
    bool has(const std::string& relative) const { return fs::exists(upd() + relative); }
    // Reads the list the running updater holds, not the ResList file. The two can differ: after a
    // cut pass the file is there while this still gives 1.0.0, the version held when no list is in
    // force.
    std::string currentVersion() const { return updateController()->getCurFileList()["ver"]; }
    // Every file and folder below the writable folder, by its relative name.
    std::set<std::string> tree() {
        // A set, because the order in which a folder is walked is not specified. Two trees compare
        // equal when the same names exist; contents are not compared.
        std::set<std::string> names;
        const std::string root = shell.headless().home().path();
        for (const auto& e : fs::recursive_directory_iterator(root)) names.insert(e.path().string().substr(root.size()));
        return names;
    }
};

}  // namespace

// Follows one release all the way: download, installation, reload, lookup by the names the screens
// use, and the check at the next start.
TEST_F(HotUpdate, AFullPassInstallsItsFilesAndTheNextStartKeepsThem) {
    Release release;
    release.serve(server);
    server.setResList(APP_VERSION, UpdateFilesPeer::resListText("1.0.2.1", release.stage()));

    ASSERT_TRUE(pass());
    EXPECT_EQ(ends, 1);
    std::ifstream picture(upd() + "res/image/a.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(picture), {}), release.picture);
    EXPECT_TRUE(has("res/sounds/b.ogg"));
    EXPECT_TRUE(has("game32.zip"));
    EXPECT_TRUE(has("lib64/game64.zip"));
    EXPECT_TRUE(has("ResList"));
    EXPECT_FALSE(has("ResListTemp"));
    EXPECT_EQ(currentVersion(), "1.0.2.1");
    // Only this processor's archive is handed over; both ask for the reload.
    EXPECT_EQ(archives.loaded(), std::vector<std::string>{upd() + "game32.zip"});
    EXPECT_TRUE(view->shouldReload());
    // The display has gone.
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(shell.headless().find(HallUpdateView::STATUS_LABEL_NAME), nullptr);
    EXPECT_FALSE(qz().ui->LoginProgress->isVisible());
    // The updated files are found ahead of the shipped ones by the names the screens use.
    EXPECT_EQ(engine::FileUtils::getInstance().fullPathForFilename("image/a.png"), upd() + "res/image/a.png");
    EXPECT_EQ(engine::FileUtils::getInstance().fullPathForFilename("sounds/b.ogg"), upd() + "res/sounds/b.ogg");

    // The next start checks installed files against their codes and clears the folder on a
    // mismatch, so files still there afterwards have passed that check.
    restart();
    EXPECT_TRUE(has("res/image/a.png"));
    EXPECT_TRUE(has("res/sounds/b.ogg"));
    EXPECT_TRUE(has("game32.zip"));
    EXPECT_EQ(currentVersion(), "1.0.2.1");
}

TEST_F(HotUpdate, ASecondPassOfTheSameListFetchesNothingAndDoesNotReload) {
    Release release;
    release.serve(server);
    server.setResList(APP_VERSION, UpdateFilesPeer::resListText("1.0.2.1", release.stage()));
    ASSERT_TRUE(pass());
    const std::string code = release.stage()[0].code;
    ASSERT_EQ(server.requestsForFile(code), 1u);

    // The reload gave fresh registries; the updater and its current list stayed.
    start();
    // Frames are run by hand here because pass() would return only after the end callback, when
    // the status label has already gone.
    ASSERT_TRUE(testsupport::runFramesUntil(
        shell.headless(), [&] { return shell.headless().labelText(HallUpdateView::STATUS_LABEL_NAME) == "Update completed"; }));
    // The end shows 100 % for one frame, then the display goes and the login goes on.
    EXPECT_EQ(shell.headless().labelText("LoginProgressPercent"), "100%");
    // Still the count of the first pass: the callback of the second comes one frame after the 100
    // % is shown.
    EXPECT_EQ(ends, 1);
    shell.headless().runFrames(1);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(qz().ui->LoginProgress->isVisible());
    EXPECT_EQ(server.requestsForFile(code), 1u);
    EXPECT_FALSE(view->shouldReload());
    // The one archive is from the first pass; nothing was handed over again.
    EXPECT_EQ(archives.loaded().size(), 1u);
}

// One bad file out of four is enough to lose the whole folder, since a partly valid update must
// not run.
TEST_F(HotUpdate, ADamagedOrMissingFileMakesTheNextStartClearTheFolder) {
    Release release;
    release.serve(server);
    server.setResList(APP_VERSION, UpdateFilesPeer::resListText("1.0.2.1", release.stage()));
    struct Case {
        const char* what;
        std::function<void(const std::string& upd)> spoil;
    };
    // Damage and absence are tried for both kinds of entry. The last case removes the archive of
    // the other processor, which is not loaded here but is checked all the same.
    const Case cases[] = {
        {"picture damaged", [](const std::string& u) { std::ofstream(u + "res/image/a.png") << "scribbled"; }},
        {"sound missing", [](const std::string& u) { fs::remove(u + "res/sounds/b.ogg"); }},
        {"archive damaged", [](const std::string& u) { std::ofstream(u + "game32.zip") << "PK"; }},
        {"archive missing", [](const std::string& u) { fs::remove(u + "lib64/game64.zip"); }},
    };
    // The rounds share one app folder. Each can install the same list again only because the
    // clearing of the round before put the current version back to 1.0.0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(pass());
        ASSERT_TRUE(has("ResList"));
        c.spoil(upd());
        restart();
        EXPECT_FALSE(has("ResList"));
        EXPECT_FALSE(has("res/image/a.png"));
        EXPECT_FALSE(has("game32.zip"));
        // Clearing empties the folder but leaves its two working subfolders in place for the next
        // download.
        EXPECT_TRUE(fs::is_directory(upd() + "res"));
        EXPECT_TRUE(fs::is_directory(upd() + "restmp"));
        EXPECT_EQ(currentVersion(), "1.0.0");
    }
}

// Files are fetched in list order and the pass stops at the first that fails. Here that is the
// third, game32.zip, so two files are in place and the fourth is not asked for.
TEST_F(HotUpdate, APassCutAfterItsSecondFileIsClearedAtTheNextStartAndDownloadedAgainAtTheNextLogin) {
    Release release;
    const auto stage = release.stage();
    server.setResList(APP_VERSION, UpdateFilesPeer::resListText("1.0.2.1", stage));
    server.addFile(release.picture);
    server.addFile(release.sound);
    struct Case {
        const char* what;
        // The peer's answer for game32.zip, the third entry of the list.
        HttpPeer::Reply third;
        // True when the failure comes from the clock, so that pass() has to move engine time.
        bool timesOut;
    };
    // An answer that succeeds as far as HTTP goes; only comparing its MD5 with the entry's code
    // shows that it is the wrong file.
    HttpPeer::Reply wrong;
    wrong.body = release.archive64;  // another file's content under this code
    const Case cases[] = {
        {"the server fails", HttpPeer::Reply::error(500), false},
        {"the content is not its code", wrong, false},
        {"the server is too slow", tooSlow(release.archive32), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.setFileReply(stage[2].code, c.third);
        auto askedForThird = [&] { return server.requestsForFile(stage[2].code); };
        // An empty function tests as false in pass(), which then leaves engine time alone. Both
        // branches need the same type, hence the explicit std::function.
        ASSERT_TRUE(pass(APP_VERSION, c.timesOut ? askedForThird : std::function<std::size_t()>()));
        EXPECT_TRUE(has("res/image/a.png"));
        EXPECT_TRUE(has("res/sounds/b.ogg"));
        EXPECT_FALSE(has("game32.zip"));
        // The installed list names the missing file; this run keeps its earlier current list.
        EXPECT_TRUE(has("ResList"));
        EXPECT_EQ(currentVersion(), "1.0.0");
        EXPECT_FALSE(view->shouldReload());
        EXPECT_TRUE(archives.loaded().empty());
        // The count covers all rounds so far, so zero means that no case went on to the fourth
        // file.
        EXPECT_EQ(server.requestsForFile(stage[3].code), 0u);

        // ResList names game32.zip, which is not there, so the start finds the update incomplete.
        // This also gives the next case an empty folder.
        restart();
        EXPECT_FALSE(has("ResList"));
        EXPECT_FALSE(has("res/image/a.png"));
    }

    // Puts the right content for game32.zip in place of the slow answer left by the last case, and
    // offers game64.zip for the first time.
    release.serve(server);
    // The three cut passes asked for the picture as well, so only the growth by one shows that it
    // was fetched again.
    const std::size_t pictureAsked = server.requestsForFile(stage[0].code);
    ASSERT_TRUE(pass());
    EXPECT_EQ(server.requestsForFile(stage[0].code), pictureAsked + 1);
    EXPECT_TRUE(has("game32.zip"));
    EXPECT_TRUE(has("lib64/game64.zip"));
    EXPECT_EQ(currentVersion(), "1.0.2.1");
}

// Covers two kinds of refusal: lists that read well but name an impossible place, and texts that
// are not a list at all. Either way nothing may be requested, written or run, and the login must
// go on.
TEST_F(HotUpdate, AListNamingAPlaceOutsideTheFolderOrNotReadingWritesNothingAnywhere) {
    // The file is served under its MD5, so an unguarded pass would fetch it and write it: every
    // place below lands inside the test's own writable folder, where the tree shows it.
    const std::string content = "escaped";
    const std::string code = server.addFile(content);
    const std::string home = shell.headless().home().path();
    // Each list a newer hot update than the one before, so that none is taken as installed already.
    int hotUpdates = 0;
    auto listNaming = [&](const std::string& path, const std::string& name) {
        return UpdateFilesPeer::resListText("1.0.2." + std::to_string(++hotUpdates), {{"replace", name, path, code}});
    };
    const std::pair<const char*, std::string> lists[] = {
        {"a path climbing out", listNaming("../", "x")},
        {"a name climbing out", listNaming("res/", "../../x")},
        {"an absolute path", listNaming(home + "/abs/", "x")},
        {"an entry naming no file", listNaming("res/", "")},
        {"a list that does not read", "return { ver = '1.0.2.1', stage = {"},
        {"a script, not a list", "os.execute('touch " + home + "/ran') return {}"},
    };
    // Taken after the app has booted, since starting it creates folders of its own. One snapshot
    // serves all cases because each must leave the tree as it was.
    const auto before = tree();
    for (const auto& [what, list] : lists) {
        SCOPED_TRACE(what);
        server.setResList(APP_VERSION, list);
        ASSERT_TRUE(pass());
        // Equality also rules out a stored ResList or a leftover temporary list, besides the
        // escaped file and the script's "ran".
        EXPECT_EQ(tree(), before);
        EXPECT_EQ(server.requestsForFile(code), 0u);
        EXPECT_EQ(currentVersion(), "1.0.0");
    }
}

// The release's files are all on offer, so a list taken by mistake would show at once as a request
// for the picture.
TEST_F(HotUpdate, APassThatCannotStartOrFindsANewerAppsListChangesNothing) {
    Release release;
    release.serve(server);
    HttpPeer::Reply newerApp;
    // Served under 1.0.2 but meant for app 1.0.3: the first three parts of the version decide
    // which app a list belongs to.
    newerApp.body = UpdateFilesPeer::resListText("1.0.3.1", release.stage());
    struct Case {
        const char* what;
        HttpPeer::Reply list;
        bool timesOut;
    };
    const Case cases[] = {
        {"no list for this version", HttpPeer::Reply::error(404), false},
        {"a list for a newer app", newerApp, false},
        {"the list does not come in time", tooSlow(UpdateFilesPeer::resListText("1.0.2.1", release.stage())), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.setResListReply(APP_VERSION, c.list);
        // Here the slow answer is the list itself, so the requests for the list are what pass()
        // has to watch.
        auto askedForList = [&] { return server.requestsForList(APP_VERSION); };
        ASSERT_TRUE(pass(APP_VERSION, c.timesOut ? askedForList : std::function<std::size_t()>()));
        EXPECT_FALSE(has("ResList"));
        EXPECT_FALSE(has("res/image/a.png"));
        EXPECT_EQ(server.requestsForFile(release.stage()[0].code), 0u);
        // Hidden again after a failed pass as well, or it would stay over the login screen.
        EXPECT_FALSE(view->isVisible());
    }
}

TEST_F(HotUpdate, AListOverFourMiBIsRefusedLikeOneThatDoesNotReadAndTheLoginGoesOn) {
    Release release;
    release.serve(server);
    // A list that reads, made large by its "remove" part, which the client never looks at.
    auto listOf = [&](std::size_t size) {
        // The text is built first because its length decides how much padding is needed to reach
        // the exact size.
        std::string text = UpdateFilesPeer::resListText("1.0.2.1", release.stage());
        const std::string empty = "remove = {}";
        std::string padding = "remove = { '";
        // The padding takes the place of the 11 characters of "remove = {}". It has 12 in front
        // and 3 behind, so the filling is size - text - 4. A text of 500 brought to 1000 gets 496
        // of them: 12 + 496 + 3 = 511, and 500 - 11 + 511 = 1000.
        padding += std::string(size - text.size() + empty.size() - padding.size() - 3, 'x');
        padding += "' }";
        // The searched text must occur exactly so in the generated list. If its spacing ever
        // changes, find() gives npos and replace() throws.
        text.replace(text.find(empty), empty.size(), padding);
        EXPECT_EQ(text.size(), size);
        return text;
    };
    // One byte over the limit, while the text itself would still read as a list.
    server.setResList(APP_VERSION, listOf(UpdateController::MAX_LIST_BYTES + 1));
    ASSERT_TRUE(pass());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(has("ResList"));
    EXPECT_FALSE(has("ResListTemp"));
    EXPECT_EQ(server.requestsForFile(release.stage()[0].code), 0u);
    EXPECT_EQ(currentVersion(), "1.0.0");
    EXPECT_FALSE(view->isVisible());

    // One of exactly 4 MiB is still a list.
    server.setResList(APP_VERSION, listOf(UpdateController::MAX_LIST_BYTES));
    ASSERT_TRUE(pass());
    EXPECT_EQ(ends, 2);
    // The version refused a moment ago is accepted now, since the refusal left the current version
    // at 1.0.0.
    EXPECT_EQ(currentVersion(), "1.0.2.1");
    EXPECT_TRUE(has("res/image/a.png"));
}

TEST_F(HotUpdate, AFileIsWrittenAsItArrivesAndOnlyAMatchingOneReachesItsPlace) {
    // A file of 12 MiB, which the download never holds whole: it goes to the scratch folder with its
    // MD5 taken on the way and is moved to its place once it matches.
    std::string big(12 * 1024 * 1024, '\0');
    // The low byte of the sum moves on by one with each 4096-byte block: byte 0 is 0 and byte 4096
    // is 1. A block lost, doubled or swapped with its neighbour therefore changes the MD5, which
    // it would not in a file of equal blocks.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + i / 4096);
    const std::string code = server.addFile(big);
    // The code of a content that the peer does not send, so the download arrives complete but
    // cannot match.
    const std::string damagedCode = engine::Md5::fromText("the sound as listed");
    HttpPeer::Reply damaged;
    damaged.body = "another sound";
    server.setFileReply(damagedCode, damaged);

    server.setResList(APP_VERSION, UpdateFilesPeer::resListText("1.0.2.1", {{"replace", "big.png", "res/image/", code}}));
    ASSERT_TRUE(pass());
    EXPECT_EQ(currentVersion(), "1.0.2.1");
    EXPECT_EQ(engine::Md5::fromFile(upd() + "res/image/big.png").value, code);
    // The scratch folder is empty after success too, as the file was moved and not copied.
    EXPECT_TRUE(fs::is_empty(upd() + "restmp"));

    // Keeps the installed big.png and adds the sound that will not match, so this pass fails on
    // top of an update that works.
    server.setResList(APP_VERSION, UpdateFilesPeer::resListText("1.0.2.2", {{"replace", "big.png", "res/image/", code},
                                                                            {"replace", "b.ogg", "res/sounds/", damagedCode}}));
    ASSERT_TRUE(pass());
    EXPECT_FALSE(has("res/sounds/b.ogg"));
    EXPECT_TRUE(fs::is_empty(upd() + "restmp"));
    EXPECT_EQ(currentVersion(), "1.0.2.1");
}

TEST_F(HotUpdate, AStoreUpdateOfTheAppClearsTheFilesOfTheOldVersionFirst) {
    Release release;
    release.serve(server);
    server.setResList(APP_VERSION, UpdateFilesPeer::resListText("1.0.2.5", release.stage()));
    ASSERT_TRUE(pass());
    ASSERT_TRUE(has("res/image/a.png"));

    // The store brought 1.0.3, for which the server has only a list of a later app.
    server.setResList("1.0.3", UpdateFilesPeer::resListText("1.0.4.1", release.stage()));
    ASSERT_TRUE(pass("1.0.3"));
    EXPECT_FALSE(has("res/image/a.png"));
    EXPECT_FALSE(has("ResList"));
    EXPECT_EQ(currentVersion(), "1.0.0");
}

// The setup gives values of two kinds: some must come through the reload and others must return to
// their defaults. It also leaves a live connection and a pending timer, which the retired services
// must not keep running.
TEST_F(HotUpdate, TheReloadRetiresTheOldServicesAndKeepsWhatTheLoginSceneSet) {
    testsupport::LogCapture log;
    settings::DEBUG = 5;  // the watchdog's line is a warning
    qz().GameState->putInt(Const::KEY_LANGUAGE, 2);
    MyApp::applyLanguage(2);
    qz().Const->fansURL = "https://store.example/app";
    qz().Const->GID = 2004;
    qz().Const->SERVER_CHANNEL = "2004102";
    qz().Const->timeZone = "+5:30";
    qz().Const->hotfix = server.hotfixUrl();
    qz().PlayerManager->setUid(42);
    bool oldTimerFired = false;
    // Belongs to the old pool. The flag is read at the very end, after engine time has moved on.
    qz().SchedulerPool->delayCall([&](SchedulerPool&) { oldTimerFired = true; }, 1);

    // The old connection is up when the reload comes.
    testsupport::LoopbackListener gameServer;
    qz().Const->IP = "127.0.0.1";
    qz().Const->PORT = std::to_string(gameServer.port());
    qz().socket.GameSocket->serverConnect();
    auto connection = gameServer.accept();
    ASSERT_TRUE(connection.valid());
    // The listener can accept before the client has noticed its own connection, so frames run
    // until both sides agree.
    ASSERT_TRUE(testsupport::runFramesUntil(shell.headless(), [&] { return qz().socket.GameSocket->isConnected(); }));
    const auto& scheduler = shell.headless().director().getScheduler();
    // Counted with the connection up, so it includes the timers that go with it. The scheduler is
    // the director's and is read again after the reload.
    const std::size_t timersBefore = scheduler.timerCount();

    Release release;
    release.serve(server);
    server.setResList(APP_VERSION, UpdateFilesPeer::resListText("1.0.2.1", release.stage()));
    ASSERT_TRUE(pass());
    ASSERT_TRUE(view->shouldReload());

    // Seen from the server's side: the old socket has to be really closed, not merely dropped from
    // the registry.
    EXPECT_TRUE(connection.waitForClose());
    EXPECT_FALSE(qz().socket.GameSocket->isConnected());
    // The user, the update address and the game server's address come from a login, so the fresh
    // registries start without them.
    EXPECT_EQ(qz().PlayerManager->getUid(), 0);
    EXPECT_FALSE(qz().Const->hotfix.has_value());
    EXPECT_FALSE(qz().Const->IP.has_value());
    EXPECT_EQ(qz().Const->fansURL, "https://store.example/app");
    EXPECT_EQ(qz().Const->GID, 2004);
    EXPECT_EQ(qz().Const->SERVER_CHANNEL, "2004102");
    EXPECT_EQ(qz().Const->timeZone, "+5:30");
    EXPECT_EQ(settings::LANG, settings::LANG_INDIA);
    // Shows that the new language table was loaded in the kept language, not only that the setting
    // survived.
    EXPECT_EQ(poker().LangUtil->getText("COMMON", "UPDATED"), "अपडेट पूरा हुआ");
    EXPECT_TRUE(qz().PurchaseManager->hasPayPlugin(PurchaseManager::CHECKOUT));
    // One connection listens on the bus and one watchdog runs: nothing acts twice.
    for (auto event : {SocketService::EVT_PACKET_RECEIVED, SocketService::EVT_CONN_SUCCESS, SocketService::EVT_CONN_FAIL,
                       SocketService::EVT_ERROR, SocketService::EVT_CLOSED})
        EXPECT_EQ(PushCenter::listenerCount(event), 1u) << event;
    EXPECT_LE(scheduler.timerCount(), timersBefore);
    // Drops the lines logged so far, so that only runs of the coming interval are counted.
    log.lines.clear();
    shell.headless().advance(GameSocket::WATCHDOG_INTERVAL);
    int watchdogRuns = 0;
    // Each line with the mark adds one. A watchdog left over from before the reload would bring
    // the sum to 2.
    for (const auto& line : log.lines) watchdogRuns += line.find("timer_") != std::string::npos;
    EXPECT_EQ(watchdogRuns, 1);
    EXPECT_FALSE(oldTimerFired);
}

TEST(HotUpdateScreen, ScreenshotOfAPassWaitingForItsSecondFile) {
    testsupport::BootedApp shell("linux", false);
    // The renderer has to be in place before boot(), which is why the app is created without
    // starting. The fixture boots at once and cannot be used here.
    engine::SdlRenderer& renderer = testsupport::useRealRenderer(shell.headless());
    shell.boot();
    HttpPeer http;
    UpdateFilesPeer server(http);
    Release release;
    release.serve(server);
    const auto stage = release.stage();
    // Holds the pass at its second file, so the screen stands still in the middle of an update
    // while it is measured.
    server.setFileReply(stage[1].code, tooSlow(release.sound));
    server.setResList(APP_VERSION, UpdateFilesPeer::resListText("1.0.2.1", stage));

    auto view = HallUpdateView::create();
    shell.headless().scene()->addChild(view);
    view->startUpdate([] {}, server.hotfixUrl(), APP_VERSION);
    // The index counts from 1, so 2 means that the picture is done and the sound is awaited.
    ASSERT_TRUE(testsupport::runFramesUntil(shell.headless(), [&] { return view->currUpdFileIndex() == 2; }));
    EXPECT_EQ(shell.headless().labelText(HallUpdateView::STATUS_LABEL_NAME), "Updating to the latest version");
    shell.headless().director().drawScene();
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder() + "/hot_update_pass.png"));
    // The status line is drawn in white under the spinner, right of the centre.
    auto label = shell.headless().find(HallUpdateView::STATUS_LABEL_NAME);
    ASSERT_NE(label, nullptr);
    bool white = false;
    const auto at = label->getPosition();
    // Tries up to 301 points along the line and stops at the first white one, as a single point
    // could fall between two letters.
    for (float dx = -150; dx <= 150 && !white; dx += 1) {
        testsupport::Rgb p = testsupport::pixelAt(renderer, at.x + dx, at.y);
        white = p.r > 200 && p.g > 200 && p.b > 200;
    }
    EXPECT_TRUE(white);
    // It lies clear of the login buttons, which the gateway's answer has shown by then.
    auto worldBox = [](const engine::Node& node) {
        // A bounding box is given in the parent's coordinates. The nodes may have different
        // parents, so they can be compared only after the parent's transform.
        return node.getParent()->getNodeToWorldTransform().applyToRect(node.getBoundingBox());
    };
    const engine::Rect line = worldBox(*label);
    for (const char* name : {"_guestButton", "_fbButton"}) {
        auto button = shell.headless().find(name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Rect b = worldBox(*button);
        // Two boxes are apart when one ends before the other begins on either axis. Edges that
        // touch count as apart: a line ending at x = 300 is clear of a button starting at 300.
        const bool apart = line.getMaxX() <= b.getMinX() || b.getMaxX() <= line.getMinX() ||
                           line.getMaxY() <= b.getMinY() || b.getMaxY() <= line.getMinY();
        EXPECT_TRUE(apart) << "the status line crosses " << name;
    }
    // The spinner with its percentage lies clear of the title and of both buttons.
    auto progress = shell.headless().find("LoginProgress");
    ASSERT_NE(progress, nullptr);
    ASSERT_FALSE(progress->getChildren().empty());
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    int parts = 0;
    for (const auto& part : progress->getChildren()) {
        const engine::Rect p = part->getWorldBoundingBox();
        if (p.size.width >= win.width) continue;  // the see-through touch layer's own picture
        ++parts;
        for (const char* name : {"loginTitle", "_guestButton", "_fbButton"}) {
            auto other = shell.headless().find(name);
            ASSERT_NE(other, nullptr) << name;
            const engine::Rect b = other->getWorldBoundingBox();
            const bool apart = p.getMaxX() <= b.getMinX() || b.getMaxX() <= p.getMinX() || p.getMaxY() <= b.getMinY() ||
                               b.getMaxY() <= p.getMinY();
            EXPECT_TRUE(apart) << "the spinner's part " << parts << " lies over " << name;
        }
        EXPECT_GE(p.getMinX(), 0);
        EXPECT_LE(p.getMaxX(), win.width);
    }
    // The exact number guards the loop itself: if the width test skipped a real part, its overlap
    // would go unseen.
    EXPECT_EQ(parts, 3) << "the backdrop, the spinner and the percentage";
    // The measurer is set for the class and not for one label, so it is taken off lest it reach
    // into later tests.
    engine::Label::setTextMeasurer(nullptr);
}
