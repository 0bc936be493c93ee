#pragma once
// The stored room list (the JSON text under KEY_ROOM_LIST_INFO): `list` maps a game id written as
// text to that game's levels, each level a list of column values, and `map` gives each column's
// position in a level, counting from 1.
#include <string_view>

#include "core/util/Json.h"

namespace rdv {

// A level's column through the map: a number indexes an array row from 1, a text names a member
// of a record row. Null when the map or the row does not have it.
Json roomColumn(const Json& map, const Json& row, std::string_view name);

}  // namespace rdv
