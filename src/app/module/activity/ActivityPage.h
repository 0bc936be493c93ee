#pragma once
// The rules of the activity centre that do not need its nodes: what the server's list and page
// records mean (ids, types, offsets, the seen flag's key), which parts a page type builds, which of
// the button's three labels a page shows and whether its action button claims. The popup builds
// and the tests check what these say.
#include <array>
#include <optional>
#include <string>

#include "core/util/Json.h"
#include "engine/Geometry.h"

namespace rdv {

class ActivityPage {
public:
    static constexpr int GIFT_CODE_ID = -1;
    // The start id that matches no activity: the centre opens on its first tab.
    static constexpr int NO_START_ID = -100;
    static constexpr float DEFAULT_FONT_SIZE = 26;

    // The button's label: none, or one of the three.
    enum class Label { None = 0, NotYet = 1, Claimable = 2, Claimed = 3 };

    // Which of the shared parts a page type builds.
    struct Parts {
        bool page = true;  // false: nothing at all (types 4, 5 and 7)
        bool button = true;
        bool label = true;
        bool rule = true;
        bool operator==(const Parts&) const = default;
    };

    // A list entry's id and type, 1 when absent.
    static int idOf(const Json& entry);
    static int typeOf(const Json& entry);
    // The list by `sort`, highest first.
    static Json sorted(const Json& list);
    // The position of the first entry whose id is `startId`; 0 when none is.
    static size_t startIndex(const Json& list, std::optional<int> startId);
    // The seen flag's key: the entry's `updateTime` (empty when absent) followed by its id.
    static std::string seenKey(const Json& entry);

    static Parts partsOf(int type);
    // "x,y": a missing or non-numeric part counts as 0.
    static engine::Vec2 offset(const Json& text);
    // `buttonFontSize`, 26 when absent or "".
    static float fontSize(const Json& details);

    // The three label texts: the page's own `buttonFont` when it sends exactly three, otherwise
    // the language table's.
    static std::array<std::string, 3> labels(const Json& details);
    // Which label the page shows, and whether the button is grey (claimed).
    static Label labelOf(const Json& details, int type);
    static std::string labelText(const Json& details, int type);
    // Whether the action button claims: `reward` 2, or any tier of `details.desc` claimable.
    static bool claims(const Json& details);
    // The tier list `details.desc`, or null when the page has none.
    static const Json* tiers(const Json& details);
};

}  // namespace rdv
