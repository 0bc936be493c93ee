// A hot update as a player meets it: the peer's hot-update server hands out a picture for the
// login screen's guest button; the first start downloads it during the login screen's pass, and
// the next start shows it on the button, found ahead of the shipped picture by the name the
// screen uses.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Md5.h"
#include "support/ProgramRun.h"

using testsupport::ClientRun;
using testsupport::ProgramRun;

namespace {

// A picture of one colour, the size of the shipped guest button.
void writeSolidPng(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// The share of the pixels in a rectangle of the screenshot (pixels, y down) that have this colour.
double shareOf(const std::string& png, SDL_Rect box, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int same = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            same += ((v >> 16) & 0xFF) == r && ((v >> 8) & 0xFF) == g && (v & 0xFF) == b;
        }
    SDL_FreeSurface(s);
    return static_cast<double>(same) / (box.w * box.h);
}

}  // namespace

TEST(HotUpdateRoad, APictureServedByTheHotUpdateShowsOnTheGuestButtonAfterTheNextStart) {
    testsupport::TempDir pictures;
    const std::string picture = pictures.file("btn_guest.png");
    writeSolidPng(picture, 360, 96, 255, 0, 255);
    ProgramRun road(R"({"hotUpdate": {"ver": "1.0.2.1", "replace": [{"path": "res/resource/login/",
        "name": "btn_guest.png", "file": ")" + picture + R"("}]}})");
    ASSERT_TRUE(road.ready());
    const std::string input =
        road.write("input.json", R"([{"waitFor": "_guestButton"}, {"wait": 120}, {"exit": true}])");
    const std::string before = ProgramRun::screenshotDir() + "/hot_update_before_restart.png";
    const std::string after = ProgramRun::screenshotDir() + "/hot_update_after_restart.png";

    ClientRun first = road.client({"--input", input, "--frames", "1200", "--screenshot", before});
    ASSERT_EQ(first.code, 0) << first.out << first.err;
    const std::string stored = road.home().path() + "/upd/res/resource/login/btn_guest.png";
    ASSERT_TRUE(std::filesystem::exists(stored)) << first.out << first.err;
    EXPECT_EQ(engine::Md5::fromFile(stored).value, engine::Md5::fromFile(picture).value);

    ClientRun second = road.client({"--input", input, "--frames", "1200", "--screenshot", after});
    road.stopPeer();
    ASSERT_EQ(second.code, 0) << second.out << second.err;
    // The guest button: 360 x 96 centred on (890, 400) of the 1280 x 720 design, y up; its caption
    // covers part of it.
    const SDL_Rect button{890 - 170, 720 - 400 - 40, 340, 80};
    EXPECT_LT(shareOf(before, button, 255, 0, 255), 0.01) << "the pass shows nothing new before the restart";
    EXPECT_GT(shareOf(after, button, 255, 0, 255), 0.5) << "the updated picture is on the button";
}
