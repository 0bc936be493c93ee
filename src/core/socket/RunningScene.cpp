/*
 * Keeps one process-wide function and asks it anew for the scene name on each call.
 */
#include "core/socket/RunningScene.h"

#include "core/net/RedorevSocketProtocol.h"

namespace rdv {

namespace {

// Created on first use, so it does not depend on the initialisation order of other globals.
RunningScene::NameSource& source() {
    static RunningScene::NameSource fn;
    return fn;
}

}  // namespace

void RunningScene::setNameSource(NameSource fn) { source() = std::move(fn); }

const std::string& RunningScene::name() {
    static const std::string kNone;
    const NameSource& fn = source();
    return fn ? fn() : kNone;
}

bool RunningScene::isRedorevRoom() { return name() == REDOREV_ROOM_SCENE_NAME; }

}  // namespace rdv
