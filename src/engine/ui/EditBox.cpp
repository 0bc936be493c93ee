/*
 * Edits a text at its end, shows it through labels clipped to the box and routes keyboard input to
 * the focused box. The focus and the input hook are shared by all boxes, so at most one is edited
 * at a time. Typed text runs from dispatchTextInput through insertText to changeText, which stores
 * it, refreshes the display and reports CHANGED; setText joins at changeText but reports nothing.
 * beginEditing and endEditing are a pair: what one sets up in focus, touch observer and hook, the
 * other takes down.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/Director.h"

namespace engine {

namespace {

struct Focus {
    std::weak_ptr<EditBox> box;
    // Compared in the destructor, when the weak pointer can no longer tell.
    const EditBox* raw = nullptr;
};

Focus& focus() {
    static Focus f;
    return f;
}

EditBox::TextInputHook& inputHook() {
    static EditBox::TextInputHook hook;
    return hook;
}

constexpr float CARET_WIDTH = 2;

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so 0xA9 counts as a
// continuation and 0xC3 does not.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The byte length of the first `characters` code points of a UTF-8 text (all of it when shorter).
size_t prefixBytes(const std::string& s, size_t characters) {
    // For "aéb" (bytes 61 C3 A9 62) and 2 characters, the count reaches 2 after C3, A9 is skipped,
    // and index 3 is returned, so no character is split.
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
        if (count == characters) return i;
        ++count;
    }
    return s.size();
}

bool acceptedBy(EditBox::InputMode mode, const std::string& character) {
    if (character.size() == 1) {
        unsigned char c = static_cast<unsigned char>(character[0]);
        if (c < 0x20 || c == 0x7F) return false;
        bool digit = c >= '0' && c <= '9';
        switch (mode) {
            case EditBox::InputMode::ANY: return true;
            case EditBox::InputMode::NUMERIC: return digit;
            case EditBox::InputMode::PHONE_NUMBER:
                return digit || std::string_view("+*#-() ").find(static_cast<char>(c)) != std::string_view::npos;
        }
    }
    // Characters of several bytes end up here, so the two number modes refuse digits of other
    // scripts.
    return mode == EditBox::InputMode::ANY;
}

}  // namespace

EditBox::EditBox() {
    stencil_ = DrawNode::create();
    clipper_ = ClippingNode::create(stencil_);
    clipper_->setAnchorPoint({0, 0});
    addChild(clipper_);
    label_ = Label::create("", "", fontSize_);
    // Anchored at the left middle, so refreshDisplay can place the labels by their left edge.
    label_->setAnchorPoint({0, 0.5f});
    placeholder_ = Label::create("", "", fontSize_);
    placeholder_->setAnchorPoint({0, 0.5f});
    placeholder_->setTextColor(placeholderColor_);
    caret_ = LayerColor::create(fontColor_, CARET_WIDTH, fontSize_);
    caret_->setVisible(false);
    clipper_->addChild(placeholder_);
    clipper_->addChild(label_);
    clipper_->addChild(caret_);
}

EditBox::~EditBox() {
    // endEditing cannot do this work here: the weak pointer has expired, so isEditing is already
    // false, and shared_from_this would throw. No ENDED is reported from the destructor.
    if (focus().raw == this) {
        focus() = {};
        if (Director* d = Director::peekInstance()) d->getEventDispatcher().removeTouchBeganObserver(this);
        if (inputHook()) inputHook()(false, Rect());
    }
}

std::shared_ptr<EditBox> EditBox::create(const Size& size) {
    auto box = std::make_shared<EditBox>();
    box->setContentSize(size);
    return box;
}

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    clipper_->setContentSize(size);
    stencil_->clear();
    stencil_->drawSolidRect({0, 0}, {size.width, size.height}, Color4F(1, 1, 1, 1));
    refreshDisplay();
}

void EditBox::setText(const std::string& utf8) {
    std::string text = utf8;
    if (maxLength_ > 0) text.resize(prefixBytes(text, static_cast<size_t>(maxLength_)));
    changeText(std::move(text), false);
}

std::string EditBox::getDisplayedText() const { return label_->getString(); }

void EditBox::setFontName(const std::string& font) {
    fontName_ = font;
    label_->setFontName(font);
    placeholder_->setFontName(font);
    refreshDisplay();
}

void EditBox::setFontSize(float size) {
    fontSize_ = size;
    label_->setFontSize(size);
    placeholder_->setFontSize(size);
    caret_->setContentSize({CARET_WIDTH, size});
    refreshDisplay();
}

void EditBox::setFontColor(const Color4B& color) {
    fontColor_ = color;
    label_->setTextColor(color);
    caret_->setColor({color.r, color.g, color.b});
}

void EditBox::setPlaceHolder(const std::string& utf8) {
    placeHolder_ = utf8;
    placeholder_->setString(utf8);
    refreshDisplay();
}

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    placeholderColor_ = color;
    placeholder_->setTextColor(color);
}

void EditBox::setInputFlag(InputFlag flag) {
    inputFlag_ = flag;
    refreshDisplay();
}

void EditBox::setEnabled(bool enabled) {
    // Done first, so the listener gets ENDED while the box is still enabled.
    if (!enabled) endEditing();
    Widget::setEnabled(enabled);
}

// ---------------------------------------------------------------- editing

bool EditBox::beginEditing() {
    if (!isEnabled()) return false;
    if (isEditing()) return true;
    // The previous box must end before the focus moves; afterwards its isEditing would be false,
    // and its observer removal and ENDED report would be skipped.
    if (auto previous = getFocused()) previous->endEditing();
    // Needs a box owned by a shared_ptr, as create makes it.
    auto self = std::static_pointer_cast<EditBox>(shared_from_this());
    focus() = {self, this};
    // The observer holds the box weakly, so being edited does not keep a box alive.
    std::weak_ptr<EditBox> weak = self;
    Director::getInstance()->getEventDispatcher().addTouchBeganObserver(this, [weak](Vec2 p) {
        auto box = weak.lock();
        if (box && box->isEditing() && !box->hitTestVisible(p)) box->endEditing();
    });
    refreshDisplay();
    if (inputHook()) inputHook()(true, getWorldBoundingBox());
    report(EventType::BEGAN);
    return true;
}

void EditBox::endEditing() {
    if (!isEditing()) return;
    // Keeps the box alive to the end of the method, since the hook or the listener may drop the
    // last other reference.
    auto self = shared_from_this();
    // Cleared before the refresh and the callbacks: the caret is hidden because isEditing is now
    // false, and a nested endEditing returns at once.
    focus() = {};
    if (Director* d = Director::peekInstance()) d->getEventDispatcher().removeTouchBeganObserver(this);
    refreshDisplay();
    if (inputHook()) inputHook()(false, getWorldBoundingBox());
    report(EventType::ENDED);
}

bool EditBox::isEditing() const { return focus().raw == this && !focus().box.expired(); }

bool EditBox::insertText(const std::string& utf8) {
    size_t room = std::string::npos;
    if (maxLength_ > 0) {
        size_t have = utf8Length(text_);
        // setMaxLength does not cut text already held, so `have` can exceed the limit; returning
        // here keeps the unsigned subtraction from wrapping round.
        if (have >= static_cast<size_t>(maxLength_)) return false;
        room = static_cast<size_t>(maxLength_) - have;
    }
    std::string accepted;
    size_t taken = 0;
    for (size_t i = 0; i < utf8.size() && taken < room;) {
        size_t end = i + 1;
        while (end < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[end]))) ++end;
        std::string character = utf8.substr(i, end - i);
        i = end;
        // A refused character uses up no room: with "123" held, a limit of 5 and NUMERIC, "4a56"
        // adds 4, skips a, adds 5 and stops.
        if (!acceptedBy(inputMode_, character)) continue;
        accepted += character;
        ++taken;
    }
    if (accepted.empty()) return false;
    changeText(text_ + accepted, true);
    return true;
}

bool EditBox::deleteBackward() {
    if (text_.empty()) return false;
    std::string text = text_;
    // Steps back to the last character's first byte: in "aé" (61 C3 A9) `end` goes from 2 to 1,
    // and the resize leaves "a".
    size_t end = text.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end]))) --end;
    text.resize(end);
    changeText(std::move(text), true);
    return true;
}

std::shared_ptr<EditBox> EditBox::getFocused() { return focus().box.lock(); }

bool EditBox::dispatchTextInput(const std::string& utf8) {
    auto box = getFocused();
    if (!box) return false;
    // The result is ignored: true means that a box had the focus, even if it refused every
    // character.
    box->insertText(utf8);
    return true;
}

bool EditBox::dispatchDeleteBackward() {
    auto box = getFocused();
    if (!box) return false;
    box->deleteBackward();
    return true;
}

bool EditBox::dispatchReturn() {
    auto box = getFocused();
    if (!box) return false;
    box->endEditing();
    return true;
}

void EditBox::setTextInputHook(TextInputHook hook) { inputHook() = std::move(hook); }

void EditBox::onTapped() {
    if (isRunning()) beginEditing();
}

void EditBox::onExit() {
    // Runs while the box is still owned, so ENDED is reported and the hook is told, which the
    // destructor could do only in part.
    endEditing();
    Widget::onExit();
}

// ---------------------------------------------------------------- display

void EditBox::changeText(std::string text, bool typed) {
    // Setting or typing what is already there causes neither a refresh nor an event.
    if (text == text_) return;
    text_ = std::move(text);
    refreshDisplay();
    if (typed) report(EventType::CHANGED);
}

void EditBox::refreshDisplay() {
    std::string shown = inputFlag_ == InputFlag::PASSWORD ? std::string(utf8Length(text_), '*') : text_;
    label_->setString(shown);
    placeholder_->setVisible(text_.empty());
    Size size = getContentSize();
    float middle = size.height / 2;
    // A text longer than the box shows its end, where the typing happens.
    float room = size.width - 2 * TEXT_PADDING - CARET_WIDTH;
    float width = text_.empty() ? 0 : label_->getContentSize().width;
    // In a box 200 wide, room is 200 - 12 - 2 = 186. A text 226 wide gets x = 6 + 186 - 226 = -34,
    // so its start is clipped and the caret lands at 192, just inside the right padding.
    float x = width > room ? TEXT_PADDING + room - width : TEXT_PADDING;
    label_->setPosition(x, middle);
    placeholder_->setPosition(TEXT_PADDING, middle);
    caret_->setPosition(x + width, middle - fontSize_ / 2);
    caret_->setVisible(isEditing());
}

void EditBox::report(EventType type) {
    if (!eventCallback_) return;
    // Calls a copy, because the listener may call setEventListener and replace the stored function
    // while it is running.
    auto callback = eventCallback_;
    callback(this, type);
}

}  // namespace engine
