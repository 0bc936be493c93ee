// The resources the build generated: every listed file is there and loads the way the program
// loads it, the start-up set is complete, the shared picture and sound tables find their files,
// and a second run of the generator writes the same bytes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "GeneratedResources.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/ResourceRoots.h"
#include "engine/Sprite.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/SpriteFrameCache.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"

using engine::ResourceManifest;
using toolstest::GeneratedResources;
namespace fs = std::filesystem;

namespace {

using Json = ResourceManifest::Json;

// Reads in binary mode, so that comparing two results compares the files byte for byte. A file
// that cannot be opened gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The picture the manifest says sits under `key` of the shared picture table.
std::string pathOfResKey(const ResourceManifest& m, const std::string& key) {
    // An entry without "res" reads as an empty text and cannot match a real key. The first match
    // wins, and an empty result means that no picture has the key.
    for (const auto* e : m.entriesOfKind(ResourceManifest::Kind::Picture))
        if (e->data.value("res", "") == key) return e->name;
    return {};
}

std::string pathOfAudioKey(const ResourceManifest& m, const std::string& key) {
    // Works as the picture lookup does, through the "audio" field. Where several sounds share a
    // key it finds just the first.
    for (const auto* e : m.entriesOfKind(ResourceManifest::Kind::Sound))
        if (e->data.value("audio", "") == key) return e->name;
    return {};
}

}  // namespace

TEST(GeneratedResources, MergedManifestListsWhatTheSourceManifestsList) {
    // A merged manifest that differs from the sources means the build did not run the generator.
    const auto& merged = GeneratedResources::manifest();
    auto source = GeneratedResources::sourceManifest();
    // Sets are compared, so the order of the entries may differ between the two manifests.
    std::set<std::string> a, b;
    for (const auto& e : merged.entries()) a.insert(e.name);
    for (const auto& e : source.entries()) b.insert(e.name);
    EXPECT_EQ(a, b);
    // Going through the source entries is enough, because the name sets were compared above.
    for (const auto& e : source.entries()) {
        if (e.kind == ResourceManifest::Kind::SheetTexture) continue;  // the merged one adds the packed size
        EXPECT_EQ(merged.sizeOf(e.name), e.size) << e.name;
    }
}

// Compares the size in the manifest with the decoded picture, as a layout that relies on the
// listed size would be off if they differed.
TEST(GeneratedResources, EveryPictureDecodesAtItsListedSize) {
    const auto& m = GeneratedResources::manifest();
    int checked = 0;
    for (const auto& e : m.entries()) {
        // These kinds have an image file of their own. A sheet's frames are parts of its texture
        // and are checked with the sheets.
        if (e.kind != ResourceManifest::Kind::Picture && e.kind != ResourceManifest::Kind::SheetTexture &&
            e.kind != ResourceManifest::Kind::SkeletonTexture && e.kind != ResourceManifest::Kind::ParticleTexture)
            continue;
        // Uses SDL_image directly, so the test needs no running app.
        SDL_Surface* s = IMG_Load(GeneratedResources::path(e.name).c_str());
        // Stops here on failure, because the lines below read through the pointer.
        ASSERT_NE(s, nullptr) << e.name << ": " << IMG_GetError();
        EXPECT_EQ(s->w, static_cast<int>(e.size.width)) << e.name;
        EXPECT_EQ(s->h, static_cast<int>(e.size.height)) << e.name;
        SDL_FreeSurface(s);
        ++checked;
    }
    // Without this, a manifest with no pictures would pass.
    EXPECT_GT(checked, 0);
}

