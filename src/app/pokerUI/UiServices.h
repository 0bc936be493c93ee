#pragma once
// The shared services the widget kit reaches while it runs: the popup stack (buttons ignore taps
// while it holds a popup, panels show and hide through it), the sounds (the click of a button),
// the kit itself (a closing panel hides the busy spinner) and the text lookup (the dialogs'
// captions). The registries install theirs at boot; a test installs its own. A service left unset
// is skipped: a button without sounds is silent, a panel without a stack cannot show.
namespace rdv {

class LangUtil;
class PopupManager;
class SoundManager;
class TopTipManager;
struct WidgetKit;

struct UiServices {
    ::rdv::PopupManager* PopupManager = nullptr;
    ::rdv::SoundManager* SoundManager = nullptr;
    ::rdv::TopTipManager* TopTipManager = nullptr;
    WidgetKit* ui = nullptr;
    ::rdv::LangUtil* LangUtil = nullptr;
};

// The process-wide set.
UiServices& uiServices();

}  // namespace rdv
