#pragma once
// The expression picker, docked in the bottom-left corner: twenty expressions in rows of four.
// A tap sends the expression to the table and closes the picker; what the table shows comes back
// from the server. No control of the room opens it: the room's expression button stays hidden.
#include <memory>

#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"

namespace rdv {

class FacePopup : public Panel {
public:
    static constexpr float WIDTH = 445;
    static constexpr float HEIGHT = 568;
    static constexpr float LIST_WIDTH = 440;
    static constexpr float LIST_HEIGHT = 550;
    static constexpr int ROWS = 5;
    static constexpr int PER_ROW = 4;
    static constexpr int COUNT = ROWS * PER_ROW;
    static constexpr float ROW_HEIGHT = 110;
    static constexpr float FACE_SCALE = 0.625f;
    static constexpr float DOCK = 8;
    // Posted by a tap on an expression with {idx = n}; the open picker answers it.
    static constexpr const char* CLICK_EVENT = "FacePopupClickEvent";

    // The picture of expression n (1 to COUNT).
    static std::string facePicture(int n);

    FacePopup();

    void show() override;
    void hide() override;
    // Listens for the taps on the expressions; opens as the chat does.
    void onShowPopUp() override;
    // Closes as the chat does.
    bool onRemovePopup(const RemoveFunc& removeFunc) override;

    // CLI_SEND_FACE with expression n, while connected.
    void sendFace_(int n);

    const UIListViewPtr& list() const { return list_; }

private:
    UIListViewPtr list_;
};

using FacePopupPtr = std::shared_ptr<FacePopup>;

}  // namespace rdv
