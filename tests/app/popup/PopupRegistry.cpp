/*
 * Builds the table that pairs popup names with factories, and hands out the same constant table on
 * each call. Popups that need no arguments mostly go through one template, while the others get a
 * lambda with sample records, amounts and callbacks that do nothing. No popup is constructed while
 * the table is built: that happens when a factory is called, and a second call makes a second
 * popup. The factories therefore read global state such as the language table at that moment, so
 * the app has to be set up before they run, not before the table is fetched.
 */
#include "app/popup/PopupRegistry.h"

#include "app/module/activity/ActivityHelpPop.h"
#include "app/module/activity/ActivityHelpPop2.h"
#include "app/module/activity/ActivityHelpPop3.h"
#include "app/module/activity/ActivityPopup.h"
#include "app/module/gold/CoinRecordListPopup.h"
#include "app/module/gold/CoinRecordPopup.h"
#include "app/module/gold/GoldBankruptPopup.h"
#include "app/module/gold/UserInfoPopup.h"
#include "app/module/gold/UserInfoTipPopup.h"
#include "app/module/login/ServerSetPopup.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/popup/CardTypePopup.h"
#include "app/module/redorevroom/popup/FacePopup.h"
#include "app/module/redorevroom/popup/FreeChipsPopup.h"
#include "app/module/redorevroom/popup/InviteFriendToPlayPop.h"
#include "app/module/redorevroom/popup/RoomChatPopup.h"
#include "app/module/redorevroom/popup/RoomMenuPopup.h"
#include "app/module/redorevroom/popup/RoomTableInfoPopup.h"
#include "app/module/redorevroom/popup/RoomUserInfoPopup.h"
#include "app/module/redorevroom/popup/RulePopup.h"
#include "app/module/redorevroom/popup/SideShowVsPopup.h"
#include "app/module/store/AlmsPopup.h"
#include "app/module/store/CodePayDetailPopup.h"
#include "app/module/store/CodePayPopup.h"
#include "app/module/store/DailiMallPopup.h"
#include "app/module/store/FirstPay.h"
#include "app/module/store/MallPopup.h"
#include "app/module/store/MallRecord.h"
#include "app/module/store/OvoPayPopup.h"
#include "app/module/store/OvoPayPopupDetail.h"
#include "app/module/store/PointsMallPopup.h"
#include "app/module/store/SafeBoxPopup.h"
#include "app/popup/AddFriendPopup.h"
#include "app/popup/AddressPopup.h"
#include "app/popup/CoinRecordListPopup.h"
#include "app/popup/CommonPopup.h"
#include "app/popup/ConfirmPhoneCardPopup.h"
#include "app/popup/FeedbackPopup.h"
#include "app/popup/GetRewardPopup.h"
#include "app/popup/GiftMallPopup.h"
#include "app/popup/LittleUserInfoPop.h"
#include "app/popup/MessagePopup.h"
#include "app/popup/PointsHelpPopup.h"
#include "app/popup/RoomListNoMoneyPopup.h"
#include "app/popup/SendLabaPopup.h"
#include "app/popup/SettingPopup.h"
#include "app/popup/SignPopup.h"
#include "app/popup/UpdateWindow.h"
#include "app/popup/UserHeader.h"
#include "app/popup/UserInfoPopup.h"
#include "core/Poker.h"

