/*
 * Reads a stored row's columns by name through the map and turns them into ids and texts. Absent
 * values stay absent in the struct and get their default only when a text or id is asked for.
 */
#include "app/module/gold/GoldRoom.h"

#include "app/common/MoneyUtil.h"
#include "app/common/RoomList.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"

namespace rdv {

namespace {

// 5000 hundredths read "50.00" after the currency sign.
std::string amountText(const std::optional<double>& amount) {
    return PopupKit::text("GOLD_LOBBY", "LIST_FLAG") + " " + MoneyUtil::formatGold(amount.value_or(0), true);
}

}  // namespace

GoldRoom GoldRoom::read(const Json& map, const Json& row) {
    GoldRoom room;
    room.level = roomColumn(map, row, "level");
    room.people = roomColumn(map, row, "people");
    room.baseChip = jsonNumber(roomColumn(map, row, "baseChip"));
    // Left empty when absent, so that the tap check can tell "no minimum" from a minimum of 0.
    room.leastTake = jsonNumber(roomColumn(map, row, "least_take"));
    return room;
}

int GoldRoom::levelId() const { return static_cast<int>(jsonNumber(level).value_or(0)); }

std::string GoldRoom::onlineKey() const { return jsonText(level).value_or("1"); }

std::string GoldRoom::peopleText() const {
    return jsonText(people).value_or("0") + " " + PopupKit::text("GOLD_LOBBY", "LIST_PLAYERS");
}

std::string GoldRoom::bootText() const { return amountText(baseChip); }

std::string GoldRoom::minEntryText() const { return amountText(leastTake); }

}  // namespace rdv