// Checks each sheet twice: through the app's frame cache, for names, sizes and textures, and then
// from the plist itself, for frames that lie on one another.
TEST(GeneratedResources, EverySheetLoadsThroughTheFrameCacheWithItsListedFrames) {
    // Must outlive the loop, since the cache belongs to its director.
    testsupport::HeadlessApp app;
    const auto& m = GeneratedResources::manifest();
    auto& cache = app.director().getSpriteFrameCache();
    for (const auto& sheet : m.sheets()) {
        ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet.plist)) << sheet.plist;
        for (const std::string& name : sheet.frames) {
            auto frame = cache.getSpriteFrameByName(name);
            // Both pointers are asserted before the size checks, which read through them.
            ASSERT_NE(frame, nullptr) << sheet.plist << " " << name;
            ASSERT_NE(frame->texture, nullptr) << name;
            // The manifest lists a frame under its name with "#" in front, the form Sprite::create
            // also takes.
            EXPECT_EQ(frame->originalSize, m.sizeOf("#" + name)) << name;
            // Equal sizes mean that the frame is packed whole, with no empty border cut off.
            EXPECT_EQ(frame->rect.size, frame->originalSize) << name;
            // The four bounds keep the frame within its texture, so that it shows no pixels from
            // outside the picture.
            EXPECT_GE(frame->rect.getMinX(), 0) << name;
            EXPECT_GE(frame->rect.getMinY(), 0) << name;
            EXPECT_LE(frame->rect.getMaxX(), frame->texture->getPixelsWide()) << name;
            EXPECT_LE(frame->rect.getMaxY(), frame->texture->getPixelsHigh()) << name;
            EXPECT_FALSE(engine::Sprite::create("#" + name)->isPlaceholder()) << name;
        }
        // Frames never share pixels: filtering one must not pick up its neighbour.
        std::string texture;
        // Reads the plist again without the cache, which gives the rectangles of this sheet alone.
        auto rects = GeneratedResources::frames(sheet.plist, texture);
        // The second iterator starts behind the first, so each pair is compared once: 10 frames
        // make 45 pairs.
        for (auto a = rects.begin(); a != rects.end(); ++a)
            for (auto b = std::next(a); b != rects.end(); ++b) {
                const auto &ra = a->second, &rb = b->second;
                // Two frames are apart when one ends where the other begins, or earlier, on either
                // axis. Frames at x 0 to 10 and 10 to 20 may touch.
                bool apart = ra.getMaxX() <= rb.getMinX() || rb.getMaxX() <= ra.getMinX() ||
                             ra.getMaxY() <= rb.getMinY() || rb.getMaxY() <= ra.getMinY();
                EXPECT_TRUE(apart) << sheet.plist << ": " << a->first << " and " << b->first;
            }
    }
}

// Follows a particle system from its plist through its picture to live particles, so a plist that
// loads but emits nothing fails as well.
TEST(GeneratedResources, EveryParticleSystemLoadsWithItsOwnPictureAndEmits) {
    testsupport::HeadlessApp app;
    const auto& m = GeneratedResources::manifest();
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(m.particles().empty());
    for (const auto& p : m.particles()) {
        SCOPED_TRACE(p.plist);
        auto system = engine::ParticleSystem::create(p.plist);
        ASSERT_TRUE(system->isValid());
        const auto& picture = system->getDefinition().texturePath;
        ASSERT_FALSE(picture.empty());
        // Asks whether both paths lead to the same file, as the loader may spell the path
        // differently.
        EXPECT_TRUE(fs::equivalent(picture, GeneratedResources::path(p.texture)));
        // The emitter values in the manifest are the source of the plist, so this one must come
        // back unchanged from the loaded system.
        EXPECT_EQ(system->getDefinition().maxParticles, p.emitter["maxParticles"].get<int>());
        system->resetSystem();
        // Six steps of 1/30 make 0.2 seconds of simulated time, within which a particle must have
        // appeared.
        for (int i = 0; i < 6; ++i) system->update(1.0f / 30);
        EXPECT_GT(system->getParticleCount(), 0u);
    }
}

