/*
 * Finds a column in two steps: the map gives its position or member name, which then reads the
 * row.
 */
#include "app/common/RoomList.h"

#include <string>

#include "core/util/JsonField.h"

namespace rdv {

Json roomColumn(const Json& map, const Json& row, std::string_view name) {
    Json key = field<Json>(map, std::string(name).c_str());
    if (key.is_number() && row.is_array()) {
        auto index = key.get<double>();
        // Position 1 is row[0]; checking the range before the cast keeps 0, negatives and
        // positions past the end out.
        if (index >= 1 && index <= static_cast<double>(row.size())) return row[static_cast<size_t>(index) - 1];
        return nullptr;
    }
    if (key.is_string()) return field<Json>(row, key.get<std::string>().c_str());
    return nullptr;
}

}  // namespace rdv
