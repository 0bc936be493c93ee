#pragma once
// The frame that the lobby's feature panels share around their own content: the title near the top
// edge, the close mark in the top right corner, and lines of text and captioned buttons laid on the
// panel. A panel built with these is closed by its close mark through hidePanel_, as a tap beside
// it and the back key close it.
#include <functional>
#include <memory>
#include <string>

#include "app/pokerUI/Panel.h"
#include "engine/Label.h"

namespace rdv {

class PanelFrame {
public:
    static constexpr const char* BG = "resource/popup/dialog/bg.png";
    static constexpr const char* CLOSE = "resource/popup/dialog/close.png";
    static constexpr const char* BTN = "resource/popup/dialog/btn_yellow.png";
    static constexpr float CLOSE_SIZE = 70;
    static constexpr float TITLE_SIZE = 38;
    static constexpr float TEXT_SIZE = 26;

    // The title 40 below the top edge and the close mark; the title label is named "title".
    static std::shared_ptr<engine::Label> dress(Panel& panel, const std::string& title);
    // A centred line (wrapped at the panel's width less 80) at height y from the centre.
    static std::shared_ptr<engine::Label> addText(Panel& panel, const std::string& name, const std::string& text,
                                                  float y, float size = TEXT_SIZE);
    // A one-line label of `size` at `at` on `parent`, anchored at its left edge (anchorX 0), its
    // centre (0.5) or its right edge (1), vertically centred.
    static std::shared_ptr<engine::Label> addLabel(engine::Node& parent, const std::string& text, engine::Vec2 at,
                                                   float size = TEXT_SIZE, float anchorX = 0.5f);
    // A captioned button at (x, y) from the centre whose tap calls onTap; it lets touches through.
    static UIButtonPtr addButton(Panel& panel, const std::string& name, const std::string& caption, engine::Vec2 at,
                                 std::function<void()> onTap, const std::string& picture = BTN);
    // A green, underlined link centred at `at` on `parent` with a tap area of `tapSize` over it.
    static UIButtonPtr addLink(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 at,
                               engine::Size tapSize, std::function<void()> onTap, float size = 24);
    // A transparent button of `size` centred at `at` on `parent` (a tap area over a picture or a
    // link); it lets touches through.
    static UIButtonPtr addTapArea(engine::Node& parent, const std::string& name, engine::Size size, engine::Vec2 at,
                                  std::function<void()> onTap);
};

}  // namespace rdv
