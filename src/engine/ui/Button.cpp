/*
 * Keeps one child sprite per state and makes the one for the current state visible. Changes of
 * file, of nine-slice mode or of insets in use go through rebuildRenderers, which replaces all
 * three sprites, settles the size, fits them and picks the visible one again. A new content size
 * only refits them. The three pointers are filled together, so a test of normal_ stands for all.
 * The title label is separate and survives a rebuild.
 */
#include "engine/ui/Button.h"

#include "engine/Scale9Sprite.h"

namespace engine {

namespace {
// Pictures below the title.
constexpr int RENDERER_Z = -1;
constexpr int TITLE_Z = 1;
}  // namespace

Button::Button() = default;

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    auto b = std::make_shared<Button>();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    normalFile_ = normal;
    pressedFile_ = pressed;
    disabledFile_ = disabled;
    rebuildRenderers();
}

// These pass the button's own strings back in for the two unchanged states; assigning a string to
// itself leaves it as it was.
void Button::loadTextureNormal(const std::string& name) { loadTextures(name, pressedFile_, disabledFile_); }
void Button::loadTexturePressed(const std::string& name) { loadTextures(normalFile_, name, disabledFile_); }
void Button::loadTextureDisabled(const std::string& name) { loadTextures(normalFile_, pressedFile_, name); }

void Button::setScale9Enabled(bool enabled) {
    if (enabled == scale9_) return;
    scale9_ = enabled;
    rebuildRenderers();
}

void Button::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    // With nine slices off the insets are only stored; setScale9Enabled rebuilds with them later.
    if (scale9_) rebuildRenderers();
}

void Button::setContentSize(const Size& size) {
    // Set before fitRenderers, which otherwise only centres the pictures. Nothing here clears it
    // again, so later textures no longer change the button's size.
    customSize_ = true;
    Node::setContentSize(size);
    fitRenderers();
}

std::shared_ptr<Sprite> Button::makeRenderer(const std::string& name) const {
    const std::string& file = name.empty() ? normalFile_ : name;
    std::shared_ptr<Sprite> s;
    if (scale9_) {
        s = Scale9Sprite::create(file, capInsets_);
    } else {
        s = Sprite::create(file);
    }
    return s;
}

void Button::rebuildRenderers() {
    for (auto* r : {&normal_, &pressed_, &disabled_}) {
        // Without this the old picture would stay a child beside its replacement.
        if (*r) (*r)->removeFromParent();
        r->reset();
    }
    normal_ = makeRenderer(normalFile_);
    pressed_ = makeRenderer(pressedFile_);
    disabled_ = makeRenderer(disabledFile_);
    for (auto* r : {&normal_, &pressed_, &disabled_}) addChild(*r, RENDERER_Z);
    if (!customSize_) {
        Size natural = normal_->getContentSize();
        // The base version is called on purpose: the button's own override would set customSize_
        // and stop it from following its normal picture.
        Node::setContentSize(natural);
    }
    fitRenderers();
    // The new sprites have not had their visibility set for the current state yet.
    onPressStateChanged();
}

void Button::fitRenderers() {
    if (!normal_) return;
    Size size = getContentSize();
    Vec2 centre(size.width / 2, size.height / 2);
    for (auto* r : {&normal_, &pressed_, &disabled_}) {
        auto& s = *r;
        s->setPosition(centre);
        if (!customSize_) continue;
        // The cast holds because makeRenderer creates a Scale9Sprite whenever scale9_ is set, and
        // a change of that flag rebuilds all three.
        Size natural = scale9_ ? static_cast<Scale9Sprite*>(s.get())->getOriginalSize() : s->getContentSize();
        if (scale9_ || natural.width <= 0 || natural.height <= 0) {
            // A placeholder of unknown size simply takes the button's.
            s->setContentSize(size);
        } else {
            // A 100x40 picture in a 200x60 button is scaled by 2 and 1.5; the test above keeps
            // zero sizes out of the division.
            s->setScale(size.width / natural.width, size.height / natural.height);
        }
    }
    if (title_) title_->setPosition(centre);
}

void Button::onPressStateChanged() {
    if (!normal_) return;
    const Sprite* shown = getCurrentRenderer().get();
    for (auto* r : {&normal_, &pressed_, &disabled_}) (*r)->setVisible(r->get() == shown);
}

const std::shared_ptr<Sprite>& Button::getCurrentRenderer() const {
    // Disabled wins over highlighted. getCurrentImage makes the same choice by name and must be
    // kept in step.
    if (!isEnabled()) return disabled_;
    if (isHighlighted()) return pressed_;
    return normal_;
}

const std::string& Button::getCurrentImage() const {
    const std::string& chosen = !isEnabled() ? disabledFile_ : isHighlighted() ? pressedFile_ : normalFile_;
    return chosen.empty() ? normalFile_ : chosen;
}

const std::shared_ptr<Label>& Button::getTitleRenderer() {
    // Every title setter comes through here and so creates the label, while getTitleText leaves it
    // unmade.
    if (!title_) {
        title_ = Label::create();
        Size size = getContentSize();
        title_->setPosition(size.width / 2, size.height / 2);
        addChild(title_, TITLE_Z);
    }
    return title_;
}

void Button::setTitleText(const std::string& text) { getTitleRenderer()->setString(text); }

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& font) { getTitleRenderer()->setFontName(font); }

void Button::setTitleFontSize(float size) { getTitleRenderer()->setFontSize(size); }

void Button::setTitleColor(const Color3B& color) { getTitleRenderer()->setTextColor(Color4B(color, 255)); }

}  // namespace engine
