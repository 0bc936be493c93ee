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

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MyApp.h"
#include "app/Qz.h"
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

// ------------------------------------------------------------------ the recorded SDL calls

namespace {

// One SDL call of the renderer, with what it was given.
struct Call {
    enum Kind {
        Clear, DrawColor, DrawBlend, ClipRect, NoClip, ColorMod, AlphaMod, TextureBlend, Copy, CopyEx,
        Geometry, FillRect, DrawRect, Flush
    } kind;
    explicit Call(Kind k) : kind(k) {}
    SDL_Texture* texture = nullptr;
    SDL_Rect src{}, dst{};
    bool hasSrc = false, hasDst = false;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

std::vector<Call>* g_recording = nullptr;

void record(Call c) {
    if (g_recording) g_recording->push_back(std::move(c));
}

Call rects(Call::Kind kind, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    Call c(kind);
    c.texture = t;
    if (src) c.src = *src, c.hasSrc = true;
    if (dst) c.dst = *dst, c.hasDst = true;
    return c;
}

}  // namespace

// The link sends the renderer's calls of these functions here (-Wl,--wrap); __real_ is SDL's.
extern "C" {
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer*, SDL_BlendMode);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_SetTextureColorMod(SDL_Texture*, Uint8, Uint8, Uint8);
int __real_SDL_SetTextureAlphaMod(SDL_Texture*, Uint8);
int __real_SDL_SetTextureBlendMode(SDL_Texture*, SDL_BlendMode);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyEx(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double, const SDL_Point*,
                            SDL_RendererFlip);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderFillRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderDrawRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderFlush(SDL_Renderer*);

int __wrap_SDL_RenderClear(SDL_Renderer* r) {
    record(Call(Call::Clear));
    return __real_SDL_RenderClear(r);
}
int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
    Call c(Call::DrawColor);
    c.r = cr, c.g = cg, c.b = cb, c.a = ca;
    record(std::move(c));
    return __real_SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
}
int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode m) {
    Call c(Call::DrawBlend);
    c.blend = m;
    record(std::move(c));
    return __real_SDL_SetRenderDrawBlendMode(r, m);
}
int __wrap_SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    record(rect ? rects(Call::ClipRect, nullptr, nullptr, rect) : Call(Call::NoClip));
    return __real_SDL_RenderSetClipRect(r, rect);
}
int __wrap_SDL_SetTextureColorMod(SDL_Texture* t, Uint8 cr, Uint8 cg, Uint8 cb) {
    Call c(Call::ColorMod);
    c.texture = t, c.r = cr, c.g = cg, c.b = cb;
    record(std::move(c));
    return __real_SDL_SetTextureColorMod(t, cr, cg, cb);
}
int __wrap_SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 ca) {
    Call c(Call::AlphaMod);
    c.texture = t, c.a = ca;
    record(std::move(c));
    return __real_SDL_SetTextureAlphaMod(t, ca);
}
int __wrap_SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode m) {
    Call c(Call::TextureBlend);
    c.texture = t, c.blend = m;
    record(std::move(c));
    return __real_SDL_SetTextureBlendMode(t, m);
}
int __wrap_SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    record(rects(Call::Copy, t, src, dst));
    return __real_SDL_RenderCopy(r, t, src, dst);
}
int __wrap_SDL_RenderCopyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst, double angle,
                            const SDL_Point* centre, SDL_RendererFlip flip) {
    Call c = rects(Call::CopyEx, t, src, dst);
    c.angle = angle, c.flip = flip;
    record(std::move(c));
    return __real_SDL_RenderCopyEx(r, t, src, dst, angle, centre, flip);
}
int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    Call c(Call::Geometry);
    c.texture = t;
    c.vertices.assign(v, v + nv);
    if (idx) c.indices.assign(idx, idx + ni);
    record(std::move(c));
    return __real_SDL_RenderGeometry(r, t, v, nv, idx, ni);
}
int __wrap_SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    record(rects(Call::FillRect, nullptr, nullptr, rect));
    return __real_SDL_RenderFillRect(r, rect);
}
int __wrap_SDL_RenderDrawRect(SDL_Renderer* r, const SDL_Rect* rect) {
    record(rects(Call::DrawRect, nullptr, nullptr, rect));
    return __real_SDL_RenderDrawRect(r, rect);
}
int __wrap_SDL_RenderFlush(SDL_Renderer* r) {
    record(Call(Call::Flush));
    return __real_SDL_RenderFlush(r);
}
}

