#pragma once
// The widget kit, the entry `ui` of the app registry. Its classes (UIButton, ProgressBar,
// Progress, ...) are made by their users, one object per use; its three spinners are single
// shared objects used through this entry, each holding at most one spinner at a time.
#include "app/pokerUI/Loading.h"
#include "app/pokerUI/LoadingPanel.h"
#include "app/pokerUI/LoginProgress.h"

namespace rdv {

struct UiKit {
    ::rdv::Loading Loading;
    ::rdv::LoadingPanel LoadingPanel;
    ::rdv::LoginProgress LoginProgress;
};

}  // namespace rdv
