#pragma once
// Shared pictures by key. Screens name the pictures many of them use through these keys rather than
// by path; a picture only one screen shows is named by that screen's own constant. Key case
// matters: Common_Blank and Common_blank are two keys.
#include <string_view>

namespace rdv {

struct ResTable {
    // Fully transparent: stretched by callers into invisible touch areas.
    static constexpr std::string_view Common_Blank = "image/common/blank.png";
    // The dimming layer behind modal popups.
    static constexpr std::string_view Common_half_tran = "image/common/half_tran_60.png";
    static constexpr std::string_view Common_top_tip_bg = "image/common/top_tip_bg.png";
    static constexpr std::string_view Loading_bg = "image/common/loading_bg.png";
    static constexpr std::string_view Login_loading = "image/common/login_loading.png";
};

}  // namespace rdv
