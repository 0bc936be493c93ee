// The one avatar loader of other players: the two address rules of the screens, the fallback
// picture, and a late picture of an older load that never reaches its owner.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/manager/PlayerManager.h"
#include "app/common/Res.h"
#include "app/pokerUI/AvatarLoader.h"
#include "core/http/ImageLoader.h"
#include "support/BootedApp.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"

using rdv::AvatarLoader;
using rdv::qz;
using Rule = AvatarLoader::AddressRule;
using testpeer::HttpPeer;

// Runs each icon through both address rules. An empty icon or the text NULL gives no address under
// either rule. In these rows the guest rule adds the image prefix just for lid 2, while the
// Facebook rule adds it unless lid equals FACEBOOK_LOGIN. So a/7.png with lid 0 stays bare under
// the first and gets the prefix under the second.
TEST(AvatarLoader, AnIconBecomesAnAddressByTheRuleOfItsScreen) {
    testsupport::BootedApp booted;
    qz().PlayerManager->setImgUrl("https://img.example/");
    const int facebook = qz().Const->FACEBOOK_LOGIN;
    struct Case {
        const char* icon;
        int lid;
        int facebookLogin;  // FACEBOOK_LOGIN of Const: 1 by default, 3 under the other language's ids
        std::optional<std::string> guestRule;
        std::optional<std::string> facebookRule;
    };
    const Case cases[] = {
        {"", 2, 1, std::nullopt, std::nullopt},
        {"NULL", 1, 1, std::nullopt, std::nullopt},
        {"a/7.png", 2, 1, "https://img.example/a/7.png", "https://img.example/a/7.png"},
        {"https://fb.example/7.jpg", 1, 1, "https://fb.example/7.jpg", "https://fb.example/7.jpg"},
        // The rules differ where neither names the kind: another kind, the other ids.
        {"a/7.png", 0, 1, "a/7.png", "https://img.example/a/7.png"},
        {"https://fb.example/7.jpg", 3, 3, "https://fb.example/7.jpg", "https://fb.example/7.jpg"},
        {"a/7.png", 4, 3, "a/7.png", "https://img.example/a/7.png"},
        {"https://fb.example/7.jpg", 1, 3, "https://fb.example/7.jpg", "https://img.example/https://fb.example/7.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " lid " + std::to_string(c.lid) + " fb " + std::to_string(c.facebookLogin));
        // address takes no login id as an argument, so the row's value has to be in Const before
        // the calls. With lid 1, changing it from 1 to 3 turns the Facebook result from the plain
        // address into a prefixed one.
        qz().Const->FACEBOOK_LOGIN = c.facebookLogin;
        EXPECT_EQ(AvatarLoader::address(c.icon, c.lid, Rule::GUEST_ICON_IS_PATH), c.guestRule);
        EXPECT_EQ(AvatarLoader::address(c.icon, c.lid, Rule::FACEBOOK_ICON_IS_ADDRESS), c.facebookRule);
    }
    // The loop leaves 3 behind from its last row. The checks above are EXPECTs, which do not end
    // the test, so a failed row still gets here.
    qz().Const->FACEBOOK_LOGIN = facebook;
    EXPECT_EQ(AvatarLoader::fallbackPicture(1), std::string(rdv::ResTable::Common_default_man));
    EXPECT_EQ(AvatarLoader::fallbackPicture(2), std::string(rdv::ResTable::Common_default_woman));
    // 0 shares the picture of 2; of the values tried, just 1 gives the man.
    EXPECT_EQ(AvatarLoader::fallbackPicture(0), std::string(rdv::ResTable::Common_default_woman));
}

TEST(AvatarLoader, OnlyTheLatestLoadReachesTheOwnerAndNoneAfterTheLoaderIsGone) {
    testsupport::BootedApp booted;
    HttpPeer peer;
    peer.setPicture("old.png", HttpPeer::png(40, 40));
    peer.setPicture("new.png", HttpPeer::png(48, 48));
    auto& images = *qz().ImageLoader;
    // Waits on the image loader's count, not on a callback, because a superseded load calls
    // nothing back.
    auto idle = [&] { return images.getLoadingCount() == 0; };

    std::vector<int> shown;
    int failures = 0;
    // Each served picture has its own width, so the number recorded tells which one arrived: 40
    // old, 48 new, 56 late.
    auto record = [&](const engine::SpritePtr& picture) { shown.push_back(picture->getTexture()->getPixelsWide()); };
    {
        AvatarLoader loader;
        EXPECT_TRUE(loader.load(peer.imageUrl("old.png"), record));
        // A newer occupant before the first picture arrives.
        EXPECT_TRUE(loader.load(peer.imageUrl("new.png"), record, [&] { ++failures; }));
        ASSERT_TRUE(testsupport::runFramesUntil(booted.headless(), idle));
        EXPECT_EQ(shown, std::vector<int>{48});
        EXPECT_EQ(loader.loaderId(), 0) << "nothing left to wait for";

        EXPECT_FALSE(loader.load(std::nullopt, record)) << "no address, no load";
        // True means just that a load was started; the missing picture is reported later through
        // the failure callback.
        EXPECT_TRUE(loader.load(peer.imageUrl("missing.png"), record, [&] { ++failures; }));
        ASSERT_TRUE(testsupport::runFramesUntil(booted.headless(), idle));
        EXPECT_EQ(failures, 1);

        peer.setPicture("late.png", HttpPeer::png(56, 56));
        // No frame runs between this load and the end of the scope, so the loader is destroyed
        // with the load outstanding.
        EXPECT_TRUE(loader.load(peer.imageUrl("late.png"), record));
    }
    // The loader went with its owner before the picture came.
    ASSERT_TRUE(testsupport::runFramesUntil(booted.headless(), idle));
    EXPECT_EQ(shown, std::vector<int>{48});
}
