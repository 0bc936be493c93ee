#pragma once
// One level of the gold game as the stored room list describes it, each column read through the
// list's map. Amounts are gold hundredths. What the gold-room list decides about a level lives
// here: which button look a row gets, whether a tap may ask for a table, the texts of its columns
// and the key of its online count.
#include <optional>
#include <string>

#include "core/util/Json.h"

namespace rdv {

struct GoldRoom {
    Json level;  // the level id as the row holds it; null when absent
    Json people;
    std::optional<double> baseChip;
    std::optional<double> leastTake;

    static GoldRoom read(const Json& map, const Json& row);

    // "Play now" rather than the add-cash look: a minimum entry that the gold reaches. A row
    // without a minimum looks short of gold.
    bool showsPlayNow(long long gold) const { return leastTake && static_cast<double>(gold) >= *leastTake; }
    // A tap asks for a table when the row has no minimum entry or the gold reaches it.
    bool admits(long long gold) const { return !leastTake || static_cast<double>(gold) >= *leastTake; }

    // The level as sent in the table request: 0 when absent or not a number.
    int levelId() const;
    // The level as the online counts name it: its text; "1" for a row without a level.
    std::string onlineKey() const;

    // "6 Players"
    std::string peopleText() const;
    // The boot and the minimum entry: the currency sign, a blank, the amount / 100 with two
    // decimals (0.00 when absent).
    std::string bootText() const;
    std::string minEntryText() const;
};

}  // namespace rdv