namespace {

using namespace rdv;

// The recorded frame drawn again with SDL's own functions, nothing in between.
void replay(SDL_Renderer* r, const std::vector<Call>& calls) {
    for (const Call& c : calls) {
        const SDL_Rect* src = c.hasSrc ? &c.src : nullptr;
        const SDL_Rect* dst = c.hasDst ? &c.dst : nullptr;
        switch (c.kind) {
        case Call::Clear: __real_SDL_RenderClear(r); break;
        case Call::DrawColor: __real_SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); break;
        case Call::DrawBlend: __real_SDL_SetRenderDrawBlendMode(r, c.blend); break;
        case Call::ClipRect: __real_SDL_RenderSetClipRect(r, dst); break;
        case Call::NoClip: __real_SDL_RenderSetClipRect(r, nullptr); break;
        case Call::ColorMod: __real_SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b); break;
        case Call::AlphaMod: __real_SDL_SetTextureAlphaMod(c.texture, c.a); break;
        case Call::TextureBlend: __real_SDL_SetTextureBlendMode(c.texture, c.blend); break;
        case Call::Copy: __real_SDL_RenderCopy(r, c.texture, src, dst); break;
        case Call::CopyEx: __real_SDL_RenderCopyEx(r, c.texture, src, dst, c.angle, nullptr, c.flip); break;
        case Call::Geometry:
            __real_SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                                      c.indices.empty() ? nullptr : c.indices.data(), static_cast<int>(c.indices.size()));
            break;
        case Call::FillRect: __real_SDL_RenderFillRect(r, dst); break;
        case Call::DrawRect: __real_SDL_RenderDrawRect(r, dst); break;
        case Call::Flush: __real_SDL_RenderFlush(r); break;
        }
    }
}

constexpr long long ME = 10086;

Json seated(long long uid, int seat, const char* name, long long money, long long bet) {
    Json p = {{"uid", uid},       {"seatId", seat},          {"money", money}, {"gold", 0},
              {"gameinfo", ""}, {"state", RedorevConst::USER_PLAY}, {"betNum", bet}};
    p["userinfo"] = Json{{"nickName", name}, {"gender", uid % 2}, {"gid", 1}}.dump();
    return p;
}

// The booted app at a full table, its pictures uploaded, one frame of it recorded.
struct Table {
    testsupport::BootedApp shell{"linux", false};
    engine::SdlRenderer& renderer;
    RedorevRoomScene* room = nullptr;
    std::vector<Call> frame;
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
        g_recording = &calls;
        shell.headless().director().drawScene();
        g_recording = nullptr;
        frame = std::move(calls);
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

size_t count(const std::vector<Call>& calls, std::initializer_list<Call::Kind> kinds) {
    size_t n = 0;
    for (const Call& c : calls)
        for (auto k : kinds) n += c.kind == k;
    return n;
}

void describe(benchmark::State& state, const std::vector<Call>& calls) {
    state.counters["copies"] = static_cast<double>(count(calls, {Call::Copy, Call::CopyEx}));
    state.counters["triangles"] = static_cast<double>(count(calls, {Call::Geometry}));
    state.counters["rects"] = static_cast<double>(count(calls, {Call::FillRect, Call::DrawRect}));
    state.counters["calls"] = static_cast<double>(calls.size());
}

void BM_BareTableFrame(benchmark::State& state) {
    Table& t = table();
    if (!t.ok) return state.SkipWithError("the table did not come up");
    SDL_Renderer* r = t.renderer.sdl();
    for (auto _ : state) {
        replay(r, t.frame);
        benchmark::DoNotOptimize(t.renderer.surface()->pixels);
    }
    describe(state, t.frame);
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
    g_recording = &calls;
    director.drawScene();
    g_recording = nullptr;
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