// The names are written out here on purpose: a list taken from the manifest could not show that
// one of them is missing from it.
TEST(GeneratedResources, StartUpSheetsAndSkeletalAnimationsAreComplete) {
    const auto& m = GeneratedResources::manifest();
    // Each row is a plist and the texture that belongs to it.
    const char* const sheets[][2] = {
        {"light.plist", "light.png"},
        {"pokers.plist", "pokers.png"},
        {"score_num.plist", "score_num.png"},
        {"little_num.plist", "little_num.png"},
        {"c_addnum.plist", "c_addnum.png"},
        {"image/popup/small_pop/reward_light_hor.plist", "image/popup/small_pop/reward_light_hor.png"},
        {"image/popup/invitePlay/speaker_invite_btns.plist", "image/popup/invitePlay/speaker_invite_btns.png"},
    };
    for (const auto& s : sheets) {
        ASSERT_TRUE(m.contains(s[0])) << s[0];
        // The owner ties the texture to its plist in the manifest, which the presence of both
        // files would not prove.
        EXPECT_EQ(m.find(s[1])->owner, s[0]);
        EXPECT_TRUE(fs::is_regular_file(GeneratedResources::path(s[0]))) << s[0];
        EXPECT_TRUE(fs::is_regular_file(GeneratedResources::path(s[1]))) << s[1];
    }

    // The six pairs the start-up preload reads; SkeletonPairsTest loads each through the loader.
    const char* const skeletons[] = {"game_item_1", "game_item_2", "game_item_3", "game_item_4", "login_bg_anim", "hall_girl"};
    // Held as std::string so that the plus signs below join text. "hall_girl" becomes
    // resource/anim/hall_girl_ske.json, and likewise for the two _tex files.
    for (const std::string name : skeletons) {
        SCOPED_TRACE(name);
        for (const std::string& file : {"resource/anim/" + name + "_ske.json", "resource/anim/" + name + "_tex.json",
                                       "resource/anim/" + name + "_tex.png"}) {
            // Being listed and being on disk are checked apart, so a failure tells which of the
            // two is missing.
            ASSERT_TRUE(m.contains(file)) << file;
            EXPECT_TRUE(fs::is_regular_file(GeneratedResources::path(file))) << file;
        }
    }
}

TEST(GeneratedResources, EverySoundIsOggVorbisAndLoadsAsAnEffectAndAsMusic) {
    for (const auto* e : GeneratedResources::manifest().entriesOfKind(ResourceManifest::Kind::Sound)) {
        std::string path = GeneratedResources::path(e->name);
        // "OggS" starts an Ogg container, which can hold other codecs too, so the next line checks
        // for Vorbis itself.
        EXPECT_EQ(readAll(path).substr(0, 4), "OggS") << e->name;
        EXPECT_EQ(engine::soundKindOf(path), engine::SoundKind::OggVorbis) << e->name;
        // As the mixer takes an effect (decoded whole) and music (read as it plays).
        std::string error;
        auto effect = engine::decodeSound(path, engine::SoundFormat{}, error);
        EXPECT_NE(effect, nullptr) << e->name << ": " << error;
        // A failed effect is recorded without leaving the test, so the music path is still tried
        // for the same file.
        if (effect) {
            EXPECT_GT(effect->frames(), 0) << e->name;
        }
        auto music = engine::SoundStream::open(path, engine::SoundFormat{}, error);
        ASSERT_NE(music, nullptr) << e->name << ": " << error;
        // Room for 256 frames, each with one sample per channel. The read below counts in frames,
        // so the buffer has to grow with the number of channels.
        std::int16_t first[256 * engine::SoundFormat::channels];
        // Opening alone may not show broken sound data; reading the first frames makes the stream
        // decode some.
        EXPECT_GT(music->read(first, 256), 0) << e->name;
    }
}

