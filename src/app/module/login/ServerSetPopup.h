#pragma once
// The tester's tool of debug builds on the login screen: switches the start-up between the test
// and the live gateway (through EVT_SERVER_SET, which the start scene answers), and sets or clears
// a test device id that the login then sends instead of the device's own. Its texts are fixed.
#include <memory>
#include <string>

#include "app/pokerUI/EditBox.h"
#include "app/pokerUI/Panel.h"
#include "engine/DrawNode.h"
#include "engine/Sprite.h"

namespace rdv {

class ServerSetPopup : public Panel {
public:
    static constexpr float WIDTH = 400;
    static constexpr float HEIGHT = 500;
    static constexpr const char* MARK = "image/common/red_point.png";
    static constexpr const char* CHOICE_BTN = "image/common/serversetbtn.png";
    static constexpr float SQUARE_HALF_SIDE = 15;
    static constexpr int TEST_SERVER = 1;
    static constexpr int RELEASE_SERVER = 2;
    // Where the popup's centre stands: 210 from the screen's left edge, 275 below its top.
    static constexpr float AT_X = 210;
    static constexpr float BELOW_TOP = 275;

    ServerSetPopup();

    // Modal, animated, at the top left of the screen; a tap outside closes it.
    void show() override;
    void hide() override { hidePanel_(); }

    // A choice row's button: marks the row and asks the start scene for that gateway.
    void choose(int server);
    // "保存": the field's text becomes the test device id, stored, and the popup closes.
    void save();
    // "清除IMEI": no test device id any more; the popup stays.
    void clear();

    // Four white lines of 1 px around a square of twice the half side.
    static std::shared_ptr<engine::DrawNode> createSquare(float halfSide);

    const std::shared_ptr<EditBox>& imeiInput() const { return imeiInput_; }
    bool isMarked(int server) const;

private:
    void addChoiceRow(int server, const std::string& caption, float y);

    std::shared_ptr<engine::Sprite> testMark_, releaseMark_;
    std::shared_ptr<EditBox> imeiInput_;
};

}  // namespace rdv
