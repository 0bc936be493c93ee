#pragma once
// The store-update prompt: a newer version of the app is in the store. Optional, the player may
// close it and the start-up goes on (EVT_HOT_UPDATE, once, however it closes); forced, nothing
// closes it but the back key or a scene change, which end the app, and the only way on is the
// store page.
#include <optional>
#include <string>

#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/ui/ScrollView.h"

namespace rdv {

class UpdateWindow : public Panel {
public:
    static constexpr float WIDTH = 672;
    static constexpr float HEIGHT = 434;
    static constexpr const char* BG = "resource/popup/dialog/bg.png";
    static constexpr const char* CLOSE = "resource/popup/dialog/close.png";
    static constexpr const char* BTN = "resource/popup/dialog/btn_green.png";
    static constexpr float TEXT_WIDTH = 580;
    static constexpr float TEXT_HEIGHT = 220;
    static constexpr float TEXT_TOP = 110;  // above the centre
    static constexpr float TEXT_SIZE = 24;
    static constexpr float TITLE_SIZE = 38;
    static constexpr float BUTTON_TEXT_SIZE = 32;
    static constexpr float BUTTON_Y = -142;
    static constexpr float SHOW_ABOVE_CENTRE = 5;

    // `pack`: `force` 1 for a forced prompt, `content` the release notes, `url` the store page.
    explicit UpdateWindow(const Json& pack);

    // Modal, with the show animation, its centre 5 above the screen's.
    void show() override;
    void hide() override { hidePanel_(); }
    // The update button.
    void onUpdate();
    void onUpdateForce();
    // Every closing path of the panel: a forced prompt stays.
    Panel& hidePanel_() override;
    void onClearPopup() override;
    bool onRemovePopup(const RemoveFunc& removeFunc) override;

    bool isForce() const { return force_; }
    const std::shared_ptr<engine::ScrollView>& textArea() const { return textArea_; }
    const std::shared_ptr<engine::Label>& content() const { return content_; }

private:
    void openStore() const;

    bool force_;
    std::optional<std::string> url_;
    std::shared_ptr<engine::ScrollView> textArea_;
    std::shared_ptr<engine::Label> content_;
};

}  // namespace rdv