namespace rdv {

namespace {

// P must be constructible without arguments and its shared pointer convertible to PanelPtr. The
// class name is passed as text because the template cannot produce it from P, so the two have to
// be kept in step by hand.
template <class P>
PopupRegistration plain(std::string name) {
    // The lambda captures nothing, so the factory stays valid however long the entry lives, and it
    // makes a new popup per call.
    return {std::move(name), [] { return std::make_shared<P>(); }};
}

// A sign-in record of the shape the configuration sends: four days signed, today the fifth.
Json signData() {
    Json config = Json::array();
    // Day n pays n * 1000, so the six rows run from 1000 to 6000 and can be told apart on screen.
    for (int day = 1; day <= 6; ++day) config.push_back({{"money", day * 1000}});
    // The num of 4 puts today at the entry with index 4, which is day 5 with 5000. One more day
    // follows it, so the popup has signed, current and coming days to draw.
    return {{"reward_info", {{"num", 4}}}, {"config", config}};
}

// Shared by the two drop-down entries. It returns a new value per call, so neither popup can
// change the records of the other.
Json coinRecordTypes() {
    return Json::array({{{"id", 1}, {"name", "Game"}}, {{"id", 2}, {"name", "Transfer"}}, {{"id", 3}, {"name", "Shop"}}});
}

}  // namespace

const std::vector<PopupRegistration>& popupRegistry() {
    // A local static is built on the first call and lives until the program ends, so references to
    // it and to its entries stay valid. The vector is constant: a popup is added by a line here,
    // not at run time.
    static const std::vector<PopupRegistration> registry = {
        {"CommonPopup",
         [] {
             // The three callbacks are empty, so pressing a button of this popup does nothing
             // beyond what the popup does itself.
             return std::make_shared<CommonPopup>("Are you sure?", CommonPopup::TWOBTN, [] {}, [] {}, [] {});
         }},
        {"GetRewardPopup",
         [] {
             // Json is spelled out because make_shared forwards its arguments, and a bare braced
             // list has no type to deduce. The same holds for the other records in this table.
             return std::make_shared<GetRewardPopup>(12500, 30, 250, [] {},
                                                     Json{{"to", "room"}, {"gameid", 2000}}, 1000);
         }},
        {"AddressPopup", [] { return std::make_shared<AddressPopup>(AddressPopup::INPUTTYPE, [](const Json&) {}); }},
        {"ConfirmPhoneCardPopup",
         [] {
             return std::make_shared<ConfirmPhoneCardPopup>(31, "Telkomsel", "Pulsa 50.000", "", 1, "point");
         }},
        {"SendLabaPopup", [] { return std::make_shared<SendLabaPopup>(); }},
        {"RoomListNoMoneyPopup",
         [] { return std::make_shared<RoomListNoMoneyPopup>(RoomListNoMoneyPopup::HallType, 1234567); }},
        {"SignPopup", [] { return std::make_shared<SignPopup>(signData(), [] {}); }},
        {"FirstPay", [] { return std::make_shared<FirstPay>([] {}); }},
        {"CodePayDetailPopup",
         [] {
             // Two records in a fixed order: first the item with its id, mode and price, then the
             // order with its t_id and payment details. Both are Json, so swapping them would
             // still compile.
             return std::make_shared<CodePayDetailPopup>(
                 Json{{"id", 7}, {"mode", 24}, {"price", 20000}, {"currency", "IDR"}},
                 Json{{"t_id", "T20261229001"}, {"name", "Budi"}, {"payMethod", "Alfamart"}, {"vaNumber", "8808123456"},
                      {"guide", "Pay at any Alfamart."}});
         }},
        {"OvoPayPopupDetail",
         [] {
             // The phone and account numbers are strings, because a number would lose the leading
             // zero of 0812. This item also carries a nested ovo record with the payer's name and
             // mobile, which the plain OvoPayPopup entry leaves out.
             return std::make_shared<OvoPayPopupDetail>(
                 Json{{"id", 8}, {"mode", 31}, {"price", 20000}, {"ovo", {{"name", "Budi"}, {"mobile", "0812"}}}},
                 Json{{"t_id", "T20261229002"}, {"name", "Budi"}, {"vaNumber", "0812345678"}});
         }},
        {"CodePayPopup",
         [] { return std::make_shared<CodePayPopup>(Json{{"id", 7}, {"mode", 30}, {"price", 20000}, {"currency", "IDR"}}); }},
        {"OvoPayPopup",
         [] { return std::make_shared<OvoPayPopup>(Json{{"id", 8}, {"mode", 31}, {"price", 20000}, {"currency", "IDR"}}); }},
        {"MallRecord", [] { return std::make_shared<MallRecord>(2); }},
        {"ActivityPopup", [] { return std::make_shared<ActivityPopup>(12, [] {}); }},
        {"ActivityHelpPop",
         [] {
             return std::make_shared<ActivityHelpPop>(
                 "Gift codes", "Gift codes come with our events and on the fans page. Each code redeems once.");
         }},
        {"ActivityHelpPop3",
         [] {
             // The rewardList is an array of two objects, each with a ranking pair and a text. The
             // first pair has equal ends, {1, 1}, and the second spans {2, 5}, so a single place
             // and a range both get drawn.
             return std::make_shared<ActivityHelpPop3>(
                 engine::Vec2{}, Json{{"rewardList", {{{"ranking", {1, 1}}, {"desc", "50,000 gold"}},
                                                      {{"ranking", {2, 5}}, {"desc", "10,000 gold"}}}}},
                 "The ranking counts the gold won at the gold tables this week.");
         }},
        {"ActivityHelpPop2",
         [] {
             return std::make_shared<ActivityHelpPop2>(
                 Json{{"ruleTitle", "Rules"}, {"ruleContent", "Recharge during the event for a bonus."}, {"type", 3}});
         }},
        {"FeedbackPopup", [] { return std::make_shared<FeedbackPopup>(FeedbackPopup::GOLD_FEEDBACK); }},
        {"AddFriendPopup", [] { return std::make_shared<AddFriendPopup>("[color=ff0000]Riya[/color]", 501); }},
        {"SideShowVsPopup",
         [] {
             // The callback has to accept a bool, and the answer is dropped.
             return std::make_shared<SideShowVsPopup>(Json{{"srcUid", 90000081}, {"destUid", 10086}}, 10,
                                                      [](bool) {});
         }},
        plain<MessagePopup>("MessagePopup"),
        plain<SettingPopup>("SettingPopup"),
        plain<UserInfoPopup>("UserInfoPopup"),
        // A player without a picture: the default one, at its own size.
        {"UserHeader", [] { return std::make_shared<UserHeader>(Json{{"icon", ""}, {"lid", 2}, {"gender", 2}}); }},
        {"PointsHelpPopup",
         [] {
             return std::make_shared<PointsHelpPopup>(
                 "Points", "Points come with every hand you win at a gold table.\nTrade them for chips in the shop.");
         }},
        plain<gold::UserInfoPopup>("gold::UserInfoPopup"),
        plain<MallPopup>("MallPopup"),
        plain<SafeBoxPopup>("SafeBoxPopup"),
        plain<AlmsPopup>("AlmsPopup"),
        plain<DailiMallPopup>("DailiMallPopup"),
        plain<PointsMallPopup>("PointsMallPopup"),
        // The table's chat with the phrases of the language table, and the picker, invitation and
        // free-chips popups that no control of the table opens.
        {"RoomChatPopup", [] { return std::make_shared<RoomChatPopup>(poker().LangUtil->getData("REDOREVCHAT")); }},
        plain<FacePopup>("FacePopup"),
        plain<InviteFriendToPlayPop>("InviteFriendToPlayPop"),
        plain<FreeChipsPopup>("FreeChipsPopup"),
        {"ServerSetPopup", [] { return std::make_shared<ServerSetPopup>(); }},
        // The room's panels, opened here without a room behind them.
        {"RoomUserInfoPopup", [] { return std::make_shared<RoomUserInfoPopup>(501); }},
        {"RoomMenuPopup",
         [] {
             // The element type is written out because an empty {} cannot be forwarded through
             // make_shared. The vector holds no click handlers.
             return std::make_shared<RoomMenuPopup>(std::vector<RoomMenuPopup::ClickEvent>{});
         }},
        plain<RoomTableInfoPopup>("RoomTableInfoPopup"),
        {"CardTypePopup", [] { return std::make_shared<CardTypePopup>(RedorevRes::cardTypeBg); }},
        {"RulePopup", [] { return std::make_shared<RulePopup>(RedorevRes::cardTypeBg, 760); }},
        // The money screens; the drop-down with three record types, once in each namespace.
        plain<GoldBankruptPopup>("GoldBankruptPopup"),
        plain<CoinRecordPopup>("CoinRecordPopup"),
        {"gold::CoinRecordListPopup", [] { return std::make_shared<gold::CoinRecordListPopup>(coinRecordTypes()); }},
        {"CoinRecordListPopup", [] { return std::make_shared<CoinRecordListPopup>(coinRecordTypes()); }},
        {"UserInfoTipPopup", [] { return std::make_shared<UserInfoTipPopup>(UserInfoTipPopup::TAG_DEPOSITED); }},
        // The optional prompt: a forced one ends the app on the back key.
        {"UpdateWindow",
         [] {
             return std::make_shared<UpdateWindow>(
                 Json{{"force", 0}, {"content", "Faster tables.\nNew gifts."}, {"url", "https://store.example/app"}});
         }},
        // The gift shop at a table (send to all shown) and the small player card of a friend.
        {"GiftMallPopup",
         [] {
             // The first argument is left without a value. The other two are functions rather than
             // values, so the popup can ask again later; the list they give contains 501, the uid
             // passed before it, and one more player.
             return std::make_shared<GiftMallPopup>(std::nullopt, 501, [] { return std::vector<long long>{501, 502}; },
                                                    [] { return true; });
         }},
        {"LittleUserInfoPop",
         [] {
             // With friend 0 the card offers the add button, and the second argument, 1, makes the
             // avatar a button that opens it full size. The record has no gold field, only money.
             return std::make_shared<LittleUserInfoPop>(
                 Json{{"name", "Riya"}, {"uid", 501}, {"gender", 2}, {"icon", ""}, {"exp", 700}, {"money", 123456},
                      {"point", 80}, {"friend", 0}, {"gameNum", 12}, {"playNum", 340}, {"maxwin", 25000},
                      {"maxmoney", 400000}},
                 1);
         }},
    };
    return registry;
}

}  // namespace rdv
