/*
 * Every wrapped SDL call goes through its __wrap_ function, which appends a Call to the list that
 * g_recording points at and then hands the same arguments to SDL. The turn wrapper does the same
 * for a draw that makes no SDL call, by writing down SDL calls that stand for it. replay later
 * walks such a list through the __real_ functions, and count and describe turn it into counters. A
 * Call holds its texture as a bare pointer, so the textures must live until the last replay.
 */
#include "common/SdlCallRecord.h"

#include <cmath>

#include "engine/render/PixelOps.h"

namespace benchsupport {
namespace {

}  // namespace
// Null means that nothing is recorded. The list belongs to the caller of startRecording and must
// outlive the recording. The pointer has no lock, so the wrapped calls and start and stop belong
// on one thread.
std::vector<Call>* g_recording = nullptr;
namespace {

// Without a recording the call is dropped here, but the wrappers have already built it by then.
void record(Call c) {
    if (g_recording) g_recording->push_back(std::move(c));
}

// Copies the rectangles, since the caller's may be gone by the time of the replay. SDL reads a
// null rectangle as the whole texture or target, so hasSrc and hasDst keep null apart from a
// rectangle of zeros.
Call rects(Call::Kind kind, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    Call c(kind);
    c.texture = t;
    if (src) c.src = *src, c.hasSrc = true;
    if (dst) c.dst = *dst, c.hasDst = true;
    return c;
}

}  // namespace

// The list is not cleared: new calls go after those it already holds. A second start without a
// stop moves the recording to the new list.
void startRecording(std::vector<Call>& into) { g_recording = &into; }
void stopRecording() { g_recording = nullptr; }

}  // namespace benchsupport

using benchsupport::Call;
using benchsupport::record;
using benchsupport::rects;

// The link sends the renderer's calls of these functions here (-Wl,--wrap); __real_ is SDL's.
extern "C" {
// C linkage carries no parameter types, so a signature that differs from SDL's would still link
// and then pass wrong arguments. A further wrapped function needs its declaration here, a wrapper,
// a Call::Kind, a case in replay and its own --wrap option.
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer*, SDL_BlendMode);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_SetTextureColorMod(SDL_Texture*, Uint8, Uint8, Uint8);
int __real_SDL_SetTextureAlphaMod(SDL_Texture*, Uint8);
int __real_SDL_SetTextureBlendMode(SDL_Texture*, SDL_BlendMode);
int __real_SDL_SetTextureScaleMode(SDL_Texture*, SDL_ScaleMode);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyEx(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double, const SDL_Point*,
                            SDL_RendererFlip);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderFillRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderDrawRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderFlush(SDL_Renderer*);

