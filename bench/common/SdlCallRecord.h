#pragma once
// The SDL calls a frame of the renderer makes, recorded on their way to SDL (the benchmark's link
// wraps the SDL functions the renderer calls, -Wl,--wrap) and replayed as a plain list with SDL's
// own functions: the same textures at the same places, with no scene graph, no layout and no
// renderer of ours. A benchmark beside its replay shows what the node tree, the walk and the
// renderer add to the SDL work.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <vector>

namespace benchsupport {

// One SDL call of the renderer, with what it was given.
struct Call {
    enum Kind {
        Clear, DrawColor, DrawBlend, ClipRect, NoClip, ColorMod, AlphaMod, TextureBlend, TextureScale, Copy,
        CopyEx, Geometry, FillRect, DrawRect, Flush
    } kind;
    explicit Call(Kind k) : kind(k) {}
    SDL_Texture* texture = nullptr;
    SDL_Rect src{}, dst{};
    bool hasSrc = false, hasDst = false;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// Records every wrapped call into `into` until it is stopped (at most one recording at a time).
void startRecording(std::vector<Call>& into);
void stopRecording();

// The recorded calls drawn again with SDL's own functions, nothing in between.
void replay(SDL_Renderer* r, const std::vector<Call>& calls);

size_t count(const std::vector<Call>& calls, std::initializer_list<Call::Kind> kinds);
// The copies, triangle lists, rectangles and all calls of a frame as the benchmark's counters.
void describe(benchmark::State& state, const std::vector<Call>& calls);

}  // namespace benchsupport
