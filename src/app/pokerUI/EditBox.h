#pragma once
// The app's single-line input: the engine's edit box with a background of its own, placed at (0, 0)
// and anchored at its left middle, one text size for the text and the placeholder, and one callback
// when editing ends. The box is always as high as its text size plus 16, whatever height `size`
// gives; only `contentSize` sets both sides.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/EditBox.h"

namespace rdv {

class EditBox;

// A colour given by its components; each one left out is 255.
struct EditBoxColor {
    std::optional<int> R, G, B;
};

struct EditBoxOptions {
    std::optional<float> fontSize;            // 24
    std::optional<engine::Size> size;         // only the width counts: 190
    std::optional<engine::Size> contentSize;  // replaces the box's whole size
    std::optional<EditBoxColor> fontColor;    // white
    std::optional<EditBoxColor> holderColor;  // black
    std::optional<std::string> placeHolder;
    std::optional<int> maxLength;             // 190
    std::optional<engine::EditBox::InputFlag> inputFlag;
    std::optional<engine::EditBox::InputMode> inputMode;
    std::optional<std::string> image;         // a background picture below the box
    std::optional<std::string> scale9Image;   // a nine-slice background of scale9ImageSize
    std::optional<engine::Size> scale9ImageSize;
    std::optional<engine::Vec2> imageOffset;  // where the backgrounds stand: (0, 0)
    // Called with 1 and the widget when editing ends; the start of editing, changes and the return
    // key are not reported.
    std::function<void(int, EditBox&)> callback;
};

class EditBox : public engine::Node {
public:
    static constexpr float DEFAULT_FONT_SIZE = 24;
    static constexpr float DEFAULT_WIDTH = 190;
    static constexpr float HEIGHT_PADDING = 16;
    static constexpr int DEFAULT_MAX_LENGTH = 190;

    explicit EditBox(EditBoxOptions options = {});
    ~EditBox() override;
    static std::shared_ptr<EditBox> create(EditBoxOptions options = {}) {
        return std::make_shared<EditBox>(std::move(options));
    }

    std::string getText() const;
    std::string getString() const { return getText(); }
    EditBox& setText(const std::optional<std::string>& text);
    EditBox& setString(const std::optional<std::string>& text) { return setText(text); }

    const engine::EditBoxPtr& getBox() const { return box_; }
    // The background pictures, when given.
    const engine::SpritePtr& getBackground() const { return background_; }
    const engine::Scale9SpritePtr& getScale9Background() const { return scale9Background_; }

private:
    engine::EditBoxPtr box_;
    engine::SpritePtr background_;
    engine::Scale9SpritePtr scale9Background_;
    std::function<void(int, EditBox&)> callback_;
};

using EditBoxPtr = std::shared_ptr<EditBox>;

}  // namespace rdv
