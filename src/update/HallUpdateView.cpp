#include "update/HallUpdateView.h"

#include "app/Boot.h"
#include "app/MyApp.h"
#include "app/Qz.h"

namespace rdv {

void HallUpdateView::reloadRes() {
    std::string fansURL = qz().Const->fansURL;
    int gid = qz().Const->GID;

    Boot::rebuildRegistries();

    MyApp::applyLanguage(qz().GameState->getInt(Const::KEY_LANGUAGE, 0));
    if (qz().Native->getPermission() == "0") {
        qz().PlayerManager->initInfo();
    } else {
        qz().Native->openPermission();
    }
    if (!fansURL.empty()) qz().Const->fansURL = fansURL;
    qz().Const->GID = gid;
}

}  // namespace rdv
