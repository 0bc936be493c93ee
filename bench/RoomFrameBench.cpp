// A frame of a full card table in the middle of a hand, built by the room's own code from the
// messages a table receives and drawn by the software renderer at 1280x720: five seats with their
// avatars, balances and the turn's ring, fifteen cards, bet piles and the pot, chips in flight,
// the action bar and a loudspeaker line on its ticker.
//
// Beside it, the bare SDL2 calls that draw the same pictures at the same places: every call the
// renderer made to SDL in one frame is recorded on its way through (the link wraps the SDL
// functions the renderer calls) and replayed as a plain list, with no scene graph, no layout and
// no renderer of ours. The ratio of the two is what the scene graph and the renderer add.
//
// And the same table in a frame in which nothing moved: the clock moves on, the frame loop runs,
// and nothing is drawn again.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/manager/SpeakerManager.h"
#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/SeatManager.h"
#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scheduler.h"
#include "engine/render/SdlRenderer.h"
#include "support/BootedApp.h"
#include "support/Screenshots.h"
#include "common/SdlCallRecord.h"

namespace {

using namespace rdv;
using namespace benchsupport;

constexpr long long ME = 10086;

Json seated(long long uid, int seat, const char* name, long long money, long long bet) {
    Json p = {{"uid", uid},       {"seatId", seat},          {"money", money}, {"gold", 0},
              {"gameinfo", ""}, {"state", RedorevConst::USER_PLAY}, {"betNum", bet}};
    p["userinfo"] = Json{{"nickName", name}, {"gender", uid % 2}, {"gid", 1}}.dump();
    return p;
}

// The coverage (0..255) of the circle that fills a box, sampled four by four in each pixel.
uint32_t circleCoverage(const SDL_Rect& box, int x, int y) {
    const float cx = box.w / 2.f, cy = box.h / 2.f, r = std::min(box.w, box.h) / 2.f;
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const float dx = x + (sx + 0.5f) / 4 - cx, dy = y + (sy + 0.5f) / 4 - cy;
            inside += dx * dx + dy * dy <= r * r;
        }
    return static_cast<uint32_t>(inside * 255 / 16);
}

// The frame as a plain SDL program draws it. The renderer clips each round avatar itself (it keeps
// the pixels under the circle's box, lets the picture draw and puts back what lies outside the
// circle), which no SDL call carries; a plain program draws a round picture masked beforehand, with
// one blended copy. Each shaped clip of the recording (a flush before its clip rectangle is set, and
// again before it is lifted) becomes such a copy: a picture of the box with the finished frame's
// pixels and the circle's coverage as alpha.
std::vector<Call> withPreMaskedAvatars(SDL_Renderer* r, SDL_Surface* finished, const std::vector<Call>& calls,
                                       int& avatars) {
    std::vector<Call> out;
    avatars = 0;
    auto clipAfterFlush = [&](size_t i, bool lifted) {
        return i + 1 < calls.size() && calls[i].kind == Call::Flush &&
               (calls[i + 1].kind == Call::ClipRect || (lifted && calls[i + 1].kind == Call::NoClip));
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        if (!clipAfterFlush(i, false)) {
            out.push_back(calls[i]);
            continue;
        }
        size_t end = i + 2;
        while (end < calls.size() && !clipAfterFlush(end, true)) ++end;
        if (end >= calls.size()) {
            out.push_back(calls[i]);
            continue;
        }
        const SDL_Rect box = calls[i + 1].dst;
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < box.h; ++y) {
            const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(finished->pixels) +
                                                                 (box.y + y) * finished->pitch) + box.x;
            auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) + y * picture->pitch);
            for (int x = 0; x < box.w; ++x) to[x] = (from[x] & 0xFFFFFFu) | (circleCoverage(box, x, y) << 24);
        }
        SDL_Texture* masked = SDL_CreateTextureFromSurface(r, picture);
        SDL_FreeSurface(picture);
        Call blend(Call::TextureBlend);
        blend.texture = masked, blend.blend = SDL_BLENDMODE_BLEND;
        Call copy(Call::Copy);
        copy.texture = masked, copy.dst = box, copy.hasDst = true;
        out.push_back(blend);
        out.push_back(copy);
        out.push_back(calls[end + 1]);  // the clip in force before the avatar's
        ++avatars;
        i = end + 1;
    }
    return out;
}

// The booted app at a full table, its pictures uploaded, one frame of it recorded.
struct Table {
    testsupport::BootedApp shell{"linux", false};
    engine::SdlRenderer& renderer;
    RedorevRoomScene* room = nullptr;
    std::vector<Call> frame;   // what the renderer asked of SDL
    std::vector<Call> plain;   // the same frame with its avatars drawn as a plain program does
    int avatars = 0;
    bool ok = false;