// Keys come in two groups: those whose path is fixed, compared exactly, and those that need just
// some existing picture.
TEST(GeneratedResources, SharedPictureTableFindsAPictureForEveryKey) {
    const auto& m = GeneratedResources::manifest();
    // The first entries of the shared picture table, with the paths fixed for them.
    const std::pair<const char*, const char*> fixed[] = {
        {"Common_Blank", "image/common/blank.png"},
        {"Common_default_man", "resource/common/default_man.png"},
        {"Common_default_woman", "resource/common/default_woman.png"},
        {"Common_edit", "image/common/edit.png"},
        {"Common_half_tran", "image/common/half_tran_60.png"},
        {"Common_new", "image/common/new.png"},
        {"Common_room_tip_tx", "image/common/room_tip_tx.png"},
        {"Common_head_mask", "image/common/head_mask.png"},
        {"Common_progress_img2", "image/common/progress_img2.png"},
        {"Common_black_bg", "image/common/black_bg.png"},
        {"Common_red_point", "image/common/red_point.png"},
        {"Common_fb_item_bg", "image/common/fb_item_bg.png"},
        {"Common_popup_bg_s", "image/common/popup_bg_s.png"},
        {"Common_popup_bg_mid_3", "image/common/popup_bg_mid_3.png"},
        {"Common_bubble_2", "image/common/bubble_2.png"},
        {"Common_bottom", "image/common/common_bottom.png"},
        {"Common_woman_2", "image/common/sex_woman_2.png"},
        {"Common_man_2", "image/common/sex_man_2.png"},
        {"Common_coin_2", "image/common/coin_2.png"},
        {"Common_points", "image/common/points.png"},
        {"Common_gold", "image/common/gold.png"},
        {"Common_level_2", "image/common/level_2.png"},
        {"Common_progress_bg_2", "image/common/progress_bg_2.png"},
        {"Common_progress_2", "image/common/progress_2.png"},
        {"Common_btn_blue_2", "image/common/btn_blue_2.png"},
        {"common_btn_blue_big", "image/common/btn_blue_big.png"},
        {"common_btn_blue_mid", "image/common/btn_blue_mid.png"},
        {"Common_line_2", "image/common/common_line_2.png"},
        {"Common_line_3", "image/common/common_line_3.png"},
        {"Common_name_line", "image/common/name_line.png"},
        {"Common_userinfo_header_bg_2", "image/common/room_info_header_bg_2.png"},
        {"Common_tab_btn_2", "image/common/tab_btn_2.png"},
        {"Common_tab_btn_tr_2", "image/common/tab_btn_tr_2.png"},
        {"Common_chat_input_bg", "image/common/chat_input_bg.png"},
        {"Common_btn_green_2", "image/common/btn_green_2.png"},
        {"Common_btn_green_big", "image/common/btn_green_big.png"},
        {"Common_btn_gray_big", "image/common/btn_gray_big.png"},
        {"Common_btn_yellow_small_2", "image/common/btn_yellow_small_2.png"},
        {"Common_btn_small_bg_2", "image/common/btn_small_bg_2.png"},
    };
    // A missing key gives an empty path and fails here too. The files are opened in
    // EveryPictureDecodesAtItsListedSize, since the lookup returns names of Picture entries.
    for (auto [key, path] : fixed) EXPECT_EQ(pathOfResKey(m, key), path) << key;

    // The further keys that screens read; their paths are the manifest's to choose.
    const char* const further[] = {
        "Common_add_friend", "Common_blank", "Common_btn_blue_b", "Common_btn_yellow_big_btn", "Common_chat_face",
        "Common_chat_msg", "Common_close", "Common_coin", "Common_delete_friend", "Common_gold_coin",
        "Common_header_bg_small", "Common_help", "Common_icon_female", "Common_icon_male", "Common_point_2",
        "Common_popup_bg_big", "Common_popup_bg_middle", "Common_room_back", "Common_room_chgtable",
        "Common_room_heart", "Common_room_info_btn", "Common_room_market", "Common_standup", "Common_tab_sel",
        "Common_tab_unsel", "Common_top_tip_bg", "FirstPay_bg", "Hall_bottom_feedback", "Hall_firstpay_icon",
        "Hall_market_right", "Hall_top_coin_new", "Loading_bg", "Login_loading", "Mall_line", "Mall_multiSelBg",
        "Mall_multiSelContentBg", "Mall_proxy_dian", "Mall_vip_top_up_bbm", "Mall_vip_top_up_wa", "RoomMask",
        "bankrupt_banner", "bankrupt_recommend", "bubble_arrow", "comfirm_address_title", "common_big_yellow",
        "common_close_big", "common_mid_green_btn", "common_small_pop_title", "common_star", "count_down_circle_big",
        "count_down_circle_pointer", "count_down_circle_small", "daily_login_coin", "daily_login_daybg",
        "daily_login_receive", "daily_login_rotate_light", "daily_login_today", "friend_little_title",
        "get_reward_bg", "get_reward_coin", "get_reward_gold", "get_reward_light", "get_reward_light_bottom",
        "get_reward_light_circle1", "get_reward_light_circle2", "get_reward_light_mid", "get_reward_light_top",
        "get_reward_mixbg", "get_reward_plus", "get_reward_points", "get_reward_star", "gift_common_bg", "gift_icon",
        "gift_price_bg", "gift_select", "gift_title", "gold_bankrupt_title", "hall_pointsmall_choose_card_title",
        "hall_pointsmall_goodsbg", "hall_popup_close", "hall_popup_flower", "hall_popup_mid_yellow_btn",
        "hall_popup_tab_bg", "hall_popup_task_light", "input_address_title", "invite_bg1", "invite_bg2",
        "invite_circle", "invite_enter_room", "invite_play", "light_bg", "mailer", "menu_check_btn", "menu_check_off",
        "menu_check_on", "mid_yellow_btn2", "notice_title", "room_disable_btn", "room_orange_btn", "room_red_btn",
        "room_yellow_btn", "speaker_icon", "speaker_input_bg", "speaker_input_frame", "speaker_num_bg",
        "speaker_record_bg",
    };
    // Catches a key dropped from the list or added to it by accident, which the loop could not
    // notice.
    EXPECT_EQ(std::size(further), 106u);
    for (const std::string key : further) {
        std::string path = pathOfResKey(m, key);
        EXPECT_FALSE(path.empty()) << key;
        // For a key that was not found the path is the resource folder itself, which is no regular
        // file, so this fails as well.
        EXPECT_TRUE(fs::is_regular_file(GeneratedResources::path(path))) << key;
        // rfind with position 0 can match at the start alone, so this asks whether the path begins
        // with one of the two folders.
        EXPECT_TRUE(path.rfind("image/", 0) == 0 || path.rfind("resource/", 0) == 0) << key << ": " << path;
    }
    // Key case matters: the two blank keys are two entries.
    EXPECT_NE(pathOfResKey(m, "Common_Blank"), pathOfResKey(m, "Common_blank"));
}

