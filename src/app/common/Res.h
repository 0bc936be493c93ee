/*
 * Holds one list of key and path pairs and expands it twice into compile-time constants: once as a
 * named member for each picture, once as an array of key text and path. Code that knows its
 * picture when it is written uses the member, so a misspelled key stops the build. Code that
 * receives the key as text calls get(), which searches the array and can come back empty. Both
 * forms grow from the same list, so they cannot drift apart, and a size check guards the number of
 * entries. The helper macros are undefined again after use, which leaves ResTable as what
 * includers work with.
 */
#pragma once
// The shared pictures by key (registry entry Res). Screens name a shared picture by its key, never
// by its path; pictures only one screen uses are named by that screen's own constants. Paths are
// relative to the search paths (the update folder, the shipped res/ folder, the writable folder).
// Key case matters: Common_Blank and Common_blank are two keys.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace rdv {

// To add a picture, add one X(key, path) line; both expansions pick it up. Each line but the last
// must end in a backslash, with nothing after it, or the macro stops there. Don't put a // comment
// inside the list: lines are joined before comments are removed, so it would swallow the rest. A
// key must be a valid identifier, be unique, and not be ALL or get, which ResTable already uses.
// Paths can't be worked out from keys: Common_Blank is blank.png, Common_blank is
// common_blank.png, and the two default portraits lie under resource/ instead of image/.
#define RDV_RES_ENTRIES(X) \
    X(Common_Blank, "image/common/blank.png") \
    X(Common_default_man, "resource/common/default_man.png") \
    X(Common_default_woman, "resource/common/default_woman.png") \
    X(Common_edit, "image/common/edit.png") \
    X(Common_half_tran, "image/common/half_tran_60.png") \
    X(Common_new, "image/common/new.png") \
    X(Common_room_tip_tx, "image/common/room_tip_tx.png") \
    X(Common_head_mask, "image/common/head_mask.png") \
    X(Common_progress_img2, "image/common/progress_img2.png") \
    X(Common_black_bg, "image/common/black_bg.png") \
    X(Common_red_point, "image/common/red_point.png") \
    X(Common_fb_item_bg, "image/common/fb_item_bg.png") \
    X(Common_popup_bg_s, "image/common/popup_bg_s.png") \
    X(Common_popup_bg_mid_3, "image/common/popup_bg_mid_3.png") \
    X(Common_bubble_2, "image/common/bubble_2.png") \
    X(Common_bottom, "image/common/common_bottom.png") \
    X(Common_woman_2, "image/common/sex_woman_2.png") \
    X(Common_man_2, "image/common/sex_man_2.png") \
    X(Common_coin_2, "image/common/coin_2.png") \
    X(Common_points, "image/common/points.png") \
    X(Common_gold, "image/common/gold.png") \
    X(Common_level_2, "image/common/level_2.png") \
    X(Common_progress_bg_2, "image/common/progress_bg_2.png") \
    X(Common_progress_2, "image/common/progress_2.png") \
    X(Common_btn_blue_2, "image/common/btn_blue_2.png") \
    X(common_btn_blue_big, "image/common/btn_blue_big.png") \
    X(common_btn_blue_mid, "image/common/btn_blue_mid.png") \
    X(Common_line_2, "image/common/common_line_2.png") \
    X(Common_line_3, "image/common/common_line_3.png") \
    X(Common_name_line, "image/common/name_line.png") \
    X(Common_userinfo_header_bg_2, "image/common/room_info_header_bg_2.png") \
    X(Common_tab_btn_2, "image/common/tab_btn_2.png") \
    X(Common_tab_btn_tr_2, "image/common/tab_btn_tr_2.png") \
    X(Common_chat_input_bg, "image/common/chat_input_bg.png") \
    X(Common_btn_green_2, "image/common/btn_green_2.png") \
    X(Common_btn_green_big, "image/common/btn_green_big.png") \
    X(Common_btn_gray_big, "image/common/btn_gray_big.png") \
    X(Common_btn_yellow_small_2, "image/common/btn_yellow_small_2.png") \
    X(Common_btn_small_bg_2, "image/common/btn_small_bg_2.png") \
    X(Common_add_friend, "image/common/add_friend.png") \
    X(Common_blank, "image/common/common_blank.png") \
    X(Common_btn_blue_b, "image/common/btn_blue_b.png") \
    X(Common_btn_yellow_big_btn, "image/common/btn_yellow_big_btn.png") \
    X(Common_chat_face, "image/common/chat_face.png") \
    X(Common_chat_msg, "image/common/chat_msg.png") \
    X(Common_close, "image/common/close.png") \
    X(Common_coin, "image/common/coin.png") \
    X(Common_delete_friend, "image/common/delete_friend.png") \
    X(Common_gold_coin, "image/common/gold_coin.png") \
    X(Common_header_bg_small, "image/common/header_bg_small.png") \
    X(Common_help, "image/common/help.png") \
    X(Common_icon_female, "image/common/icon_female.png") \
    X(Common_icon_male, "image/common/icon_male.png") \
    X(Common_point_2, "image/common/point_2.png") \
    X(Common_popup_bg_big, "image/common/popup_bg_big.png") \
    X(Common_popup_bg_middle, "image/common/popup_bg_middle.png") \
    X(Common_room_back, "image/common/room_back.png") \
    X(Common_room_chgtable, "image/common/room_chgtable.png") \
    X(Common_room_heart, "image/common/room_heart.png") \
    X(Common_room_info_btn, "image/common/room_info_btn.png") \
    X(Common_room_market, "image/common/room_market.png") \
    X(Common_standup, "image/common/standup.png") \
    X(Common_tab_sel, "image/common/tab_sel.png") \
    X(Common_tab_unsel, "image/common/tab_unsel.png") \
    X(Common_top_tip_bg, "image/common/top_tip_bg.png") \
    X(FirstPay_bg, "image/hall/firstpay/firstpay_bg.png") \
    X(Hall_bottom_feedback, "image/hall/bottom_feedback.png") \
    X(Hall_firstpay_icon, "image/hall/hall_firstpay_icon.png") \
    X(Hall_market_right, "image/hall/market_right.png") \
    X(Hall_top_coin_new, "image/hall/top_coin_new.png") \
    X(Loading_bg, "image/common/loading_bg.png") \
    X(Login_loading, "image/common/login_loading.png") \
    X(Mall_line, "image/mall/mall_line.png") \
    X(Mall_multiSelBg, "image/mall/multi_sel_bg.png") \
    X(Mall_multiSelContentBg, "image/mall/multi_sel_content_bg.png") \
    X(Mall_proxy_dian, "image/mall/proxy_dian.png") \
    X(Mall_vip_top_up_bbm, "image/mall/vip_top_up_bbm.png") \
    X(Mall_vip_top_up_wa, "image/mall/vip_top_up_wa.png") \
    X(RoomMask, "image/commonroom/room_mask.png") \
    X(bankrupt_banner, "image/popup/bankrupt/bankrupt_banner.png") \
    X(bankrupt_recommend, "image/popup/bankrupt/bankrupt_recommend.png") \
    X(bubble_arrow, "image/common/bubble_arrow.png") \
    X(comfirm_address_title, "image/popup/address/comfirm_address_title.png") \
    X(common_big_yellow, "image/common/big_yellow.png") \
    X(common_close_big, "image/common/close_big.png") \
    X(common_mid_green_btn, "image/common/mid_green_btn.png") \
    X(common_small_pop_title, "image/common/small_pop_title.png") \
    X(common_star, "image/common/star.png") \
    X(count_down_circle_big, "image/commonroom/count_down_circle_big.png") \
    X(count_down_circle_pointer, "image/commonroom/count_down_circle_pointer.png") \
    X(count_down_circle_small, "image/commonroom/count_down_circle_small.png") \
    X(daily_login_coin, "image/popup/daily_login/daily_login_coin.png") \
    X(daily_login_daybg, "image/popup/daily_login/daily_login_daybg.png") \
    X(daily_login_receive, "image/popup/daily_login/daily_login_receive.png") \
    X(daily_login_rotate_light, "image/popup/daily_login/daily_login_rotate_light.png") \
    X(daily_login_today, "image/popup/daily_login/daily_login_today.png") \
    X(friend_little_title, "image/popup/friend/friend_little_title.png") \
    X(get_reward_bg, "image/popup/get_reward/get_reward_bg.png") \
    X(get_reward_coin, "image/popup/get_reward/get_reward_coin.png") \
    X(get_reward_gold, "image/popup/get_reward/get_reward_gold.png") \
    X(get_reward_light, "image/popup/get_reward/get_reward_light.png") \
    X(get_reward_light_bottom, "image/popup/get_reward/get_reward_light_bottom.png") \
    X(get_reward_light_circle1, "image/popup/get_reward/get_reward_light_circle1.png") \
    X(get_reward_light_circle2, "image/popup/get_reward/get_reward_light_circle2.png") \
    X(get_reward_light_mid, "image/popup/get_reward/get_reward_light_mid.png") \
    X(get_reward_light_top, "image/popup/get_reward/get_reward_light_top.png") \
    X(get_reward_mixbg, "image/popup/get_reward/get_reward_mixbg.png") \
    X(get_reward_plus, "image/popup/get_reward/get_reward_plus.png") \
    X(get_reward_points, "image/popup/get_reward/get_reward_points.png") \
    X(get_reward_star, "image/popup/get_reward/get_reward_star.png") \
    X(gift_common_bg, "image/popup/gift/gift_common_bg.png") \
    X(gift_icon, "image/popup/gift/gift_icon.png") \
    X(gift_price_bg, "image/popup/gift/gift_price_bg.png") \
    X(gift_select, "image/popup/gift/gift_select.png") \
    X(gift_title, "image/popup/gift/gift_title.png") \
    X(gold_bankrupt_title, "image/popup/bankrupt/gold_bankrupt_title.png") \
    X(hall_pointsmall_choose_card_title, "image/hall/pointsmall/choose_card_title.png") \
    X(hall_pointsmall_goodsbg, "image/hall/pointsmall/goodsbg.png") \
    X(hall_popup_close, "image/hall/popup/close.png") \
    X(hall_popup_flower, "image/hall/popup/flower.png") \
    X(hall_popup_mid_yellow_btn, "image/hall/popup/mid_yellow_btn.png") \
    X(hall_popup_tab_bg, "image/hall/popup/tab_bg.png") \
    X(hall_popup_task_light, "image/hall/popup/task_light.png") \
    X(input_address_title, "image/popup/address/input_address_title.png") \
    X(invite_bg1, "image/popup/invitePlay/invite_bg1.png") \
    X(invite_bg2, "image/popup/invitePlay/invite_bg2.png") \
    X(invite_circle, "image/popup/invitePlay/invite_circle.png") \
    X(invite_enter_room, "image/popup/invitePlay/invite_enter_room.png") \
    X(invite_play, "image/popup/invitePlay/invite_play.png") \
    X(light_bg, "image/common/light_bg.png") \
    X(mailer, "image/hall/mailer.png") \
    X(menu_check_btn, "image/common/menu_check_btn.png") \
    X(menu_check_off, "image/common/menu_check_off.png") \
    X(menu_check_on, "image/common/menu_check_on.png") \
    X(mid_yellow_btn2, "image/common/mid_yellow_btn2.png") \
    X(notice_title, "image/popup/notice/notice_title.png") \
    X(room_disable_btn, "image/commonroom/room_disable_btn.png") \
    X(room_orange_btn, "image/commonroom/room_orange_btn.png") \
    X(room_red_btn, "image/commonroom/room_red_btn.png") \
    X(room_yellow_btn, "image/commonroom/room_yellow_btn.png") \
    X(speaker_icon, "image/popup/speaker/speaker_icon.png") \
    X(speaker_input_bg, "image/popup/speaker/speaker_input_bg.png") \
    X(speaker_input_frame, "image/popup/speaker/speaker_input_frame.png") \
    X(speaker_num_bg, "image/popup/speaker/speaker_num_bg.png") \
    X(speaker_record_bg, "image/popup/speaker/speaker_record_bg.png")

