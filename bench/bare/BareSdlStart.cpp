// The least program that does what the client must do before its first frame: the same
// 1280x720 software surface and renderer, the same audio device opened the same way (SDL's own,
// 44.1 kHz 16-bit stereo, a callback that mixes), one frame cleared and finished.
// Run by StartupBench as the baseline of the client's start-up; it prints "frame" and exits.
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {
void silence(void*, Uint8* out, int bytes) { std::memset(out, 0, static_cast<size_t>(bytes)); }
}  // namespace

int main(int, char**) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
    if (!renderer) return 1;
    SDL_AudioDeviceID device = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = silence;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device) SDL_PauseAudioDevice(device, 0);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    std::printf("frame%s\n", device ? "" : " (no audio)");
    std::fflush(stdout);
    if (device) SDL_CloseAudioDevice(device);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(canvas);
    SDL_Quit();
    return 0;
}
