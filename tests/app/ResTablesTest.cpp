/*
 * Pins the tables that map names to picture and sound paths. Some tests compare single entries
 * through constants and get, and others walk ALL to hold every entry to a common rule, so an added
 * entry is checked without a change here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/common/Audio.h"
#include "app/common/Res.h"

using namespace rdv;

TEST(ResTable, TheFirstEntriesHaveTheirFixedPaths) {
    // The order of ALL matters here: this key has to stay in first place.
    EXPECT_EQ(ResTable::ALL[0].first, "Common_Blank");
    EXPECT_EQ(ResTable::Common_Blank, "image/common/blank.png");
    EXPECT_EQ(ResTable::Common_default_man, "resource/common/default_man.png");
    EXPECT_EQ(ResTable::Common_half_tran, "image/common/half_tran_60.png");
    EXPECT_EQ(ResTable::Common_bottom, "image/common/common_bottom.png");
    EXPECT_EQ(ResTable::Common_userinfo_header_bg_2, "image/common/room_info_header_bg_2.png");
    EXPECT_EQ(ResTable::Common_btn_small_bg_2, "image/common/btn_small_bg_2.png");
}

TEST(ResTable, KeysAreLookedUpExactlyAndEveryPathIsAPicture) {
    EXPECT_EQ(ResTable::get("Common_Blank"), "image/common/blank.png");
    // Two keys that differ only in the case of one letter lead to different pictures, so a lookup
    // must not fold case. The all-lower-case spelling is unknown and gives an empty optional.
    ASSERT_TRUE(ResTable::get("Common_blank").has_value());
    EXPECT_NE(ResTable::get("Common_blank"), ResTable::get("Common_Blank"));
    EXPECT_FALSE(ResTable::get("common_blank").has_value());
    EXPECT_FALSE(ResTable::get("").has_value());
    std::set<std::string_view> keys;
    for (const auto& [key, path] : ResTable::ALL) {
        // insert answers false in its second part when the key is already in the set, which
        // exposes a duplicate.
        EXPECT_TRUE(keys.insert(key).second) << "twice: " << key;
        EXPECT_TRUE(path.starts_with("image/") || path.starts_with("resource/")) << key;
        EXPECT_TRUE(path.ends_with(".png")) << key;
    }
}

TEST(AudioTable, PropSoundsByIdAndThePreloadListInOrder) {
    // Ids 3 and 4 share one sound. 0 and 7 lie just outside the range and give an empty optional,
    // not a fallback sound.
    EXPECT_EQ(AudioTable::hddjSound(3), "sounds/hddj/eggs.ogg");
    EXPECT_EQ(AudioTable::hddjSound(4), "sounds/hddj/eggs.ogg");
    EXPECT_EQ(AudioTable::hddjSound(1), "sounds/hddj/Kiss.ogg");
    EXPECT_EQ(AudioTable::hddjSound(6), "sounds/hddj/Bomb.ogg");
    EXPECT_FALSE(AudioTable::hddjSound(0).has_value());
    EXPECT_FALSE(AudioTable::hddjSound(7).has_value());
    // Comparing whole arrays fixes the order and the count of five as well as the paths.
    EXPECT_EQ(AudioTable::preload,
              (std::array<std::string_view, 5>{"sounds/effects/clickButton.ogg", "sounds/effects/chipontable.ogg",
                                               "sounds/common/dealCard.ogg", "sounds/common/slide_raise.ogg",
                                               "sounds/common/reward.ogg"}));
    EXPECT_EQ(AudioTable::Effects.CLICK_BUTTON, "sounds/effects/clickButton.ogg");
    EXPECT_EQ(AudioTable::get("REDOREV_SWITCH"), "sounds/redorev/switchPage.ogg");
    EXPECT_EQ(AudioTable::get("GEAR_TICK"), "sounds/effects/gearTick.ogg");
    // Effects is a group of sounds in the table, not a sound, so it must not be found as a key.
    EXPECT_FALSE(AudioTable::get("Effects").has_value());
    for (const auto& [key, path] : AudioTable::ALL) EXPECT_TRUE(path.starts_with("sounds/") && path.ends_with(".ogg")) << key;
}