// Has no per-object data, so it is used through its name, as in ResTable::mailer, without creating
// an object. The static constexpr members are implicitly inline, so several source files can
// include this header without clashing definitions. Each view points at a string literal, which
// lives as long as the program; a path taken from a member or from get() can therefore be kept
// without copying the text.
struct ResTable {
// Turns one list line into one member: X(gift_icon, ...) declares gift_icon with its path as the
// value. The key is used here as a bare token, while the array below turns it into text with #. If
// some included header defined a macro with the same name as a key, this form would expand it and
// the text form would not, so pick keys that no macro uses.
#define RDV_RES_FIELD(key, path) static constexpr std::string_view key = path;
    // The list's X parameter is replaced by the macro named here, and the members are declared at
    // this point. RDV_RES_FIELD must therefore still be defined on this line and may be undefined
    // only after it. Using one key twice declares the same member twice, which does not compile,
    // so duplicates never get as far as the run-time lookup.
    RDV_RES_ENTRIES(RDV_RES_FIELD)
#undef RDV_RES_FIELD

    // Every entry in table order, for lookups by a key that is only known at run time.
#define RDV_RES_ITEM(key, path) std::pair<std::string_view, std::string_view>(#key, path),
    static constexpr std::array ALL = {RDV_RES_ENTRIES(RDV_RES_ITEM)};
#undef RDV_RES_ITEM

    // The path of a key; nothing for a key the table lacks.
    static constexpr std::optional<std::string_view> get(std::string_view key) {
        // A plain walk from the first entry, comparing the whole key with case: "gift_icon" gives
        // image/popup/gift/gift_icon.png, while "Gift_icon" matches nothing. Keys are unique, so
        // the first match is the only one. An unknown key costs a comparison with each of the 145
        // entries, so code that asks often can keep the result. The function is constexpr and can
        // also be evaluated during compilation. It does not look at the disk: a path returned says
        // nothing about whether the picture exists.
        for (const auto& [k, path] : ALL)
            if (k == key) return path;
        // There is no fallback picture. Callers must test the result before reading it, since
        // dereferencing an empty optional is undefined. An empty key also ends here, because no
        // entry can have an empty name.
        return std::nullopt;
    }
};
// Change this number together with the list: one more entry makes the size 146 and the build stops
// until the number follows. That catches a line lost or added by accident, for example in a merge.
// It counts only, so a wrong path, or one entry swapped for another, passes unnoticed.
static_assert(ResTable::ALL.size() == 145);

#undef RDV_RES_ENTRIES

}  // namespace rdv
