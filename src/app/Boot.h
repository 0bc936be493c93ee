#pragma once
// The boot order of the program, run once per process: the global error handler, the global
// settings, the engine, the hot update's start-up check, the event bus, the language-file choice,
// the core registry, the app registry, and the application object, which runs into the first
// scene. Each step leaves what the later ones read.
#include <functional>

namespace rdv {

// What the program hands the boot: the two steps that live outside the app.
struct BootPlatform {
    // Sets up the engine: window, renderer, audio, the places of the shipped resources. The frame
    // size is the device's and is set before the boot starts, so that the settings can measure it.
    // May be empty when the engine is set up already (a headless test).
    std::function<void()> initEngine;
    // The hot update's start-up check of the update folder (made and run by the update code).
    std::function<void()> hotUpdateCheck;
};

class Boot {
public:
    static void run(const BootPlatform& platform);
    // Retires the application object and both registries (the end of the program or of a test),
    // after the engine's scenes have gone.
    static void shutdown();
    // Builds the core registry, the language-file choice and the app registry again in place, in
    // that order; the text lookup is made from the choice in force before this step.
    static void rebuildRegistries();
};

}  // namespace rdv
