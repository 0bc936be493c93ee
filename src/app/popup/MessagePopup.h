#pragma once
// Mail and notices on two tabs, opened from the lobby's bottom bar and by the launch target "msg".
// Mail comes page by page ("Msg-messageByPage", the next page asked for when the list is scrolled
// to its bottom); a mail with an unclaimed reward carries a claim button ("Msg-receiveMessage"),
// whose reward goes through the reward panel; a phone-card mail shows its pin code as a copy link.
// The popup keeps the lobby's message dot true through `isnew` and `noticePoint` of Const and
// EVT_NEW, which it pushes after each recount and as it leaves the screen.
//
// The loaded mail lives in a box that the requests hold too, so that a reply arriving after the
// close still pays its reward and recounts the dot, while it builds nothing on the closed popup.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"
#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"
#include "engine/Label.h"

namespace rdv {

class MessagePopup : public Panel {
public:
    static constexpr float WIDTH = 1011;
    static constexpr float HEIGHT = 603;
    static constexpr int TAG_MESSAGE = 1;
    static constexpr int TAG_NOTICE = 2;
    static constexpr long long CLAIMED_SORT_DROP = 11111111;
    static constexpr float LIST_WIDTH = 786;
    static constexpr float LIST_HEIGHT = 490;
    static constexpr float ROW_WIDTH = 782;
    static constexpr float TEXT_WIDTH = 556;
    static constexpr float PIN_TEXT_HEIGHT = 60;

    // What the popup has loaded; it outlives the popup while a request is under way.
    struct MailBox {
        std::vector<Json> mails;  // in display order
        bool mailsLoaded = false;
        int nextPage = 0;
        bool running = false;
        std::optional<Json> notices;
        TimeoutNotice timeout;

        // isnew from the loaded mail, then EVT_NEW; nothing before any mail loaded.
        void setMessageNew();
        // A claimed mail: lowered below the others and marked claimed; the list re-sorted.
        void markClaimed(const std::string& id);
    };

    // The constructor's argument is not read.
    explicit MessagePopup(const Json& tagName = nullptr);

    void show() override;
    void onShowPopUp() override;
    void onShowed() override;
    void onExit() override;

    void gotoTab(int tag);
    void requestMessage(int page);
    void requestMsgReward(const std::string& id, size_t index);
    void requestNotice();
    void setMessageNew() { box_->setMessageNew(); }
    // The scroll to the bottom of the mail list.
    void loadMore();
    // Turns the picture once every 16 s, for ever. Nothing calls it.
    static void startLightRotate(const engine::NodePtr& light);

    // A phone-card mail's markup, its values escaped, and the pin code it copies.
    static std::string pinMarkup(const Json& mail);
    static std::string pinCode(const Json& mail);

    const MailBox& box() const { return *box_; }
    int currentTab() const { return tab_; }
    const UIListViewPtr& mailList() const { return mailList_; }
    const UIListViewPtr& noticeList() const { return noticeList_; }
    bool noMailShown() const { return noMail_->isVisible(); }
    bool noNoticeShown() const { return noNotice_->isVisible(); }

private:
    void buildMailList();
    void buildNoticeList();
    UIButtonPtr makeTab(const std::string& name, const std::string& caption, const std::string& icon, float y,
                        int tag);

    std::shared_ptr<MailBox> box_ = std::make_shared<MailBox>();
    int tab_ = TAG_MESSAGE;
    UIButtonPtr mailTab_, noticeTab_;
    engine::NodePtr mailPage_, noticePage_;
    std::shared_ptr<engine::Label> noMail_, noNotice_;
    UIListViewPtr mailList_, noticeList_;
};

}  // namespace rdv
