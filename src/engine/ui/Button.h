#pragma once
// A button of three pictures: normal, pressed (shown while the finger is on it) and disabled. Each
// picture is a file or "#frame"; a state without a picture of its own shows the normal one. The
// button is as large as its normal picture until a content size is set; then the pictures are
// stretched to it, by nine slices when that is enabled (the transparent touch areas of popups are
// a blank picture stretched this way). An optional title label sits at the centre.
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
public:
    Button();
    static std::shared_ptr<Button> create(const std::string& normal = "", const std::string& pressed = "",
                                          const std::string& disabled = "");

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& name);
    void loadTexturePressed(const std::string& name);
    void loadTextureDisabled(const std::string& name);
    const std::string& getNormalFile() const { return normalFile_; }
    const std::string& getPressedFile() const { return pressedFile_; }
    const std::string& getDisabledFile() const { return disabledFile_; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // In the pictures' pixels; empty means the middle third both ways.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    // Fixes the button's size; the pictures follow it.
    void setContentSize(const Size& size) override;

    // The picture on show for the current state.
    const std::shared_ptr<Sprite>& getCurrentRenderer() const;
    // The file or frame name on show.
    const std::string& getCurrentImage() const;

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    // The title label, made on first use.
    const std::shared_ptr<Label>& getTitleRenderer();

protected:
    void onPressStateChanged() override;

private:
    std::shared_ptr<Sprite> makeRenderer(const std::string& name) const;
    void rebuildRenderers();
    void fitRenderers();

    std::string normalFile_, pressedFile_, disabledFile_;
    std::shared_ptr<Sprite> normal_, pressed_, disabled_;
    std::shared_ptr<Label> title_;
    Rect capInsets_;
    bool scale9_ = false;
    // The size was set by the caller rather than taken from the normal picture.
    bool customSize_ = false;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace engine
