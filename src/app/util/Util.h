#pragma once
// Shared operations about the player: seat rotation, the own avatar's address, the userinfo text
// that describes the player at a table, and the currency label.
#include <functional>
#include <string>

#include "core/util/Json.h"

namespace rdv {

struct Const;

// What the userinfo text and the avatar address read of the player's record, each as the record
// holds it; null where the record holds nothing.
struct UserInfoFields {
    Json name;
    Json icon;
    Json gender;
    Json gid;
    Json exp;
    Json money;
    Json gold;
    Json lid;
    Json vip;
    Json giftId;
    Json imgUrl;
};

class Util {
public:
    using RecordReader = std::function<UserInfoFields()>;

    // `record` reads the logged-in player's record when a text is made.
    Util(Const& constants, RecordReader record);

    // seat + SeatIndex, wrapped once into 1 to seatCount.
    int getSeatIndex(int seat, int seatCount = 9) const;
    // A Facebook player's avatar name is already a full address; any other is a path under the
    // server's picture base address.
    std::string getIconUrl(const std::string& iconName) const;
    // The userinfo JSON text for the table login and the worn-gift update. After following a
    // friend into a table the first text carries watch 1, and only the first.
    std::string getUserInfo();
    // "s" for "USD"; any other code unchanged.
    static std::string getCurrency(const std::string& code);

private:
    Const& const_;
    RecordReader record_;
};

}  // namespace rdv
