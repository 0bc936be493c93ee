/*
 * Turns the name in a target's `to` into an action through a table of functions. follow() looks
 * the name up and runs the entry with the target, the screen openers and the function that closes
 * the centre. The entry's Result tells the caller whether the centre was closed, the browser was
 * used, a known name did nothing, or no jump was possible.
 */
#include "app/common/Const.h"
#include "app/module/activity/ActivityJumps.h"

#include <map>

#include "app/Qz.h"
#include "app/keys/EventNames.h"
#include "app/module/store/AlmsPopup.h"
#include "app/module/store/MallPopup.h"
#include "app/module/store/PointsMallPopup.h"
#include "app/popup/GiftMallPopup.h"
#include "core/util/JsonField.h"
#include "core/utils/PushCenter.h"
#include "engine/ui/OpenUrl.h"

namespace rdv {

namespace {

using Jump = std::function<ActivityJumps::Result(const Json& target, const ActivityJumps::Openers& openers,
                                                 const std::function<void()>& closeCentre)>;

// Takes a pointer to one of the Openers' members, so the table can be built once while the
// screen's function is picked from the openers given to each follow(). The centre closes before
// the screen opens. An empty opener still closes the centre and reports ClosedCentre.
Jump closeAndOpen(std::function<void()> ActivityJumps::Openers::*screen) {
    return [screen](const Json&, const ActivityJumps::Openers& openers, const std::function<void()>& closeCentre) {
        if (closeCentre) closeCentre();
        if (const auto& open = openers.*screen) open();
        return ActivityJumps::Result::ClosedCentre;
    };
}

// An address from the server opens only through the browser opener, which takes it as one
// argument and opens http and https addresses alone.
ActivityJumps::Result browse(const std::string& address) {
    engine::openURL(address);
    return ActivityJumps::Result::Browser;
}

// For names that are known but have no action here: the centre stays open, and Nothing tells them
// apart from an unknown name's Nowhere.
ActivityJumps::Result nothing(const Json&, const ActivityJumps::Openers&, const std::function<void()>&) {
    return ActivityJumps::Result::Nothing;
}

const std::map<std::string, Jump>& jumps() {
    // Built at the first call and shared by later ones, so an entry must not keep anything that
    // belongs to one call.
    static const std::map<std::string, Jump> table = {
        {"room",
         [](const Json& target, const ActivityJumps::Openers&, const std::function<void()>& closeCentre) {
             const auto gameId = fieldIf<double>(target, "gameid");
             // The id is checked before the centre closes, so a target without a usable `gameid`
             // leaves the centre as it was. The id is read as a double and cut to an integer: 12.0
             // enters room 12.
             if (!gameId) return ActivityJumps::Result::Nowhere;
             if (closeCentre) closeCentre();
             PushCenter::pushEvent(EVENT_NAMES.EVT_ENTER_ROOM, {{"roomId", static_cast<long long>(*gameId)}});
             return ActivityJumps::Result::ClosedCentre;
         }},
        {"shop", closeAndOpen(&ActivityJumps::Openers::shop)},
        {"goldShop", closeAndOpen(&ActivityJumps::Openers::goldShop)},
        {"propShop", closeAndOpen(&ActivityJumps::Openers::propShop)},
        {"giftShop", closeAndOpen(&ActivityJumps::Openers::giftShop)},
        {"alms", closeAndOpen(&ActivityJumps::Openers::alms)},
        {"url",
         [](const Json& target, const ActivityJumps::Openers&, const std::function<void()>&) {
             const auto url = fieldIf<std::string>(target, "url");
             if (!url || url->empty()) return ActivityJumps::Result::Nowhere;
             return browse(*url);
         }},
        {"fbIndex",
         [](const Json&, const ActivityJumps::Openers&, const std::function<void()>&) {
             return browse(qz().Const->fbIndex);
         }},
        {"store",
         [](const Json&, const ActivityJumps::Openers&, const std::function<void()>&) {
             return browse(qz().Const->fansURL);
         }},
        {"friendInvite", nothing},
        {"inviteCode", nothing},
        {"vip", nothing},
        {"pointShop", nothing},
        {"push", nothing},
    };
    return table;
}

}  // namespace

ActivityJumps::Openers ActivityJumps::Openers::standard() {
    // Each opener creates a new popup when it is called, not when the set is made. The shop and
    // the props shop share MallPopup and differ in its argument.
    return {
        .shop = [] { std::make_shared<MallPopup>()->show(); },
        .goldShop = [] { std::make_shared<PointsMallPopup>()->show(); },
        .propShop = [] { std::make_shared<MallPopup>(3)->show(); },
        .giftShop = [] { std::make_shared<GiftMallPopup>(std::string(GiftMallPopup::FROM_ACTIVITY))->show(); },
        .alms = [] { std::make_shared<AlmsPopup>()->show(); },
    };
}

ActivityJumps::Result ActivityJumps::follow(const Json& target, const Openers& openers,
                                            const std::function<void()>& closeCentre) {
    const auto to = fieldIf<std::string>(target, "to");
    if (!to) return Result::Nowhere;
    auto it = jumps().find(*to);
    if (it == jumps().end()) return Result::Nowhere;
    return it->second(target, openers, closeCentre);
}

}  // namespace rdv
