// Three cards, a button and a popup background put together with plain SDL from the generated
// files, laid out as the card, the confirm dialog and its button lay themselves out, and written
// to <build>/screenshots/resources.png for a person to look at. The checks read back a few pixels
// that only come out right when each picture is what its name says.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <tuple>

#include "GeneratedResources.h"
#include "support/Screenshots.h"

using toolstest::GeneratedResources;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

class Screen {
public:
    Screen() : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Screen() {
        for (auto& [path, s] : loaded_) SDL_FreeSurface(s);
        SDL_FreeSurface(surface_);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    SDL_Surface* surface() const { return surface_; }

    SDL_Surface* picture(const std::string& path) {
        auto it = loaded_.find(path);
        if (it != loaded_.end()) return it->second;
        SDL_Surface* s = IMG_Load(path.c_str());
        EXPECT_NE(s, nullptr) << path << ": " << IMG_GetError();
        if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        loaded_[path] = s;
        return s;
    }

    // Centred on (x, y) with y downwards, as the screen is saved; stretched to `w` x `h` when given.
    void draw(SDL_Surface* src, const SDL_Rect* part, int x, int y, int w = 0, int h = 0) {
        if (!src) return;
        int pw = part ? part->w : src->w, ph = part ? part->h : src->h;
        if (w == 0) w = pw;
        if (h == 0) h = ph;
        SDL_Rect to{x - w / 2, y - h / 2, w, h};
        if (w == pw && h == ph) SDL_BlitSurface(src, part, surface_, &to);
        else SDL_BlitScaled(src, part, surface_, &to);
    }

    SDL_Color at(int x, int y) const {
        Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4);
        SDL_Color c;
        SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

private:
    SDL_Surface* surface_;
    std::map<std::string, SDL_Surface*> loaded_;
};

// A card face as the card widget builds it: background, large picture, small suit, value; the
// positions are the widget's, relative to the card's centre with y upwards.
void drawCard(Screen& screen, SDL_Surface* sheet, const std::map<std::string, engine::Rect>& frames, int cardByte,
              int cx, int cy) {
    auto face = GeneratedResources::faceOf(cardByte);
    auto part = [&](const std::string& name, engine::Vec2 offset) {
        const engine::Rect& r = frames.at(name);
        SDL_Rect src{static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), static_cast<int>(r.size.width),
                     static_cast<int>(r.size.height)};
        screen.draw(sheet, &src, cx + static_cast<int>(std::lround(offset.x)), cy - static_cast<int>(std::lround(offset.y)));
    };
    part("front_bg.png", {0, 0});
    part(face.bigPicture, GeneratedResources::bigPictureCentre(frames.at(face.bigPicture).size));
    part(face.smallSuit, GeneratedResources::SMALL_SUIT_AT);
    part(face.value, GeneratedResources::VALUE_AT);
}

bool isRed(SDL_Color c) { return c.r > 150 && c.g < 110 && c.b < 110; }
bool isDark(SDL_Color c) { return c.r + c.g + c.b < 200; }

}  // namespace

TEST(ResourceScreenshot, ThreeCardsAButtonAndAPopupBackground) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        Screen screen;
        // The table, dimmed as behind any modal popup.
        screen.draw(screen.picture(GeneratedResources::path("resource/redorevroom/gold_room_bg.png")), nullptr, 640, 360);
        screen.draw(screen.picture(GeneratedResources::path("image/common/half_tran_60.png")), nullptr, 640, 360, kWidth,
                    kHeight);
        // The confirm dialog's background, at the screen's centre lowered by 4.
        const int popupX = 640, popupY = 364;
        screen.draw(screen.picture(GeneratedResources::path("resource/popup/dialog/bg.png")), nullptr, popupX, popupY);
        screen.draw(screen.picture(GeneratedResources::path("resource/popup/dialog/close.png")), nullptr,
                    popupX + 336 - 35, popupY - 217 + 35);

        std::string texture;
        auto frames = GeneratedResources::frames("pokers.plist", texture);
        SDL_Surface* sheet = screen.picture(texture);
        ASSERT_NE(sheet, nullptr);
        // The ace of hearts, the king of spades and the ten of diamonds.
        const int cards[][2] = {{0x2E, popupX - 120}, {0x3D, popupX}, {0x0A, popupX + 120}};
        const int cardY = popupY - 30;
        for (auto [byte, x] : cards) drawCard(screen, sheet, frames, byte, x, cardY);

        // The dialog's single OK button with its caption, as the button widget draws it.
        const int buttonY = popupY + 217 - 70;
        screen.draw(screen.picture(GeneratedResources::path("resource/popup/dialog/btn_yellow.png")), nullptr, popupX,
                    buttonY);
        TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 24);
        if (!font) font = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 24);
        if (font) {
            SDL_Surface* caption = TTF_RenderUTF8_Blended(font, "OK", SDL_Color{255, 255, 255, 255});
            screen.draw(caption, nullptr, popupX, buttonY);
            SDL_FreeSurface(caption);
            TTF_CloseFont(font);
        }

        const std::string folder = testsupport::screenshotFolder();
        ASSERT_EQ(IMG_SavePNG(screen.surface(), (folder + "/resources.png").c_str()), 0) << IMG_GetError();

        // The face of each card is white around its corner index; the index is red for the
        // heart and the diamond, dark for the spade.
        auto indexInk = [&](int x, int& red, int& dark) {
            red = dark = 0;
            for (int dy = -15; dy <= 15; ++dy)
                for (int dx = -12; dx <= 12; ++dx) {
                    SDL_Color c = screen.at(x - 22 + dx, cardY - 29 + dy);
                    red += isRed(c);
                    dark += isDark(c);
                }
        };
        for (auto [byte, x] : cards) {
            SDL_Color paper = screen.at(x + 40, cardY + 58);
            EXPECT_GT(paper.r + paper.g + paper.b, 700) << std::hex << byte;
            int red = 0, dark = 0;
            indexInk(x, red, dark);
            bool redSuit = (byte >> 4) == 0 || (byte >> 4) == 2;
            EXPECT_GT(redSuit ? red : dark, 40) << std::hex << byte;
            EXPECT_LT(redSuit ? dark : red, 10) << std::hex << byte;
        }
        // The button is yellow beside its caption; the popup is the dark panel, not the dimmed table.
        SDL_Color button = screen.at(popupX - 80, buttonY);
        EXPECT_TRUE(button.r > 180 && button.g > 120 && button.b < 90)
            << int(button.r) << "," << int(button.g) << "," << int(button.b);
        SDL_Color panel = screen.at(popupX - 300, popupY + 150);
        SDL_Color table = screen.at(30, 30);
        EXPECT_NE(std::make_tuple(panel.r, panel.g, panel.b), std::make_tuple(table.r, table.g, table.b));
        EXPECT_GT(panel.b, panel.g);
    }
    TTF_Quit();
}
