/*
 * Gives the resource tests one way to reach what the generator wrote and what it was made from.
 * Paths start from folders fixed when the tests are compiled. The merged manifest is kept after
 * its first read, while the source manifests and sheet frames are read again on each call.
 */
#include "GeneratedResources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/SpriteFrameCache.h"

namespace toolstest {

namespace {
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // A file that cannot be opened gives an empty string.
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::string GeneratedResources::folder() { return std::string(REDOREV_GEN_RES_DIR) + "/"; }

const engine::ResourceManifest& GeneratedResources::manifest() {
    // The lambda runs on the first call alone, so a failed read is reported by the test that asks
    // first.
    static const engine::ResourceManifest merged = [] {
        engine::ResourceManifest m;
        auto status = m.addJson(readAll(path(engine::ResourceManifest::GENERATED_FILE)), "resource_manifest.json");
        EXPECT_TRUE(status.ok) << status.error;
        return m;
    }();
    return merged;
}

engine::ResourceManifest GeneratedResources::sourceManifest() {
    engine::ResourceManifest m;
    auto status = m.addDirectory(std::string(REDOREV_RES_DIR) + "/manifest");
    EXPECT_TRUE(status.ok) << status.error;
    return m;
}

std::map<std::string, engine::Rect> GeneratedResources::frames(const std::string& plist, std::string& texture) {
    std::vector<engine::SpriteFramePtr> list;
    std::string textureName;
    std::map<std::string, engine::Rect> out;
    // On failure texture keeps its old value, so callers check that the map is not empty.
    if (!engine::SpriteFrameCache::parsePlist(readAll(path(plist)), list, textureName)) return out;
    auto slash = plist.find_last_of('/');
    // The plist names its texture relative to its own folder: "a/b.plist" with "b.png" gives
    // "a/b.png" under the resource folder.
    texture = path((slash == std::string::npos ? "" : plist.substr(0, slash + 1)) + textureName);
    for (const auto& f : list) out[f->name] = f->rect;
    return out;
}

GeneratedResources::Face GeneratedResources::faceOf(int cardByte) {
    static const char* const suits[] = {"diamond", "club", "heart", "spade"};
    // For 0x3E, which is 62, the value is 14 and the suit 3, giving black_14.png, small_spade.png
    // and big_spade.png.
    int value = cardByte % 16, suit = cardByte >> 4;
    std::string colour = (suit == 0 || suit == 2) ? "red" : "black";
    Face f;
    f.value = colour + "_" + std::to_string(value) + ".png";
    f.smallSuit = std::string("small_") + suits[suit] + ".png";
    // Jack, queen and king (11 to 13) have a character picture per colour; the ace, 14, uses the
    // large suit like the number cards.
    f.bigPicture = value >= 11 && value <= 13 ? "character_" + colour + "_" + std::to_string(value) + ".png"
                                              : std::string("big_") + suits[suit] + ".png";
    return f;
}

}  // namespace toolstest
