/*
 * Makes the kit's shared spinners and reports every entry to the boot trace. Entries that are only
 * types are reported without making an object.
 */
#include "app/pokerUI/WidgetKit.h"

#include "core/BootTrace.h"

namespace rdv {

namespace {
void made(std::string_view entry) { BootTrace::made("ui", entry); }
}  // namespace

WidgetKit::WidgetKit() {
    made("PokerCard");
    made("ProgressBar");
    Loading = std::make_unique<rdv::Loading>();
    made("Loading");
    made("Progress");
    made("NumberImage");
    made("HeaderNode");
    LoadingPanel = std::make_unique<rdv::LoadingPanel>();
    made("LoadingPanel");
    made("SlidingButton");
    LoginProgress = std::make_unique<rdv::LoginProgress>();
    made("LoginProgress");
    made("ShakeNode");
    made("RichLabel");
    made("EditBox");
    made("SkeletalView");
    made("UIButton");
    made("UIListView");
}

// Each spinner is hidden before its replacement destroys it. Both pointers are set from
// construction on, so neither needs a null test.
void WidgetKit::reset() {
    Loading->hide();
    Loading = std::make_unique<rdv::Loading>();
    LoadingPanel->hide();
    LoadingPanel = std::make_unique<rdv::LoadingPanel>();
}

}  // namespace rdv
