#pragma once
// What a player would find wrong with a shown popup's layout on the running screen, one line per
// fault; none when it holds:
//   - every visible picture and text of the popup lies on the screen; one wider or taller than the
//     screen (a backdrop) spans it from edge to edge on that axis. Transparent touch areas and
//     what a clipping node hides do not count;
//   - a modal popup's dimmer covers the whole screen;
//   - the closing strips and the panel leave no gap, across the whole width of the screen, in a
//     band as high as the screen around the panel's centre, so that a tap beside it closes it.
// Popup tests call it after the show animation; the every-popup test calls it at every screen
// shape for every registered popup.
#include <string>
#include <vector>

#include "app/pokerUI/Panel.h"

namespace uitest {

std::vector<std::string> popupLayoutFaults(const rdv::Panel& popup);

}  // namespace uitest
