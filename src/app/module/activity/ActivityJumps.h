#pragma once
// Where an activity's action button leads when nothing is claimable: the page's `target.to` names
// one of fourteen jumps. The shop, the agent list, the props shop, the gift shop and the monthly
// card close the centre and open their screen; "room" closes it and enters a game; "url",
// "fbIndex" and "store" open an address in the browser and leave it open; five names do nothing.
// A name outside the table, or a target without the value its jump needs, jumps nowhere.
#include <functional>
#include <string>

#include "core/util/Json.h"

namespace rdv {

class ActivityJumps {
public:
    // The screens the popup jumps open, one function each, so that a test sees the call and a
    // screen that comes later is wired in one line.
    struct Openers {
        std::function<void()> shop, goldShop, propShop, giftShop, alms;
        static Openers standard();
    };

    // What following a target did.
    enum class Result { Nowhere, ClosedCentre, Browser, Nothing };

    // Follows `target`: `closeCentre` runs first for the jumps that close the centre.
    static Result follow(const Json& target, const Openers& openers, const std::function<void()>& closeCentre);
};

}  // namespace rdv
