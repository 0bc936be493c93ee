#include "app/common/Const.h"

#include <algorithm>

#include "app/common/GameState.h"
#include "core/GlobalSettings.h"

namespace rdv {

Const::Const() : fansURL(settings::FANS_URL), fbIndex(settings::FB_INDEX_URL) {
    if (settings::LANG == settings::LANG_ID) {
        GUEST_LOGIN = 4;
        GUEST_LID = 4;
        FACEBOOK_LOGIN = 3;
        FB_LID = 3;
    }
}

Const::Const(GameState& store) : Const() {
    // A tester types a device id in the debug server switch to log in as another device.
    if (settings::DEBUG > 0) {
        std::string testId = store.getString(KEY_TEST_IMEI, "");
        if (!testId.empty()) imei = std::move(testId);
    }
}

ExpLevel expLevelOf(long long experience) {
    const auto& table = Const::exp;
    if (experience < table.front())
        return {1, std::max(0.0, static_cast<double>(experience) / static_cast<double>(table.front()))};
    if (experience >= table.back()) return {static_cast<int>(table.size()), 1.0};
    // The first entry above the experience: the player is between the one before it and it.
    auto above = std::upper_bound(table.begin(), table.end(), experience);
    auto from = above - 1;
    int level = static_cast<int>(from - table.begin()) + 2;
    double progress = static_cast<double>(experience - *from) / static_cast<double>(*above - *from);
    return {level, progress};
}

}  // namespace rdv