// Named sounds are looked up by their key. The props share one key, so they are looked up by file
// and told apart by their ids.
TEST(GeneratedResources, SoundTableFindsASoundForEveryKeyAndProp) {
    const auto& m = GeneratedResources::manifest();
    const std::pair<const char*, const char*> sounds[] = {
        {"CLICK_BUTTON", "sounds/effects/clickButton.ogg"},   {"GEAR_TICK", "sounds/effects/gearTick.ogg"},
        {"CHIP_ON_TABLE", "sounds/effects/chipontable.ogg"},  {"CHECK", "sounds/common/check.ogg"},
        {"SOUND_CHIPS", "sounds/common/sound_chips.ogg"},     {"CALL", "sounds/common/call.ogg"},
        {"ALL_IN", "sounds/common/allin.ogg"},                {"DICE_TIMEWARNING", "sounds/common/audio_timewarning.ogg"},
        {"BOX_SHAKE", "sounds/common/boxshake.ogg"},          {"DELIVER_CARD", "sounds/common/dealCard.ogg"},
        {"FLIP_CARD", "sounds/common/flipCard.ogg"},          {"LOBBY_MUSIC", "sounds/common/lobby.ogg"},
        {"LOSE", "sounds/common/lose.ogg"},                   {"MOVE_CHIPS", "sounds/common/moveChip.ogg"},
        {"OPEN_BOX", "sounds/common/openbox.ogg"},            {"RAISE", "sounds/common/raise.ogg"},
        {"REWARD", "sounds/common/reward.ogg"},               {"SHOW_CARD", "sounds/common/showcard.ogg"},
        {"SHOW_HAND_CARD", "sounds/common/ShowHandCard.ogg"}, {"SLIDE_RAISE", "sounds/common/slide_raise.ogg"},
        {"TAP_TABLE", "sounds/common/tapTable.ogg"},          {"VICTORY", "sounds/common/victory.ogg"},
        {"WIN", "sounds/common/win.ogg"},                     {"YOUR_TURN", "sounds/common/yourturn.ogg"},
        {"HILO_DING", "sounds/hilo/dingding.ogg"},            {"REDOREV_FOLD", "sounds/redorev/fold.ogg"},
        {"REDOREV_TURN", "sounds/redorev/youturn.ogg"},       {"REDOREV_ALLIN", "sounds/redorev/allin.ogg"},
        {"REDOREV_SLIDER", "sounds/redorev/huakuai.ogg"},     {"REDOREV_ALLINSLIDER", "sounds/redorev/allin_slider.ogg"},
        {"REDOREV_RAISE", "sounds/redorev/raise.ogg"},        {"REDOREV_SWITCH", "sounds/redorev/switchPage.ogg"},
        {"REDOREV_MOVECHIPS", "sounds/redorev/movingChips.ogg"}, {"REDOREV_COUNTDOWN", "sounds/redorev/countDown.ogg"},
    };
    for (auto [key, path] : sounds) {
        // The path must match exactly, including the case of its letters, as in ShowHandCard.ogg.
        EXPECT_EQ(pathOfAudioKey(m, key), path) << key;
        EXPECT_TRUE(fs::is_regular_file(GeneratedResources::path(path))) << key;
    }

    // The throwable props by id; props 3 and 4 share one file.
    const char* const props[] = {"sounds/hddj/Kiss.ogg", "sounds/hddj/rose.ogg", "sounds/hddj/eggs.ogg",
                                 "sounds/hddj/eggs.ogg", "sounds/hddj/chess.ogg", "sounds/hddj/Bomb.ogg"};
    // Ids start at 1 and the array at 0, so ids 3 and 4 read props[2] and props[3], both eggs.ogg.
    for (int id = 1; id <= 6; ++id) {
        // Goes by file name, because pathOfAudioKey would return the same first entry for each
        // prop.
        const auto* e = m.find(props[id - 1]);
        ASSERT_NE(e, nullptr) << id;
        EXPECT_EQ(e->data.value("audio", ""), "hddjSounds");
        // The ids are a list, so that one file can serve several props: the entry for eggs.ogg has
        // to hold both 3 and 4.
        const Json& ids = e->data.at("props");
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    }
}

