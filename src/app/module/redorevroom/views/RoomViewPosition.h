#pragma once
// Where things stand on the table. Places are (x, y) from the screen centre with y upwards, on a
// design screen 720 high (its top edge 360 above the centre, its bottom edge 360 below) and as wide
// as the screen; the table's layers stand at the screen centre, so these are their children's
// positions. Rotations are in degrees, clockwise.
//
// Seats are indexed by screen spot: 0 to 4 run clockwise around the table from the upper right
// (the own seat, once the player sits, on spot 2 at the bottom centre); spot 5 is the dealer's.
#include <array>

#include "engine/Geometry.h"

namespace rdv {

struct RoomViewPosition {
    static constexpr float TOP_EDGE = 360;
    static constexpr float BOTTOM_EDGE = -360;

    // Centre of a seat view, spots 0 to 5.
    static const std::array<engine::Vec2, 6> SeatPosition;
    // The middle card's place from the seat centre: cards lie on the table side of a seat.
    static const std::array<engine::Vec2, 5> CardPosition;
    // Where a dealt card lands.
    static const std::array<engine::Vec2, 5> DeliverCardPosition;
    // The bet label's place from the seat centre.
    static const std::array<engine::Vec2, 5> CoinPosition;
    // Where the seat's bet chips pile up.
    static const std::array<engine::Vec2, 5> MoveCoinBegin;
    // The dealer button beside the dealer's seat.
    static const std::array<engine::Vec2, 5> RDPosition;
    // The pot; chips fly to 80 left of it.
    static constexpr engine::Vec2 PotPosition{0, 110};
    // The spotlight's rotation and scale that aim its beam at a spot.
    static constexpr std::array<float, 5> LightAngle{172, 206, -80, -6, 28};
    static constexpr std::array<float, 5> Lightscale{0.8f, 0.6f, 0.28f, 0.8f, 0.7f};
    // The fan of a seat's three cards, first to third.
    static constexpr std::array<float, 3> ShowCardRotation{-10, 6, 18};
    // The action bar's buttons, first to fifth.
    static const std::array<engine::Vec2, 5> OperBtnPosition;
};

}  // namespace rdv