// Like the other wrappers it records first and returns SDL's own result, so a call that SDL
// refuses is in the list too.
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
    // A null rectangle turns clipping off and gets a kind of its own. A real one is kept in dst,
    // where replay looks for it.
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
int __wrap_SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode m) {
    Call c(Call::TextureScale);
    c.texture = t, c.scale = m;
    record(std::move(c));
    return __real_SDL_SetTextureScaleMode(t, m);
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
    // The arrays are copied because the caller may reuse them after the call. Without indices the
    // list stays empty, which replay turns back into a null pointer.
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

// The renderer draws a turn that changes every frame (a skeleton's part, a spinning particle) and
// a blended picture at its own size straight onto the frame, with no SDL call. The bare side draws
// them as a plain SDL program does: SDL's own turned copy of the same region into the same box, at
// the nearest texel, or its plain blended copy. The texture is
// the one whose tint the renderer set just before.
void REDOREV_REAL_TURN(SDL_Surface*, const SDL_Rect&, engine::PixelView, const SDL_Rect&, engine::Vec2, engine::Vec2,
                       engine::Vec2, engine::Color3B, uint8_t, engine::TurnBlend);
// p0 is a corner of the drawn part, and a and c are the edges that leave it. SDL wants an upright
// box and an angle about its middle instead. With p0 (100, 100), a (0, 64) and c (-64, 0) the
// middle is (68, 132), the box is 64x64 at (36, 100) and the angle is 90 degrees with no flip.
void REDOREV_WRAP_TURN(SDL_Surface* dst, const SDL_Rect& clip, engine::PixelView src, const SDL_Rect& region,
                       engine::Vec2 p0, engine::Vec2 a, engine::Vec2 c, engine::Color3B color, uint8_t alpha,
                       engine::TurnBlend blend) {
    if (benchsupport::g_recording) {
        SDL_Texture* t = nullptr;
        // Searches from the newest call backwards, as src gives pixels and not a texture. Only
        // calls of this recording are seen; with no ColorMod among them t stays null.
        for (auto it = benchsupport::g_recording->rbegin(); it != benchsupport::g_recording->rend() && !t; ++it)
            if (it->kind == Call::ColorMod) t = it->texture;
        const float la = a.length(), lc = c.length();
        auto near = [](float x) { return std::fabs(x) < 1e-3f; };
        double angle = std::atan2(a.y, a.x) * 180.0 / 3.14159265358979323846;
        // The sign of the cross product tells whether the part is mirrored. The angle follows a
        // alone, so a mirrored c becomes a vertical flip: a (0, 64) with c (64, 0) gives -4096,
        // hence 90 degrees and a flip.
        int flip = a.x * c.y - a.y * c.x < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        // Edges along the axes need no turn, only flips. For a (-64, 0) and c (0, 64) the lines
        // above give 180 degrees with a vertical flip; this gives the same picture as angle 0 with
        // a horizontal flip.
        if (near(a.y) && near(c.x)) {
            angle = 0;
            flip = (a.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.y < 0 ? SDL_FLIP_VERTICAL : 0);
        }
        const engine::Vec2 centre = p0 + a * 0.5f + c * 0.5f;
        const SDL_Rect box{static_cast<int>(std::lround(centre.x - la / 2)), static_cast<int>(std::lround(centre.y - lc / 2)),
                           static_cast<int>(std::lround(la)), static_cast<int>(std::lround(lc))};
        // Blend and scale mode are set on the texture itself, so they must come before the copy in
        // the list.
        Call mode(Call::TextureBlend);
        mode.texture = t, mode.blend = blend == engine::TurnBlend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        record(std::move(mode));
        Call nearest(Call::TextureScale);
        nearest.texture = t, nearest.scale = SDL_ScaleModeNearest;
        record(std::move(nearest));
        if (near(a.y) && near(c.x) && a.x > 0 && c.y > 0) {
            // Upright at its own size: SDL's plain blended copy.
            record(rects(Call::Copy, t, &region, &box));
        } else {
            Call copy = rects(Call::CopyEx, t, &region, &box);
            copy.angle = angle, copy.flip = static_cast<SDL_RendererFlip>(flip);
            record(std::move(copy));
        }
        // The filter stays on a texture until it is set again, so without this later copies of it
        // would replay at the nearest texel too.
        Call linear(Call::TextureScale);
        linear.texture = t, linear.scale = SDL_ScaleModeLinear;
        record(std::move(linear));
    }
    // The real draw always runs, recording or not. Its colour and alpha are not recorded here: the
    // replay tints with what the texture was last given.
    REDOREV_REAL_TURN(dst, clip, src, region, p0, a, c, color, alpha, blend);
}
}

namespace benchsupport {

// The recorded frame drawn again with SDL's own functions, nothing in between.
void replay(SDL_Renderer* r, const std::vector<Call>& calls) {
    // The __real_ functions keep a replay out of any recording; appending to this same list while
    // walking it would break the loop. The renderer must be the one that made the textures.
    // Colours, clip and modes set here remain after the last call.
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
        case Call::TextureScale: __real_SDL_SetTextureScaleMode(c.texture, c.scale); break;
        case Call::Copy: __real_SDL_RenderCopy(r, c.texture, src, dst); break;
        // A null centre makes SDL turn about the middle of dst, which is how the turn wrapper
        // chose its box.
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

// Adds one for each listed kind that matches, so a kind named twice would count twice.
size_t count(const std::vector<Call>& calls, std::initializer_list<Call::Kind> kinds) {
    size_t n = 0;
    for (const Call& c : calls)
        for (auto k : kinds) n += c.kind == k;
    return n;
}

// The triangles counter counts geometry calls, however many vertices each has. The calls counter
// also takes in state changes, clears and flushes, so it is more than the sum of the others when
// there are some.
void describe(benchmark::State& state, const std::vector<Call>& calls) {
    state.counters["copies"] = static_cast<double>(count(calls, {Call::Copy, Call::CopyEx}));
    state.counters["triangles"] = static_cast<double>(count(calls, {Call::Geometry}));
    state.counters["rects"] = static_cast<double>(count(calls, {Call::FillRect, Call::DrawRect}));
    state.counters["calls"] = static_cast<double>(calls.size());
}

}  // namespace benchsupport
