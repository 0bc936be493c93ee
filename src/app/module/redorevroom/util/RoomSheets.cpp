/*
 * Registers sprite sheets with the director's frame cache and removes them again by the same list
 * of paths.
 */
#include "app/module/redorevroom/util/RoomSheets.h"

#include <string>

#include "core/util/Logger.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"

namespace rdv {

namespace {

Logger& logger() {
    static Logger log("RoomSheets");
    return log;
}

}  // namespace

void RoomSheets::load(std::span<const char* const> plists) {
    auto& frames = engine::Director::getInstance()->getSpriteFrameCache();
    for (const char* plist : plists) {
        std::string path(plist);
        // "room/chips.plist" is paired with "room/chips.png". A sheet that fails is logged and the
        // loop goes on with the rest.
        std::string texture = path.substr(0, path.rfind('.')) + ".png";
        if (!frames.addSpriteFramesWithFile(path, texture)) logger().warnf("sprite sheet %s not loaded", path);
    }
}

void RoomSheets::release(std::span<const char* const> plists) {
    // Peeking can yield null, for which there is no cache left to empty.
    auto* director = engine::Director::peekInstance();
    if (!director) return;
    for (const char* plist : plists) director->getSpriteFrameCache().removeSpriteFramesFromFile(plist);
}

}  // namespace rdv
