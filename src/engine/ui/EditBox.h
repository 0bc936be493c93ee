#pragma once
// A single-line text input. A tap on the box starts editing: the box becomes the focused one, and
// text typed in the window reaches it through `dispatchTextInput` (the window layer feeds its
// UTF-8 text input there, and starts or stops the system's text input through the hook). A touch
// anywhere else, the return key, disabling the box or its leaving the screen ends editing.
//
// Lengths count characters (code points), never bytes, so a box of 10 takes ten Devanagari or
// Arabic letters; text that does not fit is cut at a character boundary. The limit applies to
// whatever comes in, typed or set; the input mode filters typed text only.
#include <functional>
#include <memory>
#include <string>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ui/Widget.h"

namespace engine {

class EditBox : public Widget {
public:
    enum class InputMode {
        ANY,
        NUMERIC,       // digits only
        PHONE_NUMBER,  // digits and + * # - ( ) and spaces
    };
    enum class InputFlag {
        SENSITIVE,  // plain text
        PASSWORD,   // shown as one "*" per character
    };
    enum class EventType { BEGAN, CHANGED, ENDED };
    using EventCallback = std::function<void(EditBox*, EventType)>;
    // Called with true and the box's rectangle in design coordinates when editing starts, with
    // false when it ends: the window starts and stops its text input there.
    using TextInputHook = std::function<void(bool active, const Rect& box)>;

    static constexpr float TEXT_PADDING = 6;

    EditBox();
    ~EditBox() override;
    static std::shared_ptr<EditBox> create(const Size& size);

    void setText(const std::string& utf8);
    const std::string& getText() const { return text_; }
    // What the box shows: the text, its mask for a password, or nothing while it is empty.
    std::string getDisplayedText() const;

    void setFontName(const std::string& font);
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color4B& color);
    const Color4B& getFontColor() const { return fontColor_; }
    void setPlaceHolder(const std::string& utf8);
    const std::string& getPlaceHolder() const { return placeHolder_; }
    void setPlaceholderFontColor(const Color4B& color);
    const Color4B& getPlaceholderFontColor() const { return placeholderColor_; }
    // The most characters the box holds; 0 or less: no limit.
    void setMaxLength(int characters) { maxLength_ = characters; }
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }
    void setEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    void setContentSize(const Size& size) override;
    void setEnabled(bool enabled) override;

    // Starts editing (what a tap does); false when the box is disabled.
    bool beginEditing();
    void endEditing();
    bool isEditing() const;

    // Typed text at the end of the text: characters the input mode refuses, line breaks and control
    // characters are dropped, and only what fits the maximum length goes in. False when nothing did.
    bool insertText(const std::string& utf8);
    // Removes the last character. False when the text was empty.
    bool deleteBackward();

    // The box being typed into, or null.
    static std::shared_ptr<EditBox> getFocused();
    // What the window layer calls with its keyboard input; each goes to the focused box and returns
    // false when there is none.
    static bool dispatchTextInput(const std::string& utf8);
    static bool dispatchDeleteBackward();
    static bool dispatchReturn();
    static void setTextInputHook(TextInputHook hook);

    void onExit() override;
    const std::shared_ptr<Label>& getTextLabel() const { return label_; }
    const std::shared_ptr<Label>& getPlaceholderLabel() const { return placeholder_; }

protected:
    void onTapped() override;

private:
    void changeText(std::string text, bool typed);
    void refreshDisplay();
    void report(EventType type);

    std::string text_;
    std::string placeHolder_;
    std::string fontName_;
    float fontSize_ = 24;
    Color4B fontColor_{255, 255, 255, 255};
    Color4B placeholderColor_{166, 166, 166, 255};
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::ANY;
    InputFlag inputFlag_ = InputFlag::SENSITIVE;
    EventCallback eventCallback_;

    std::shared_ptr<ClippingNode> clipper_;
    std::shared_ptr<DrawNode> stencil_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> placeholder_;
    std::shared_ptr<LayerColor> caret_;
};

using EditBoxPtr = std::shared_ptr<EditBox>;

}  // namespace engine
