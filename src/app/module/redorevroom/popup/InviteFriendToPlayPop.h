#pragma once
// Inviting players to the current gold table: the server offers the candidates, the player ticks
// some or all of them, and the server pushes the invitation to those ticked. Each show asks for
// the candidates afresh once the popup has opened; the selection lives as long as the popup. No
// control of the room opens it yet: empty seats of a gold table show no invitation control.
#include <memory>
#include <string>
#include <vector>

#include "app/pokerUI/AvatarLoader.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace rdv {

class InviteFriendToPlayPop : public Panel {
public:
    static constexpr float WIDTH = 828;
    static constexpr float HEIGHT = 550;
    static constexpr int MAX_NUM = 50;
    static constexpr float LIST_WIDTH = 720;
    static constexpr float LIST_HEIGHT = 308;
    static constexpr float ROW_HEIGHT = 110;
    static constexpr float ENTRY_GAP = 398;
    static constexpr float AVATAR_SIZE = 72;
    // The check marks, off and on; each mark carries its state as one of these.
    struct CHECKBTN {
        static constexpr const char* off = "resource/popup/invitefriendtoplay/check_off.png";
        static constexpr const char* on = "resource/popup/invitefriendtoplay/check.png";
    };
    static constexpr int NOT_SELECTED = 1;
    static constexpr int SELECTED = 2;

    // A listed player's check mark: its picture, its state and {"uid": uid} as JSON text.
    struct Radio {
        engine::SpritePtr mark;
        int state = NOT_SELECTED;
        std::string data;
    };

    // The candidates the popup lists: the first MAX_NUM of the reply's list, in its order.
    static Json listedCandidates(const Json& info);
    // Where a candidate's own picture is downloaded from; "" for one without a picture ("" or
    // "NULL"), who shows the default picture of the gender.
    static std::string avatarUrl(const Json& candidate);
    static std::string defaultAvatar(const Json& candidate);

    InviteFriendToPlayPop();
    // The avatar downloads still waited for are withdrawn.
    ~InviteFriendToPlayPop() override;

    // Reports the opening, then shows the popup at the centre, a little low, over the dimmer.
    void show() override;
    void hide() override;
    // The candidates are asked for once the popup has opened.
    void onShowed() override;

    void getInvitePlayers();
    // Builds the entries for a list of candidates, nothing selected.
    void updateList(const Json& list);
    // A tap on entry i (its card or its mark) flips it.
    void onItemClicked(size_t i);
    void onCheckBtnClicked();
    void updateAllCheckBtn();
    // The uids of the selected entries, in list order.
    Json selectedUids() const;
    void onSubmitBtnClicked();
    void invitePush(const Json& uids);

    bool isSelectAll = false;
    const std::vector<Radio>& radios() const { return m_radio; }
    const engine::SpritePtr& checkMark() const { return m_checkBtn; }
    const UIListViewPtr& list() const { return list_; }
    const engine::LabelPtr& noPeopleLabel() const { return noPeople_; }
    const UIButtonPtr& inviteButton() const { return inviteBtn_; }

private:
    engine::NodePtr makeCard(const Json& candidate, size_t index);
    void setMark(const engine::SpritePtr& mark, bool on);
    void loadAvatar(const engine::NodePtr& card, const Json& candidate);
    void cancelAvatars();

    std::vector<Radio> m_radio;
    engine::SpritePtr m_checkBtn;
    UIListViewPtr list_;
    engine::LabelPtr noPeople_;
    UIButtonPtr inviteBtn_;
    // One per card with a picture of its own, withdrawn with the list.
    std::vector<std::unique_ptr<AvatarLoader>> avatarLoaders_;
};

using InviteFriendToPlayPopPtr = std::shared_ptr<InviteFriendToPlayPop>;

}  // namespace rdv
