/*
 * Holds the room's resource paths as compile-time strings, so that each is written once and used
 * by key. Nothing is loaded or checked here: a mistyped path still compiles and shows only when
 * something tries to use it. The paths lie in room and common folders, under both resource/ and
 * image/, so a key's folder can't be told from its name.
 */
#pragma once
// The room's own pictures by key. Pictures the lobby shares with the room are keys of Res; these
// are the ones only the table draws.
namespace rdv {

// Static constexpr members are implicitly inline, so many sources can include the header without a
// separate definition. The keys are plain char pointers: comparing two with == compares addresses,
// not the text.
struct RedorevRes {
    // The table. Chip and gold tables lie on the same felt.
    static constexpr const char* room_bg = "resource/redorevroom/gold_room_bg.png";
    // A key of its own with the same path as room_bg, so giving one table another background means
    // changing one line and leaves the other table alone.
    static constexpr const char* gold_room_bg = "resource/redorevroom/gold_room_bg.png";
    static constexpr const char* bottom_bg = "resource/redorevroom/bottom.png";
    static constexpr const char* cardTypeBg = "resource/redorevroom/cardtype.png";
    static constexpr const char* betBg = "resource/redorevroom/bet_bg.png";
    static constexpr const char* potBg = "resource/redorevroom/pot_bg.png";
    static constexpr const char* potCoinHeap = "resource/redorevroom/coin_heap.png";
    static constexpr const char* potCoinChipHeap = "resource/redorevroom/coin_chip_heap.png";
    static constexpr const char* room_circle2 = "resource/redorevroom/circle.png";
    // A .plist file and not an image, so it can't stand in where a picture is expected; the same
    // holds for PokDeng_winner_partical and PokDeng_result_light.
    static constexpr const char* PokDeng_star = "resource/redorevroom/star.plist";
    static constexpr const char* PokDeng_winner_bg = "resource/redorevroom/winner_bg.png";
    static constexpr const char* PokDeng_winner = "resource/redorevroom/winner.png";
    static constexpr const char* PokDeng_winner_partical = "resource/redorevroom/winner_partical.plist";
    static constexpr const char* PokDeng_result_light = "resource/redorevroom/result_light.plist";
    static constexpr const char* PokDeng_youwin = "resource/redorevroom/you_win.png";
    static constexpr const char* PokDeng_win_light = "resource/redorevroom/win_light.png";
    // Not to be confused with cardbacks further down, which names a different file in
    // image/redorevroom.
    static constexpr const char* cardback = "resource/redorevroom/cardback.png";
    static constexpr const char* warn_icon = "resource/redorevroom/warn_icon.png";
    static constexpr const char* tip_mid_bg = "resource/redorevroom/tip_mid_bg.png";

    // Operation bubbles over a seat.
    static constexpr const char* fold_bubble_bg = "resource/redorevroom/bubble_grey.png";
    // The see and show bubbles are both blue and differ only in the file name, bubble_blue.png
    // against bubble_blue2.png.
    static constexpr const char* see_bubble_bg = "resource/redorevroom/bubble_blue.png";
    static constexpr const char* vs_bubble_bg = "resource/redorevroom/bubble_purple.png";
    static constexpr const char* show_bubble_bg = "resource/redorevroom/bubble_blue2.png";
    static constexpr const char* bet_bubble_bg = "resource/redorevroom/bubble_yellow.png";
    static constexpr const char* agree_bubble_bg = "resource/redorevroom/bubble_green.png";
    static constexpr const char* refuse_bubble_bg = "resource/redorevroom/bubble_red.png";

    // The side-show duel panel.
    static constexpr const char* vs_bg_blue = "resource/redorevroom/sideshow/vs_bg_blue.png";
    static constexpr const char* vs_bg_red = "resource/redorevroom/sideshow/vs_bg_red.png";
    static constexpr const char* vs_lose = "resource/redorevroom/sideshow/vs_lose.png";
    static constexpr const char* vs_v = "resource/redorevroom/sideshow/vs_v.png";
    static constexpr const char* vs_s = "resource/redorevroom/sideshow/vs_s.png";
    static constexpr const char* vs_circle = "resource/redorevroom/sideshow/vs_circle.png";

    // Seats and the see button.
    static constexpr const char* seat_bg = "resource/commonroom/seat_bg.png";
    static constexpr const char* seat_down_arrow = "resource/commonroom/seat_down_arrow.png";
    // The path names a common button by its colour, so replacing that file changes whatever else
    // draws it too.
    static constexpr const char* see_btn = "resource/commonroom/pink_btn.png";

    // The table centre, the spotlight and the seat-move arrows.
    static constexpr const char* cardbacks = "image/redorevroom/cardbacks.png";
    static constexpr const char* table_title = "image/redorevroom/table_title.png";
    static constexpr const char* d_icon = "image/redorevroom/d_icon.png";
    static constexpr const char* roomLight = "image/redorevroom/room_light.png";
    static constexpr const char* seat_move_anim = "image/redorevroom/seat_move_anim.png";
    static constexpr const char* seat_move_anim1 = "image/redorevroom/seat_move_anim1.png";

    // The money box and the lights of an avatar.
    static constexpr const char* user_money_bg = "image/commonroom/user_money_bg.png";
    static constexpr const char* allin_circle = "image/commonroom/allin_circle.png";
    static constexpr const char* allin_star = "image/commonroom/allin_star.png";
    static constexpr const char* head_allin = "image/commonroom/head_allin.png";
    // The key says "circle" and the path "cicle"; the path is used as written, so its spelling has
    // to follow the file's name and not the key's.
    static constexpr const char* head_circle_light1 = "image/commonroom/head_cicle_light1.png";
    static constexpr const char* head_circle_light2 = "image/commonroom/head_cicle_light2.png";
};

}  // namespace rdv