    Table() : renderer(testsupport::useRealRenderer(shell.headless())) {
        shell.boot();
        qz().PlayerManager->setUid(ME);
        app().gameId = 2000;
        app().tid = 8;
        RedorevConst::isFinalGame = true;
        RoomInfo::getInstance().reset();
        poker().enterScene("app.module.redorevroom.RedorevRoomScene");
        shell.headless().runFrames(1);
        room = dynamic_cast<RedorevRoomScene*>(shell.headless().scene().get());
        if (!room) return;

        // The table's login reply in the middle of a hand: five players, two of whom looked at
        // their cards, the player's own cards face up.
        Json players = {seated(501, 0, "Asha", 18250, 200), seated(502, 1, "Bilal", 7400, 100),
                        seated(ME, 2, "Me", 12000, 200), seated(503, 3, "Chitra", 56100, 400),
                        seated(504, 4, "Dev", 3300, 100)};
        players[0]["isSeen"] = 1;
        players[2]["isSeen"] = 1;
        Json reply = {{"ret", 0},       {"tid", 8},          {"level", 2001},       {"state", 1},
                      {"smallbet", 100}, {"dSeatId", 1},     {"maxBlindCount", 4}, {"potLimit", 102400},
                      {"chaalLimit", 12800}, {"totalBet", 1500}, {"players", players},
                      {"mCards", {0x3E, 0x2E, 0x1E}}, {"cardType", 5}};
        reply["cmd"] = SocketProtocol::SVR_REDOREV_LOGIN_ROOM;
        room->getController().processPacket_(reply);
        auto& ctx = room->getController().ctx();
        auto& seats = *ctx.seatManager;
        seats.updateSeeCardInfo();

        // The player's turn: the bar up, the ring running round the own seat.
        RoomInfo::TableInfo info;
        info.chaalLimit = 12800;
        RoomInfo::getInstance().setTableInfo(info);
        RoomInfo::getInstance().calcMyCurRoundBetInfo(true, 100);
        ctx.roomManager->showOperBtn({{"vsNum", 1}, {"isSeen", true}});
        seats.lightTo(2);
        seats.startCountDown(15, 2);
        // A loudspeaker line on its ticker.
        qz().SpeakerManager->showSpeaker(std::string("Asha:"), std::string("Big pot at table 8, come and watch the show!"),
                                         501LL);
        shell.headless().advance(1);
        // Two players' stakes in flight to their piles.
        seats.userAddCoin(3, 400);
        seats.userAddCoin(4, 200);
        shell.headless().advance(0.1);

        // Every picture is uploaded and every label rasterised; this frame is the one recorded.
        shell.headless().director().drawScene();
        std::vector<Call> calls;
        startRecording(calls);
        shell.headless().director().drawScene();
        stopRecording();
        frame = std::move(calls);
        plain = withPreMaskedAvatars(renderer.sdl(), renderer.surface(), frame, avatars);
        renderer.saveScreenshot(testsupport::screenshotFolder() + "/bench_room_frame.png");
        ok = true;
    }
    ~Table() { engine::Label::setTextMeasurer(nullptr); }

    // The frame loop with nothing left to move: the ring stopped, the ticker gone, the chips landed.
    void stillAll() {
        auto& seats = *room->getController().ctx().seatManager;
        seats.stopAllCountDown();
        qz().SpeakerManager->hideSpeaker();
        shell.headless().advance(3);
        // The dealer blinks every so often, the one thing on a still table that moves of itself.
        if (auto& dealer = room->getController().ctx().roomManager->dealerImg) dealer->stopAllActions();
    }
};

Table& table() {
    static Table t;
    return t;
}

void BM_BareTableFrame(benchmark::State& state) {
    Table& t = table();
    if (!t.ok) return state.SkipWithError("the table did not come up");
    SDL_Renderer* r = t.renderer.sdl();
    for (auto _ : state) {
        replay(r, t.plain);
        benchmark::DoNotOptimize(t.renderer.surface()->pixels);
    }
    describe(state, t.plain);
    state.counters["avatars"] = t.avatars;
}
BENCHMARK(BM_BareTableFrame)->Unit(benchmark::kMillisecond);

// The whole table drawn again by the frame loop: the director walks the tree and the renderer
// draws every node, as in a frame where something moved.
void BM_TableFrame(benchmark::State& state) {
    Table& t = table();
    if (!t.ok) return state.SkipWithError("the table did not come up");
    auto& director = t.shell.headless().director();
    for (auto _ : state) {
        director.markDirty();
        director.mainLoop();
        benchmark::DoNotOptimize(t.renderer.surface()->pixels);
    }
    std::vector<Call> calls;
    startRecording(calls);
    director.drawScene();
    stopRecording();
    describe(state, calls);
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

// Frames of the table as time runs: the ring counts down, the ticker scrolls, and a player's stake
// flies to its pile every half second.
void BM_TableFrameMoving(benchmark::State& state) {
    Table& t = table();
    if (!t.ok) return state.SkipWithError("the table did not come up");
    auto& app = t.shell.headless();
    auto& seats = *t.room->getController().ctx().seatManager;
    seats.startCountDown(15, 2);
    unsigned long drawn = t.renderer.stats().frames;
    long n = 0;
    for (auto _ : state) {
        if (n % 30 == 0) seats.userAddCoin(static_cast<int>(3 + (n / 30) % 2), 200);
        if (n % 600 == 599) seats.startCountDown(15, 2);
        ++n;
        app.clock().advance(testsupport::HeadlessApp::FRAME);
        app.director().mainLoop();
    }
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(t.renderer.stats().frames - drawn),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TableFrameMoving)->Unit(benchmark::kMillisecond);

// Runs last: it stops what moves on the table.
void BM_TableIdleFrame(benchmark::State& state) {
    Table& t = table();
    if (!t.ok) return state.SkipWithError("the table did not come up");
    t.stillAll();
    auto& app = t.shell.headless();
    unsigned long drawn = t.renderer.stats().frames;
    for (auto _ : state) {
        app.clock().advance(testsupport::HeadlessApp::FRAME);
        app.director().mainLoop();
    }
    state.counters["drawn"] = static_cast<double>(t.renderer.stats().frames - drawn);
    state.counters["actions"] = static_cast<double>(app.director().getActionManager().getNumberOfRunningActions());
}
BENCHMARK(BM_TableIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
