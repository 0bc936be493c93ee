/*
 * Interprets the activity list and page records without touching nodes or keeping state. One group
 * of functions reads list entries for their order, start position and seen key; another reads a
 * page's details for layout, label and claim. labelOf() and claims() both rest on `reward` and on
 * the tier list that tiers() finds, so a change to either field's meaning concerns both.
 */
#include "app/module/activity/ActivityPage.h"

#include <algorithm>
#include <vector>

#include "app/module/activity/ActivityUtil.h"
#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"

namespace rdv {

int ActivityPage::idOf(const Json& entry) { return field<int>(entry, "id", 1); }

int ActivityPage::typeOf(const Json& entry) { return field<int>(entry, "type", 1); }

Json ActivityPage::sorted(const Json& list) {
    if (!list.is_array()) return Json::array();
    std::vector<Json> entries(list.begin(), list.end());
    // Highest `sort` comes first. The sort is stable, so entries with equal values keep the order
    // in which the server sent them.
    std::stable_sort(entries.begin(), entries.end(), [](const Json& a, const Json& b) {
        return field<double>(a, "sort") > field<double>(b, "sort");
    });
    return Json(entries);
}

size_t ActivityPage::startIndex(const Json& list, std::optional<int> startId) {
    if (!list.is_array()) return 0;
    const int wanted = startId.value_or(NO_START_ID);
    for (size_t i = 0; i < list.size(); ++i)
        if (idOf(list[i]) == wanted) return i;
    return 0;
}

// Because `updateTime` is part of the key, an entry that the server updates gets a new key and
// counts as unseen again.
std::string ActivityPage::seenKey(const Json& entry) {
    return field<std::string>(entry, "updateTime") + field<std::string>(entry, "id", "1");
}

ActivityPage::Parts ActivityPage::partsOf(int type) {
    switch (type) {
        case 1: case 2: case 3: case 10: return {};
        case 4: case 5: case 7: return {.page = false, .button = false, .label = false, .rule = false};
        case 6: return {.button = false, .label = false, .rule = false};
        case 8: return {.rule = false};
        case 9: return {.button = false, .label = false};
        default: return {.label = false};
    }
}

engine::Vec2 ActivityPage::offset(const Json& text) {
    const std::string s = jsonText(text).value_or("");
    const auto comma = s.find(',');
    // Each part is wrapped as a JSON string so that jsonNumber() does the parsing. "12,-5" gives
    // (12, -5), "12" gives (12, 0) and "a,3" gives (0, 3).
    auto number = [](const std::string& part) -> float {
        const Json parsed = part;
        return static_cast<float>(jsonNumber(parsed).value_or(0));
    };
    if (comma == std::string::npos) return {number(s), 0};
    return {number(s.substr(0, comma)), number(s.substr(comma + 1))};
}

float ActivityPage::fontSize(const Json& details) {
    if (auto size = fieldIf<float>(details, "buttonFontSize")) return *size;
    return DEFAULT_FONT_SIZE;
}

std::array<std::string, 3> ActivityPage::labels(const Json& details) {
    if (const Json* own = findField(details, "buttonFont"); own && own->is_array() && own->size() == 3)
        return {jsonText((*own)[0]).value_or(""), jsonText((*own)[1]).value_or(""), jsonText((*own)[2]).value_or("")};
    return {PopupKit::text("ACTIVITY", "BUTTONLABLEL1"), PopupKit::text("ACTIVITY", "BUTTONLABLEL2"),
            PopupKit::text("ACTIVITY", "BUTTONLABLEL3")};
}

// Returns a pointer into `details` and no copy, so it must not be used after `details` has been
// changed or destroyed.
const Json* ActivityPage::tiers(const Json& details) {
    const Json* inner = findField(details, "details");
    const Json* desc = inner ? findField(*inner, "desc") : nullptr;
    return desc && desc->is_array() ? desc : nullptr;
}

ActivityPage::Label ActivityPage::labelOf(const Json& details, int type) {
    // A `reward` field settles the label alone: a value outside 0 to 2, or one that cannot be
    // read, gives None without a look at the tiers. Without the field the tiers decide, and then
    // the type.
    if (hasField(details, "reward")) {
        switch (field<int>(details, "reward", -1)) {
            case 0: return Label::NotYet;
            case 1: return Label::Claimed;
            case 2: return Label::Claimable;
            default: return Label::None;
        }
    }
    if (const Json* desc = tiers(details)) return ActivityUtil::getBtnStatus(*desc) ? Label::Claimable : Label::NotYet;
    return type == 8 ? Label::NotYet : Label::None;
}

std::string ActivityPage::labelText(const Json& details, int type) {
    const Label label = labelOf(details, type);
    if (label == Label::None) return "";
    // None has already returned, so the enum's 1 to 3 map to indexes 0 to 2: Claimable is 2 and
    // takes the second text.
    return labels(details)[static_cast<size_t>(label) - 1];
}

// The two tests are independent: a `reward` other than 2 does not keep a claimable tier from
// making the button claim.
bool ActivityPage::claims(const Json& details) {
    if (field<int>(details, "reward", -1) == 2) return true;
    const Json* desc = tiers(details);
    return desc && ActivityUtil::getBtnStatus(*desc);
}

}  // namespace rdv
