/*
 * Shows two tabs with one page each and fills a page from the server when its tab opens without
 * loaded data. onShowPopUp() only sets the visible state, while onShowed() picks the tab and may
 * start a request through gotoTab(). Replies are stored in the shared box first, and widgets are
 * touched only if the popup is still there, so the lists are built from the box and not from a
 * reply. A claim changes the box by mail id, then recounts the dot and rebuilds the list.
 */
#include "app/popup/MessagePopup.h"

#include <algorithm>

#include "app/Qz.h"
#include "app/anim/AnimManager.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/keys/EventNames.h"
#include "app/pokerUI/CopyLink.h"
#include "app/popup/PanelFrame.h"
#include "app/popup/PopupKit.h"
#include "app/popup/RewardReply.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "core/util/TextFill.h"
#include "core/utils/PushCenter.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/RichTextParser.h"

namespace rdv {

namespace {

constexpr const char* TAB_NORMAL = "image/popup/message/message_tab.png";
constexpr const char* TAB_SELECTED = "image/popup/message/message_tab_selected.png";
constexpr const char* MAIL_ICON = "image/popup/message/message_mail_icon.png";
constexpr const char* NOTICE_ICON = "image/popup/message/message_notice_icon.png";
constexpr const char* HORN = "image/popup/message/message_horn.png";
constexpr const char* ROW_BG = "image/popup/message/message_item_bg.png";
constexpr float TAB_W = 174, TAB_H = 258;
// A pin-code line keeps clear of the time at the row's right.
constexpr float PIN_FIT_WIDTH = 520;
constexpr float CONTENT_W = 818, CONTENT_H = 510;
// Positions are measured from the popup's centre. With a width of 1011 and a height of 603 the
// content centre is (82.5, -32.5): 505.5 - 14 - 409 across and -301.5 + 14 + 255 up. TAB_X works
// out at -406.5 in the same way.
constexpr float CONTENT_X = MessagePopup::WIDTH / 2 - 14 - CONTENT_W / 2;
constexpr float CONTENT_Y = -MessagePopup::HEIGHT / 2 + 14 + CONTENT_H / 2;
constexpr float TAB_X = -MessagePopup::WIDTH / 2 + 12 + TAB_W / 2;

bool timedOut(int code) { return TimeoutNotice::isTimeoutCode(code); }

// A height of 0 lets the label grow with its wrapped lines, so callers read the real height from
// getContentSize() to size the row. The top left anchor makes the text hang down from its
// position.
std::shared_ptr<engine::Label> wrapped(const std::string& text, float size, float width) {
    auto label = engine::Label::create(text, "", size, {width, 0});
    label->setAnchorPoint({0, 1});
    return label;
}

}  // namespace

void MessagePopup::MailBox::setMessageNew() {
    if (!mailsLoaded) return;
    // One mail with status 1 is enough to set the flag. It is written before the event is pushed,
    // so a listener that reads it during the event sees the new value.
    qz().Const->isnew =
        std::any_of(mails.begin(), mails.end(), [](const Json& m) { return field<int>(m, "status") == 1; });
    PushCenter::pushEvent(EVENT_NAMES.EVT_NEW);
}

void MessagePopup::MailBox::markClaimed(const std::string& id) {
    for (auto& mail : mails) {
        if (field<std::string>(mail, "id") != id) continue;
        // The drop moves the mail under the unclaimed ones without removing it: a sort of 20
        // becomes -11111091, which falls below another mail's 10. Setting status to 0 swaps its
        // claim button for the time at the next list build.
        mail["sort"] = field<long long>(mail, "sort") - CLAIMED_SORT_DROP;
        mail["status"] = 0;
        break;
    }
    // Highest sort comes first. The stable sort keeps mails with equal values in their present
    // order, so rows do not swap places after a claim. An unknown id changes no mail, but the list
    // is still sorted.
    std::stable_sort(mails.begin(), mails.end(), [](const Json& a, const Json& b) {
        return field<long long>(a, "sort") > field<long long>(b, "sort");
    });
}

MessagePopup::MessagePopup(const Json&) : Panel({WIDTH, HEIGHT}, std::string(PanelFrame::BG)) {
    setName("MessagePopup");
    // Moves the title from the frame's usual 40 below the top edge to 26 below it, from y 261.5 to
    // 275.5.
    PanelFrame::dress(*this, PopupKit::text("MESSAGE", "MEESAGE_TITLE"))->setPositionY(HEIGHT / 2 - 26);
    // The tabs are 258 high and centred 129 above and below CONTENT_Y, at 96.5 and -161.5, so they
    // meet exactly at the content's middle.
    mailTab_ = makeTab("mailTab", PopupKit::text("MESSAGE", "MEESAGE_MAIL"), MAIL_ICON, CONTENT_Y + TAB_H / 2,
                       TAG_MESSAGE);
    noticeTab_ = makeTab("noticeTab", PopupKit::text("MESSAGE", "MEESAGE_NOTICE"), NOTICE_ICON,
                         CONTENT_Y - TAB_H / 2, TAG_NOTICE);

    // Makes a page node at the content centre with its "empty" label in the middle. Lists are
    // added to the page later, so showing or hiding the page node switches both together.
    auto page = [this](const std::string& name, const std::string& empty) {
        auto node = engine::Node::create();
        node->setName(name);
        node->setPosition(CONTENT_X, CONTENT_Y);
        addChild(node);
        auto text = engine::Label::create(empty, "", PanelFrame::TEXT_SIZE);
        text->setAnchorPoint({0.5f, 0.5f});
        node->addChild(text);
        return std::make_pair(node, text);
    };
    std::tie(mailPage_, noMail_) = page("mailPage", PopupKit::text("MESSAGE", "NO_MESSAGE"));
    noMail_->setName("noMail");
    std::tie(noticePage_, noNotice_) = page("noticePage", PopupKit::text("MESSAGE", "NO_NOTICE"));
    noNotice_->setName("noNotice");
    // The mail page is the one seen first. The "no notice" text stays hidden until a reply has
    // really brought an empty list.
    noNotice_->setVisible(false);
    noticePage_->setVisible(false);
}

UIButtonPtr MessagePopup::makeTab(const std::string& name, const std::string& caption, const std::string& icon,
                                  float y, int tag) {
    UIButtonOptions o;
    o.normal = TAB_NORMAL;
    // The selected look is the disabled picture: gotoTab() disables the button of the open tab, so
    // no separate selected state has to be kept in step.
    o.disable = TAB_SELECTED;
    o.isNeedAnim = 1;
    // Captures a plain this because the popup owns the tab as its child. A shared pointer here
    // would make the two keep each other alive.
    o.callback = [this, tag](UIButton&) { gotoTab(tag); };
    auto tab = UIButton::create(std::move(o));
    tab->setScale9Enabled(true);
    tab->setContentSize({TAB_W, TAB_H});
    tab->setName(name);
    tab->setPosition(TAB_X, y);
    auto picture = engine::Sprite::create(icon);
    picture->setPosition(TAB_W / 2, TAB_H / 2 + 30);
    tab->addChild(picture);
    auto label = engine::Label::create(caption, "", 28);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(TAB_W / 2, TAB_H / 2 - 50);
    tab->addChild(label);
    addChild(tab);
    return tab;
}

void MessagePopup::show() { showPanel_({.at = {engine::Director::getInstance()->getWinSize().width / 2, 356}}); }

void MessagePopup::onShowPopUp() {
    // Sets the same fields as gotoTab(TAG_MESSAGE) but sends nothing. Requests wait for
    // onShowed(), which may choose the notice tab instead.
    tab_ = TAG_MESSAGE;
    mailPage_->setVisible(true);
    noticePage_->setVisible(false);
    mailTab_->setButtonEnabled(false);
    noticeTab_->setButtonEnabled(true);
}

void MessagePopup::onShowed() {
    auto& c = *qz().Const;
    if (c.noticePoint == 1) {
        gotoTab(TAG_NOTICE);
        // Cleared before the push, so that listeners read the point as already seen.
        c.noticePoint = 0;
        PushCenter::pushEvent(EVENT_NAMES.EVT_NEW);
    } else {
        gotoTab(TAG_MESSAGE);
    }
}

void MessagePopup::onExit() {
    Panel::onExit();
    // The lobby's dot as the popup leaves it.
    PushCenter::pushEvent(EVENT_NAMES.EVT_NEW);
}

// Switches buttons and pages first, then loads what the opened tab lacks. Calling it again for the
// same tab is harmless to the loaded data: a request goes out only if the box has none.
void MessagePopup::gotoTab(int tag) {
    tab_ = tag;
    const bool mail = tag == TAG_MESSAGE;
    mailTab_->setButtonEnabled(!mail);
    noticeTab_->setButtonEnabled(mail);
    mailPage_->setVisible(mail);
    noticePage_->setVisible(!mail);
    // An empty first page leaves mailsLoaded false, so coming back to the tab asks again. The
    // running check keeps quick tab changes from sending page 1 twice.
    if (mail && !box_->mailsLoaded && !box_->running) requestMessage(1);
    // notices is optional: once a valid reply has arrived it holds a value even for an empty list,
    // and no further request is made. After a failure it is still unset, so the next visit tries
    // again.
    if (!mail && !box_->notices) requestNotice();
}

void MessagePopup::requestMessage(int page) {
    // The callbacks hold the box strongly and the popup weakly. The box is also the request's
    // owner, so the request is tied to the box's life and not to the popup's.
    auto box = box_;
    std::weak_ptr<MessagePopup> weak = std::static_pointer_cast<MessagePopup>(shared_from_this());
    box->running = true;
    PopupKit::busyRequest(
        box.get(), box->timeout,
        {.params = {{"cmd", "Msg-messageByPage"}, {"param", {{"page", page}}}},
         .onReply =
             [box, weak, page](const Json& reply) {
                 // Reset before the reply is judged, so that an error reply does not block later
                 // page requests.
                 box->running = false;
                 if (!retOk(reply)) return;
                 const Json info = jsonMember(reply, "info");
                 const Json list = jsonMember(info, "list");
                 // Page 1 starts the list afresh, while later pages are appended to what is there.
                 // Clearing before the list is checked lets an empty first page show the "no mail"
                 // text.
                 if (page == 1) box->mails.clear();
                 auto self = weak.lock();
                 const bool open = self && poker().checkNodeExist(self);
                 if (list.is_array() && !list.empty()) {
                     box->mailsLoaded = true;
                     box->nextPage = field<int>(info, "nextpage");
                     for (const auto& mail : list) box->mails.push_back(mail);
                     box->setMessageNew();
                     // The box is complete and the dot recounted before any widget is built, so a
                     // closed popup skips only this last step.
                     if (open) self->buildMailList();
                 } else if (open) {
                     self->noMail_->setVisible(box->mails.empty());
                 }
             },
         .onFailure =
             [box, weak](int code) {
                 box->running = false;
                 // The time-out tip went out for this failure: the page says there is no mail.
                 auto self = weak.lock();
                 if (timedOut(code) && box->timeout.isCanceled() && self && poker().checkNodeExist(self))
                     self->noMail_->setVisible(box->mails.empty());
             }});
}

void MessagePopup::loadMore() {
    // A nextPage of 0 means there is nothing more to ask for. The running check matters because
    // scroll events can come again while a page is still on its way.
    if (box_->nextPage != 0 && !box_->running) requestMessage(box_->nextPage);
}

// The index is not used: the mail is found by id when the reply comes, since an appended page or
// another claim may have moved it by then.
void MessagePopup::requestMsgReward(const std::string& id, size_t) {
    auto box = box_;
    std::weak_ptr<MessagePopup> weak = std::static_pointer_cast<MessagePopup>(shared_from_this());
    // The failure handler is empty but still captures the box. PopupKit reaches the box's time-out
    // notice through a pointer that does not own it, so this capture keeps the notice alive for
    // the failure path.
    PopupKit::busyRequest(box.get(), box->timeout,
                          {.params = {{"cmd", "Msg-receiveMessage"}, {"param", {{"id", id}}}},
                           .onReply =
                               [box, weak, id](const Json& reply) {
                                   if (!retOk(reply)) return;
                                   const auto a = RewardReply::applyClaim(jsonMember(reply, "info"));
                                   qz().AnimManager->playMoneyAnimation(a.money, a.points, a.gold);
                                   // markClaimed() must run before setMessageNew(), which counts
                                   // by status. In the other order the mail just claimed would
                                   // keep the dot lit.
                                   box->markClaimed(id);
                                   box->setMessageNew();
                                   auto self = weak.lock();
                                   if (self && poker().checkNodeExist(self)) self->buildMailList();
                               },
                           .onFailure = [box](int) {}});
}

void MessagePopup::requestNotice() {
    auto box = box_;
    std::weak_ptr<MessagePopup> weak = std::static_pointer_cast<MessagePopup>(shared_from_this());
    PopupKit::busyRequest(
        box.get(), box->timeout,
        {.params = {{"cmd", "Msg-notice"}, {"param", {{"gid", qz().PlayerManager->getGid()}}}},
         .onReply =
             [box, weak](const Json& reply) {
                 if (!retOk(reply)) {
                     PopupKit::showTip("HTTP", "TIMEOUT");
                     return;
                 }
                 const Json info = jsonMember(reply, "info");
                 // A reply whose info is not an array is stored as an empty list, so it counts as
                 // loaded and shows the "no notice" text.
                 box->notices = info.is_array() ? info : Json::array();
                 auto self = weak.lock();
                 if (!self || !poker().checkNodeExist(self)) return;
                 if (box->notices->empty()) self->noNotice_->setVisible(true);
                 else self->buildNoticeList();
             },
         .onFailure = [box](int) {}});
}

std::string MessagePopup::pinCode(const Json& mail) {
    // ext is JSON text held in a string inside the mail, so it needs a decode of its own before
    // its fields can be read.
    const Json ext = json::decode(field<std::string>(mail, "ext"));
    return field<std::string>(ext, "pinCode");
}

std::string MessagePopup::pinMarkup(const Json& mail) {
    const Json ext = json::decode(field<std::string>(mail, "ext"));
    // Values are escaped so that markup characters in a name are shown as text and not parsed as
    // tags. A field that gives no value is replaced by its fallback.
    auto text = [&](const char* key, const char* fallback) {
        return engine::RichTextParser::escape(fieldIf<std::string>(ext, key).value_or(fallback));
    };
    return fillPlaceholders(PopupKit::text("POINTSMALL", "MAIL_DESC"),
                            {text("faceValue", "0"), text("name", ""), text("pinCode", "0")});
}

// Rebuilds all rows from the box. It runs after each page that brings mail and after each claim,
// so the rows follow the box's current order.
void MessagePopup::buildMailList() {
    noMail_->setVisible(box_->mails.empty());
    // The list is made once and reused. The scroll listener is added here for the same reason:
    // adding it at each rebuild would call loadMore() several times for one scroll.
    if (!mailList_) {
        mailList_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
        mailList_->setName("mailList");
        mailPage_->addChild(mailList_);
        mailList_->addScrollViewEventListener([this] { loadMore(); });
    }
    mailList_->removeAllItems();
    for (size_t i = 0; i < box_->mails.size(); ++i) {
        const Json& mail = box_->mails[i];
        engine::NodePtr text;
        float textH;
        if (field<int>(mail, "type") == 10) {
            auto link = CopyLink::create(pinMarkup(mail), pinCode(mail));
            link->setName("pinText");
            // The line does not wrap: a long one is drawn smaller to keep within the text's width.
            const float w = link->getContentSize().width;
            if (w > PIN_FIT_WIDTH) link->setScale(PIN_FIT_WIDTH / w);
            link->setAnchorPoint({0, 0.5f});
            textH = PIN_TEXT_HEIGHT;
            text = link;
            text->setPosition(30, 44 + textH / 2);
        } else {
            auto label = wrapped(field<std::string>(mail, "content"), 24, TEXT_WIDTH);
            label->setName("mailText");
            textH = label->getContentSize().height;
            // The anchor is the top left corner, so the text covers 44 to 44 + textH above the
            // row's bottom.
            label->setPosition(30, 44 + textH);
            text = label;
        }
        auto row = engine::Node::create();
        auto frame = engine::Scale9Sprite::create(ROW_BG);
        // The frame is 4 lower than the row, which leaves a small gap between neighbours. A
        // pin-code row with textH 60 is 152 high with a frame of 148.
        frame->setContentSize({ROW_WIDTH, textH + 88});
        frame->setPosition(LIST_WIDTH / 2, (textH + 92) / 2);
        row->addChild(frame);
        row->addChild(text);
        if (field<int>(mail, "status") == 1) {
            // The id is copied into the button's callback because the mail reference points into a
            // vector that later pages and claims change.
            const std::string id = field<std::string>(mail, "id");
            auto claim = UIButton::createCaptioned(std::string(ResTable::Common_btn_green_2),
                                                   PopupKit::text("FRIEND", "REWARDTXT"), 26,
                                                   [this, id, i] { requestMsgReward(id, i); });
            claim->setName("claimBtn");
            claim->setPosition(LIST_WIDTH - 110, (textH + 92) / 2);
            row->addChild(claim);
        } else {
            auto time = engine::Label::create(field<std::string>(mail, "time"), "", 22);
            time->setName("mailTime");
            time->setAnchorPoint({1, 0.5f});
            time->setPosition(LIST_WIDTH - 30, (textH + 92) / 2);
            row->addChild(time);
        }
        mailList_->addNode(row, LIST_WIDTH, textH + 92);
    }
}

void MessagePopup::buildNoticeList() {
    // Built once: gotoTab() asks for no notices after they have loaded, so there is nothing newer
    // to show.
    if (noticeList_) return;
    noNotice_->setVisible(false);
    noticeList_ = UIListView::create(LIST_WIDTH, LIST_HEIGHT);
    noticeList_->setName("noticeList");
    noticePage_->addChild(noticeList_);
    for (const auto& notice : *box_->notices) {
        auto content = wrapped(field<std::string>(notice, "content"), 28, TEXT_WIDTH);
        content->setName("noticeText");
        const float textH = content->getContentSize().height;
        // For text 60 high the row is 144, the title line is at 116 and the content's top at 92,
        // which leaves 32 below the text.
        const float rowH = textH + 84;
        auto row = engine::Node::create();
        auto frame = engine::Scale9Sprite::create(ROW_BG);
        frame->setContentSize({ROW_WIDTH, textH + 80});
        frame->setPosition(LIST_WIDTH / 2, rowH / 2);
        row->addChild(frame);
        const float topLine = rowH - 28;
        auto horn = engine::Sprite::create(HORN);
        horn->setPosition(40, topLine);
        row->addChild(horn);
        auto title = engine::Label::create(field<std::string>(notice, "title"), "", 26);
        title->setName("noticeTitle");
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(70, topLine);
        row->addChild(title);
        auto time = engine::Label::create(field<std::string>(notice, "time"), "", 26);
        time->setAnchorPoint({1, 0.5f});
        time->setPosition(LIST_WIDTH - 30, topLine);
        row->addChild(time);
        content->setPosition(30, topLine - 24);
        row->addChild(content);
        noticeList_->addNode(row, LIST_WIDTH, rowH);
    }
}

void MessagePopup::startLightRotate(const engine::NodePtr& light) {
    // A null picture is ignored. Each turn is relative to the angle already reached, so the
    // repeats join without a jump.
    if (light) light->runAction(engine::RepeatForever::create(engine::RotateBy::create(16, -360)));
}

}  // namespace rdv