// Runs the generator on the same source manifests into another folder. Output that depended on the
// time, the target path or an unstable order would differ from the build's.
TEST(GeneratedResources, GeneratingAgainWritesTheSameBytes) {
    testsupport::TempDir out;
    std::string generator = std::string(REDOREV_BINARY_DIR) + "/tools/redorev_resgen";
    // The quotes keep a path with spaces in one piece for the shell. Normal output is dropped,
    // while error messages still reach the test log.
    std::string command = "'" + generator + "' '" + REDOREV_RES_DIR + "/manifest' '" + out.path() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The merged manifest is added by name, as the loop below collects the files it lists.
    std::vector<std::string> written = {ResourceManifest::GENERATED_FILE};
    for (const auto& e : GeneratedResources::manifest().entries())
        if (e.kind != ResourceManifest::Kind::Frame) written.push_back(e.name);
    for (const std::string& name : written) {
        // Without this check, a file missing from both folders would read as empty twice and count
        // as equal.
        ASSERT_TRUE(fs::is_regular_file(out.file(name))) << name;
        EXPECT_EQ(readAll(out.file(name)), readAll(GeneratedResources::path(name))) << name;
    }
}

// Installs the build into an empty folder and looks for the resources as seen from the installed
// program, so that a rule missing from the install step shows up here.
TEST(GeneratedResources, InstalledProgramFindsThemInItsShareFolder) {
    testsupport::TempDir prefix;
    std::string command = "cmake --install '" + std::string(REDOREV_BINARY_DIR) + "' --prefix '" + prefix.path() +
                          "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The search below starts from this program's path, so there is no point in going on without
    // it.
    ASSERT_TRUE(fs::is_regular_file(prefix.file("bin/redorev")));

    engine::FileUtils files;
    for (const auto& folder : engine::ResourceRoots::find(prefix.file("bin/redorev"))) files.addSearchPath(folder);
    // Exactly one folder may be found. With a second one, such as the build's own, files missing
    // from the install could still turn up there.
    ASSERT_EQ(files.getSearchPaths().size(), 1u);
    // One file of each sort: the manifest, a sheet, a single picture, a skeleton and a sound.
    for (const char* name : {"resource_manifest.json", "pokers.plist", "image/common/blank.png",
                             "resource/anim/hall_girl_ske.json", "sounds/common/lobby.ogg"}) {
        std::string full = files.fullPathForFilename(name);
        // The full path has to begin with the install folder, which shows where the file was
        // really found.
        EXPECT_EQ(full.rfind(prefix.path(), 0), 0u) << name << " found at " << full;
    }
    // The manifest sources stay behind; the merged manifest is what the program reads.
    EXPECT_FALSE(fs::exists(prefix.file("share/redorev/res/manifest")));
}
