#pragma once
// Free chips in two offers: offer 1 a plain claim, offer 2 a claim that may send the player on to
// a task address. The server decides the amounts, which offer is open and whether it can be
// claimed now; the popup shows the offer that applies, claims it, shows the reward and refreshes
// the own balance at the table with a balance message of its own making, which the room's packet
// queue takes as it takes the server's. No control of the room opens it.
//
// Both replies reach the popup through bus events, so a reply that comes after it has closed finds
// nobody listening.
#include <memory>
#include <optional>
#include <string>

#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"

namespace rdv {

class FreeChipsPopup : public Panel {
public:
    static constexpr float WIDTH = 672;
    static constexpr float HEIGHT = 433;
    static constexpr const char* GREEN_BUTTON = "resource/common/green_btn.png";
    static constexpr const char* YELLOW_BUTTON = "resource/popup/dialog/btn_yellow.png";
    static constexpr const char* RED_BUTTON = "resource/redorevroom/sideshow/red_btn.png";
    static constexpr const char* UPDATE_CONFIG = "FreeChipsPopup.UPDATE_CONFIG";
    static constexpr const char* UPDATE_GIVEMONEY = "FreeChipsPopup.UPDATE_GIVEMONEY";
    // The states of an offer.
    static constexpr int OPEN = 0;
    static constexpr int NOT_YET = 2;

    // What the content shows for an offer reply's `info`: the first that holds of offer 1 open or
    // waiting, offer 2 open or waiting, or everything claimed.
    enum class Offer { Claim1, Wait1, Claim2, Wait2, Finished };
    static Offer offerOf(const Json& info);
    // Whether a `downloadUrl` is a task address ("" and "null" are none).
    static bool isTaskAddress(const std::string& url);
    // The balance message that a claim reply's `info` makes: the server's own-balance refresh for
    // the player, with the new chips, the gold the player holds and no safe box. Nothing without
    // `money`.
    static std::optional<Json> balanceMessage(const Json& info);

    FreeChipsPopup();

    // In the middle of the screen, without the dimmer; the offer is asked for once it has opened.
    void show() override;
    void hide() override;
    // Listens for the two replies.
    void onShowPopUp() override;
    void onShowed() override;

    void getConfig();
    void updateConfig(const Json& reply);
    // Claims offer `flag` ("money1" or "money2").
    void getGiveMoney(const std::string& flag);
    void updateGiveMoney(const Json& reply);

    const std::string& agreementUrl() const { return agreementUrl_; }
    const engine::NodePtr& content() const { return content_; }

private:
    void addOffer(const Json& amount, const std::string& flag, const std::string& caption, bool open,
                  const std::string& picture);

    engine::NodePtr content_;
    std::string agreementUrl_;
};

using FreeChipsPopupPtr = std::shared_ptr<FreeChipsPopup>;

}  // namespace rdv
