#pragma once
// The widget kit, the entry `ui` of the app registry. Its classes (UIButton, ProgressBar,
// Progress, ...) are made by their users, one object per use; its three spinners are single
// shared objects used through this entry, each holding at most one spinner at a time. The rich
// label's class is also named here as a type, WidgetKit::RichLabel, the kit's entry `RichLabel`.
#include <memory>

#include "app/pokerUI/Loading.h"
#include "app/pokerUI/LoadingPanel.h"
#include "app/pokerUI/LoginProgress.h"
#include "app/pokerUI/RichLabel.h"

namespace rdv {

struct WidgetKit {
    using RichLabel = rdv::RichLabel;

    std::unique_ptr<rdv::Loading> Loading = std::make_unique<rdv::Loading>();
    std::unique_ptr<rdv::LoadingPanel> LoadingPanel = std::make_unique<rdv::LoadingPanel>();
    std::unique_ptr<rdv::LoginProgress> LoginProgress = std::make_unique<rdv::LoginProgress>();
};

}  // namespace rdv
