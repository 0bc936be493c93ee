#pragma once
// The player's own profile in the lobby, opened by the avatar of the player block (and by the
// event EVT_USERINFO): the avatar, the gender, the name, the id and the chips of the player
// record. The player renames, switches gender and, unless logged in with Facebook, replaces the
// avatar with a picture from the phone (picked, uploaded with the signed upload, then sent as the
// new icon). Every change is one "User-update"; its reply writes the record and tells the screens
// through EVT_USERINFO_UPDATE, also when it arrives after the popup closed. (The gold-room list
// has a profile of the same name, gold::UserInfoPopup.)
#include <functional>
#include <memory>
#include <string>

#include "app/pokerUI/EditBox.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/Panel.h"
#include "app/popup/AvatarEditor.h"
#include "core/http/TimeoutNotice.h"
#include "engine/Label.h"

namespace rdv {

class UserInfoPopup : public Panel {
public:
    static constexpr float WIDTH = 790;
    static constexpr float HEIGHT = 468;
    static constexpr float AVATAR_SIZE = 170;
    static constexpr float TAP_AREA = 130;
    static constexpr int NAME_MAX_CHARACTERS = 16;
    static constexpr size_t NAME_MAX_BYTES = 20;
    static constexpr const char* GENDER_SELECTABLE = "resource/userinfo/sel.png";
    static constexpr const char* GENDER_CURRENT = "resource/userinfo/unsel.png";

    // What a finished edit of the name box leads to.
    enum class NameEdit { Empty, TooLong, Send, Unchanged };
    // `typed` against the stored name: blank (after trimming white space) is Empty, over 20 bytes
    // as typed is TooLong, a trimmed text other than the trimmed stored name is sent as typed.
    static NameEdit checkName(const std::string& typed, const std::string& stored);
    // The gender a tap asks for: 0 after a stored 1, else 1.
    static int nextGender(int stored) { return stored == 1 ? 0 : 1; }

    UserInfoPopup();
    ~UserInfoPopup() override;
    void show() override;
    // "User-info" for the player's own uid; its content is not shown here.
    void onShowed() override;

    void onNameEdited(const std::string& typed);
    void onGenderClicked();
    void onCopyClicked();
    // The player's uid to the clipboard, with the copied tip.
    static void copyOwnUid();
    // The phone's picker, on a phone; nothing on a desktop.
    void onHeadClicked();
    // What the picker answered.
    void onPicked(bool success, const std::string& pathOrReason);
    // One changed field ({"name": ...}, {"gender": ...} or {"icon": ...}) as "User-update"; the
    // avatar is drawn again after a success.
    void requestUpdate(Json changed);
    // The same call without a popup: a success writes name, gender and icon of the reply into the
    // record and pushes EVT_USERINFO_UPDATE, then onDone(); a refusal shows "HTTP" "TIMEOUT".
    static void sendUpdate(const std::shared_ptr<TimeoutNotice>& notice, Json changed, std::function<void()> onDone);

    const std::shared_ptr<HeaderNode>& avatar() const { return avatarEditor_->avatar(); }
    const UIButtonPtr& headBtn() const { return avatarEditor_->headBtn(); }
    const UIButtonPtr& maleBtn() const { return maleBtn_; }
    const UIButtonPtr& femaleBtn() const { return femaleBtn_; }
    const EditBoxPtr& nameBox() const { return nameBox_; }
    // The gender the buttons show (a tap changes it before the reply does the record's).
    int shownGender() const { return shownGender_; }

private:
    void buildRows();
    // Disables the button of `gender`, enables the other.
    void showGender(int gender);

    UIButtonPtr maleBtn_, femaleBtn_, copyBtn_;
    EditBoxPtr nameBox_;
    int shownGender_ = 1;
    // Shared with the updates under way, whose replies may come after the popup closed.
    std::shared_ptr<TimeoutNotice> updateNotice_ = std::make_shared<TimeoutNotice>();
    std::unique_ptr<AvatarEditor> avatarEditor_;
};

}  // namespace rdv
