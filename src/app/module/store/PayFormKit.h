#pragma once
// What the code-payment and e-wallet popups share: their 664 x 426 phone-card frame with the close
// mark and a title picture, their "label: value" lines, their name box and the amount text.
#include <memory>
#include <string>

#include "app/pokerUI/EditBox.h"
#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"
#include "engine/Label.h"

namespace rdv {

class PayFormKit {
public:
    static constexpr float WIDTH = 664;
    static constexpr float HEIGHT = 426;
    static constexpr const char* BG = "image/popup/phonecard/phonecard_bg.png";
    static constexpr const char* FORM_TITLE = "image/popup/phonecard/codepay_title.png";
    static constexpr const char* DETAIL_TITLE = "image/popup/phonecard/codepay_detail_title.png";
    static constexpr const char* INPUT_BG = "image/popup/phonecard/input_bg.png";
    static constexpr float LABEL_X = -WIDTH / 2 + 50;
    static constexpr float GAP = 20;
    static constexpr float FONT = 24;
    static constexpr int INPUT_MAX = 20;

    // The currency label, a blank, the price in thousands rounded up, and "K" (2001 -> 3K).
    static std::string amountText(const Json& item);
    // The title picture and the close mark; the frame keeps the taps on it from what lies beneath.
    static void dress(Panel& panel, const std::string& title);
    // A label at the left at height y; its value 20 to its right, named `name`. The value label.
    static std::shared_ptr<engine::Label> addLine(Panel& panel, const std::string& label, const std::string& name,
                                                  const std::string& value, float y, float valueSize = FONT);
    // The details' first line: the payer's name of the order details, and the amount text at the
    // line's right end.
    static void addPayerLine(Panel& panel, const Json& item, const Json& info, float y);
    // A text box of at most 20 characters right of a label at height y, prefilled.
    static std::shared_ptr<EditBox> addInput(Panel& panel, const std::string& label, const std::string& name,
                                             const std::string& placeHolder, const std::string& text, float y,
                                             bool phone = false);
    // A text with its blanks at both ends cut.
    static std::string trimmed(const std::string& text);
    // The popups stand at the screen's centre raised by 4, with nothing modal under them.
    static void showRaised(Panel& panel);
};

}  // namespace rdv
