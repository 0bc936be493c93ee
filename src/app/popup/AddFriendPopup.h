#pragma once
// The banner across the top of the table that shows another player's friend request, with refuse
// and agree. Either button answers through the friend calls and closes the banner at once; left
// alone it closes after six seconds and answers nothing. It lies over the table without a dimmer,
// and taps beside it go on to the table.
#include <memory>
#include <string>

#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"

namespace rdv {

class FriendUtil;

class AddFriendPopup : public Panel {
public:
    static constexpr float WIDTH = 898;
    static constexpr float HEIGHT = 56;
    static constexpr float LIFETIME = 6;

    AddFriendPopup(const std::string& name, long long uid);

    // Not modal, its centre 28 below the top edge, no opening animation.
    void show() override;
    void hide() override { hidePanel_(); }
    // Removed at once, without a closing animation.
    bool onRemovePopup(const RemoveFunc& removeFunc) override;

    void onRefuse();
    void onAgree();

    // The banner's text as a list of plain segments: the request's markup with the name put in as
    // text, so that a name holding markup of its own is shown as written.
    static Json bannerText(const std::string& format, const std::string& name);

    long long uid() const { return uid_; }
    const UIButtonPtr& refuseBtn() const { return refuseBtn_; }
    const UIButtonPtr& agreeBtn() const { return agreeBtn_; }
    const std::string& text() const { return text_; }

private:
    UIButtonPtr makeButton(const std::string& picture, const std::string& caption, float x, std::function<void()> onTap);
    void close();

    long long uid_;
    std::string text_;
    // The answer's reply comes after the banner is gone, so the friend calls outlive it.
    std::shared_ptr<FriendUtil> friends_;
    UIButtonPtr refuseBtn_, agreeBtn_;
};

}  // namespace rdv
