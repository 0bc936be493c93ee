/*
 * Fills the tables of places the table's views are laid out by. Two of them add an offset to a
 * seat's centre, so the tables they read stay defined above them: a file's statics are initialised
 * from top to bottom.
 */
#include "app/module/redorevroom/views/RoomViewPosition.h"

namespace rdv {

namespace {

using engine::Vec2;
using Spots = std::array<Vec2, 5>;

Spots sum(const Spots& a, const Spots& b, Vec2 shift = {}) {
    Spots out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = a[i] + b[i] + shift;
    return out;
}

// The dealer's sixth entry is left out, so that the spots line up with the five-entry tables.
Spots seatsOnly() {
    Spots seats;
    for (std::size_t i = 0; i < seats.size(); ++i) seats[i] = RoomViewPosition::SeatPosition[i];
    return seats;
}

}  // namespace

const std::array<Vec2, 6> RoomViewPosition::SeatPosition{
    Vec2{402, 171}, Vec2{458, -104}, Vec2{0, -184}, Vec2{-458, -104}, Vec2{-402, 171}, Vec2{2, TOP_EDGE - 89}};

const Spots RoomViewPosition::CardPosition{Vec2{-120, 0}, Vec2{-120, 0}, Vec2{140, 0}, Vec2{120, 0}, Vec2{120, 0}};

const Spots RoomViewPosition::DeliverCardPosition = sum(seatsOnly(), CardPosition);

const Spots RoomViewPosition::CoinPosition{Vec2{-160, -94}, Vec2{-160, 80}, Vec2{0, 130}, Vec2{160, 80},
                                           Vec2{160, -94}};

// Spot 0 comes to 402 - 160 - 60 = 182 and 171 - 94 - 2 = 75.
const Spots RoomViewPosition::MoveCoinBegin = sum(seatsOnly(), CoinPosition, Vec2{-60, -2});

const Spots RoomViewPosition::RDPosition{Vec2{280, 114}, Vec2{408, -30}, Vec2{0, -92}, Vec2{-408, -30},
                                         Vec2{-280, 114}};

const Spots RoomViewPosition::OperBtnPosition{Vec2{-482, BOTTOM_EDGE + 56}, Vec2{-250, BOTTOM_EDGE + 56},
                                              Vec2{250, BOTTOM_EDGE + 56}, Vec2{482, BOTTOM_EDGE + 56},
                                              Vec2{140, -189}};

}  // namespace rdv
