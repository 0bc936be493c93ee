#pragma once
// The update folder and its settings, and the games the client knows. Header-only: the lobby
// reads the game table without depending on the update code.
#include <map>
#include <string>

#include "engine/FileUtils.h"

namespace rdv {

struct GameConfig {
    int gameId;
    std::string name;
    int version;
};

struct UpdateConfig {
    static constexpr const char* UPDATE_LIST_FILE_NAME = "ResList";
    static constexpr const char* UPDATE_LIST_FILE_NAME_TEMP = "ResListTemp";

    // The update folder: the writable folder + "upd/".
    static std::string UpdatePath() { return engine::FileUtils::getInstance().getWritablePath() + "upd/"; }
    // The installed resource list.
    static std::string Lobby_List_file() { return UpdatePath() + UPDATE_LIST_FILE_NAME; }
    // The replaced resource files.
    static std::string UpdatePath_RES() { return UpdatePath() + "res/"; }
    // Made and cleared with the others; a hot update's file is written here as it downloads and
    // leaves for its place once its MD5 matches, so nothing stays in it.
    static std::string UpdatePath_RES_TMP() { return UpdatePath() + "restmp/"; }

    // The games the client knows, by game id: 2000 the chip game, 12000 the gold game.
    static const std::map<int, GameConfig>& m_configs() {
        static const std::map<int, GameConfig> games = {{2000, {2000, "gold", 1}}, {12000, {12000, "gold", 1}}};
        return games;
    }
};

}  // namespace rdv
