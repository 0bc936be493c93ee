// The card sheet holds every frame a face needs, for all 52 cards, at sizes that fit where the card
// places them, in the suit's colour.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "GeneratedResources.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;
using toolstest::GeneratedResources;

namespace {

// Rect takes its lowest corner, so half the size is taken off. A card of 91 x 124 at the origin
// runs from (-45.5, -62) to (45.5, 62).
Rect centredAt(Vec2 centre, Size size) {
    return Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

// Touching the outer edge still counts as inside.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() && inner.getMinY() >= outer.getMinY() &&
           inner.getMaxY() <= outer.getMaxY();
}

// The comparisons are strict, so two rectangles that merely share an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
}

// The mean colour of the clearly painted pixels of a frame.
SDL_Color inkColour(SDL_Surface* sheet, const Rect& r) {
    long red = 0, green = 0, blue = 0, count = 0;
    for (int y = static_cast<int>(r.getMinY()); y < static_cast<int>(r.getMaxY()); ++y)
        for (int x = static_cast<int>(r.getMinX()); x < static_cast<int>(r.getMaxX()); ++x) {
            // Rows are pitch bytes apart, which may be more than the width times 4. The step of 4
            // bytes needs the 32-bit surface the test converts to.
            Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(sheet->pixels) + y * sheet->pitch + x * 4);
            Uint8 cr, cg, cb, ca;
            SDL_GetRGBA(p, sheet->format, &cr, &cg, &cb, &ca);
            // Skips empty pixels and soft edges, whose colour would blur the mean.
            if (ca < 200) continue;
            red += cr;
            green += cg;
            blue += cb;
            ++count;
        }
    // Avoids a division by zero. The zero alpha marks a frame with no ink, which is neither red
    // nor black below and so fails for either colour.
    if (count == 0) return {0, 0, 0, 0};
    return {static_cast<Uint8>(red / count), static_cast<Uint8>(green / count), static_cast<Uint8>(blue / count), 255};
}

// Red must lead both other channels by more than 80: (200, 30, 30) passes and (200, 130, 130) does
// not.
bool looksRed(SDL_Color c) { return c.r > c.g + 80 && c.r > c.b + 80; }
// The alpha test keeps the empty result, whose channels add up to 0, from passing as black.
bool looksBlack(SDL_Color c) { return c.a > 0 && c.r + c.g + c.b < 200; }

}  // namespace

TEST(CardSheet, EveryFaceOfTheDeckFitsOnTheCardInItsSuitsColour) {
    std::string texture;
    auto frames = GeneratedResources::frames("pokers.plist", texture);
    ASSERT_FALSE(frames.empty());
    SDL_Surface* loaded = IMG_Load(texture.c_str());
    ASSERT_NE(loaded, nullptr) << texture;
    // Brings the picture to four bytes a pixel, whatever its file format, as inkColour needs.
    SDL_Surface* sheet = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);

    // These parts cover the whole card, so they must have exactly its size.
    for (const char* part : {"back_bg.png", "front_bg.png", "poker_dark.png", "poker_light_overlay.png"}) {
        ASSERT_TRUE(frames.count(part)) << part;
        EXPECT_EQ(frames[part].size, Size(GeneratedResources::CARD_WIDTH, GeneratedResources::CARD_HEIGHT)) << part;
    }
    // Centred on the origin because the positions in GeneratedResources are offsets from the
    // card's centre.
    const Rect card = centredAt({0, 0}, {GeneratedResources::CARD_WIDTH, GeneratedResources::CARD_HEIGHT});

    int faces = 0;
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 2; value <= 14; ++value) {
            // The suit is in the upper four bits and the value in the lower: the queen of hearts
            // is 2 * 16 + 12 = 44.
            int byte = suit * 16 + value;
            auto face = GeneratedResources::faceOf(byte);
            SCOPED_TRACE(face.value + " " + face.smallSuit + " " + face.bigPicture);
            // Checked before the frames are used, because indexing the map with a missing name
            // would add an empty rectangle.
            ASSERT_TRUE(frames.count(face.value));
            ASSERT_TRUE(frames.count(face.smallSuit));
            ASSERT_TRUE(frames.count(face.bigPicture));

            Rect valueAt = centredAt(GeneratedResources::VALUE_AT, frames[face.value].size);
            Rect suitAt = centredAt(GeneratedResources::SMALL_SUIT_AT, frames[face.smallSuit].size);
            Size big = frames[face.bigPicture].size;
            // The centre depends on the picture's size: a 50 x 60 one is centred at (10.5, -18),
            // which puts its right edge at 35.5 and its bottom at -48.
            Rect bigAt = centredAt(GeneratedResources::bigPictureCentre(big), big);
            EXPECT_TRUE(inside(valueAt, card));
            EXPECT_TRUE(inside(suitAt, card));
            EXPECT_TRUE(inside(bigAt, card));
            // The corner index and the large picture read apart.
            EXPECT_FALSE(overlap(valueAt, suitAt));
            EXPECT_FALSE(overlap(valueAt, bigAt));
            EXPECT_FALSE(overlap(suitAt, bigAt));

            // Suits 0 and 2 are diamonds and hearts, as in faceOf.
            bool red = suit == 0 || suit == 2;
            for (const std::string& name : {face.value, face.smallSuit}) {
                SDL_Color ink = inkColour(sheet, frames[name]);
                // Both tests are needed, since a grey or pale frame is neither red nor black.
                EXPECT_EQ(looksRed(ink), red) << name;
                EXPECT_EQ(looksBlack(ink), !red) << name;
            }
            ++faces;
        }
    }
    EXPECT_EQ(faces, 52);
    SDL_FreeSurface(sheet);
}
