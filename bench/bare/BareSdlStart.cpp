// The least program that does what the client must do before its first frame: the same
// 1280x720 software surface and renderer, the same audio device, one frame cleared and finished.
// Run by StartupBench as the baseline of the client's start-up; it prints "frame" and exits.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

int main(int, char**) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
    if (!renderer) return 1;
    bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    std::printf("frame%s\n", audio ? "" : " (no audio)");
    std::fflush(stdout);
    if (audio) Mix_CloseAudio();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(canvas);
    SDL_Quit();
    return 0;
}
