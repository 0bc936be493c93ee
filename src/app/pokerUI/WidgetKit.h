#pragma once
// The widget kit, the entry `ui` of the app registry. Its classes (UIButton, ProgressBar,
// Progress, ...) are made by their users, one object per use, and are named here as member types
// (WidgetKit::UIButton); its three spinners are single shared objects used through this entry,
// each holding at most one spinner at a time. The entries are made in the kit's fixed order, each
// reported to the boot trace as it is made.
#include <array>
#include <memory>
#include <string_view>

#include "app/pokerUI/EditBox.h"
#include "app/pokerUI/HeaderNode.h"
#include "app/pokerUI/Loading.h"
#include "app/pokerUI/LoadingPanel.h"
#include "app/pokerUI/LoginProgress.h"
#include "app/pokerUI/NumberImage.h"
#include "app/pokerUI/PokerCard.h"
#include "app/pokerUI/Progress.h"
#include "app/pokerUI/ProgressBar.h"
#include "app/pokerUI/RichLabel.h"
#include "app/pokerUI/ShakeNode.h"
#include "app/pokerUI/SkeletalView.h"
#include "app/pokerUI/SlidingButton.h"
#include "app/pokerUI/UIButton.h"
#include "app/pokerUI/UIListView.h"

namespace rdv {

struct WidgetKit {
    using PokerCard = rdv::PokerCard;
    using ProgressBar = rdv::ProgressBar;
    std::unique_ptr<rdv::Loading> Loading;
    using Progress = rdv::Progress;
    using NumberImage = rdv::NumberImage;
    using HeaderNode = rdv::HeaderNode;
    std::unique_ptr<rdv::LoadingPanel> LoadingPanel;
    using SlidingButton = rdv::SlidingButton;
    std::unique_ptr<rdv::LoginProgress> LoginProgress;
    using ShakeNode = rdv::ShakeNode;
    using RichLabel = rdv::RichLabel;
    using EditBox = rdv::EditBox;
    using SkeletalView = rdv::SkeletalView;
    using UIButton = rdv::UIButton;
    using UIListView = rdv::UIListView;

    // The widgets whose shared state the kit's reset renews.
    static constexpr std::array<std::string_view, 9> RESET_LIST = {
        "PokerCard", "ProgressBar", "UIButton", "Loading", "Progress", "NumberImage", "HeaderNode", "LoadingPanel",
        "SlidingButton"};

    WidgetKit();
    // Retires the shared objects of the reset list (their spinners hidden, their timers cancelled)
    // and makes them afresh; the login spinner, not on the list, keeps what it shows.
    void reset();
};

}  // namespace rdv
