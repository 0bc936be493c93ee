/*
 * Checks how an avatar picture is fitted into its box, clipped to a circle and stacked with
 * background, frame and mask. The fixture boots the app and makes pictures of chosen sizes, and
 * the tests read scale, stencil radius and drawing order from the header's parts. Some headers get
 * their picture at creation, others through setTexture, where the frame and mask states must
 * survive the change. The last test goes through the image loader and its cache, against a local
 * HTTP peer.
 */
#include <gtest/gtest.h>

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/pokerUI/HeaderNode.h"
#include "core/http/ImageLoader.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"
#include "engine/ui/UiTestSupport.h"
#include "support/BootedApp.h"
#include "support/NetworkWait.h"
#include "testpeer/http/HttpPeer.h"

using rdv::HeaderNode;
using rdv::qz;
using testpeer::HttpPeer;

namespace {

// The booted shell (its registry, its picture cache) and pictures of chosen sizes.
struct HeaderFixture {
    testsupport::BootedApp booted;
    // Bound to an object inside booted, so it has to be declared after it.
    testsupport::HeadlessApp& app = booted.headless();

    // The file is named after its size, so two sizes never share a path within one fixture.
    engine::SpritePtr picture(int w, int h) {
        std::string path = app.home().file("pic_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        uitest::writePngHeader(path, w, h);
        return engine::Sprite::create(path);
    }
    // Reads the radius of the first circle drawn into the clipper's stencil. The cast relies on
    // the stencil being a DrawNode, and at(0) throws if nothing was drawn.
    static float circleRadius(const HeaderNode& header) {
        auto* circle = static_cast<engine::DrawNode*>(header.getClipper()->getStencil().get());
        return circle->getCommands().at(0).radius;
    }
};

}  // namespace

TEST(HeaderNode, APictureIsScaledOnceToItsBoxAndClippedToTheBoxesCircle) {
    HeaderFixture f;
    struct Case {
        int pictureW, pictureH;
        float boxW, boxH;
        float pictureScale, radius, groupX, groupY;
    };
    // The picture is scaled to cover a square on the box's shorter side, the radius is half that
    // side, and the clipper stretches the result to the box. For 200 x 200 into 200 x 100 that
    // means 100 / 200 = 0.5, radius 50 and a stretch of 200 / 100 = 2 across. For 300 x 150 into
    // 120 x 120 the larger of 120 / 300 and 120 / 150 counts, so 0.8, and the sides are cut off.
    for (const Case& c : {Case{200, 200, 170, 170, 0.85f, 85, 1, 1},
                          // Smaller than its box: enlarged once to fill it, not a second time by the group.
                          Case{100, 100, 170, 170, 1.7f, 85, 1, 1},
                          Case{200, 200, 200, 100, 0.5f, 50, 2, 1},
                          Case{300, 150, 120, 120, 0.8f, 60, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.pictureW) + " into " + std::to_string(c.boxW));
        auto header = HeaderNode::create(f.picture(c.pictureW, c.pictureH), std::nullopt, c.boxW, c.boxH);
        EXPECT_FLOAT_EQ(header->getPicture()->getScale(), c.pictureScale);
        EXPECT_FLOAT_EQ(HeaderFixture::circleRadius(*header), c.radius);
        EXPECT_FLOAT_EQ(header->getClipper()->getScaleX(), c.groupX);
        EXPECT_FLOAT_EQ(header->getClipper()->getScaleY(), c.groupY);
        // On screen the circle is the box: its shorter side across.
        EXPECT_FLOAT_EQ(2 * c.radius * c.groupX, c.boxW);
        EXPECT_FALSE(header->getFrame());
        ASSERT_TRUE(header->getMask());
        EXPECT_FALSE(header->getMask()->isVisible());
        EXPECT_EQ(header->getBgSprite()->getContentSize(), engine::Size(c.boxW, std::min(c.boxW, c.boxH)));
    }
}

TEST(HeaderNode, WithoutAPictureShowsTheDefaultForTheLocalUsersGender) {
    HeaderFixture f;
    struct Case {
        int gender;
        const char* picture;
    };
    // Only 1 gives the man; 2, the unset-looking 0 and the unknown 7 all give the woman.
    for (const Case& c : {Case{1, "resource/common/default_man.png"}, Case{2, "resource/common/default_woman.png"},
                          Case{0, "resource/common/default_woman.png"}, Case{7, "resource/common/default_woman.png"}}) {
        SCOPED_TRACE(c.gender);
        // Set before create, because a header made without a picture picks its default from this
        // value.
        qz().PlayerManager->setGender(c.gender);
        auto header = HeaderNode::create(nullptr, "image/common/header_bg_small.png", 100, 100);
        EXPECT_EQ(header->getPicture()->getImageName(), c.picture);
        EXPECT_EQ(HeaderNode::getDefaultSprite()->getImageName(), c.picture);
        ASSERT_TRUE(header->getFrame());
        EXPECT_EQ(header->getFrame()->getImageName(), "image/common/header_bg_small.png");
        // Bottom to top: background, picture, frame, mask.
        EXPECT_LT(header->getBgSprite()->getLocalZOrder(), header->getClipper()->getLocalZOrder());
        EXPECT_LT(header->getClipper()->getLocalZOrder(), header->getFrame()->getLocalZOrder());
        EXPECT_LT(header->getFrame()->getLocalZOrder(), header->getMask()->getLocalZOrder());
    }
}

TEST(HeaderNode, ANewPictureCoversTheBoxAndKeepsTheFrameTheMaskAndTheBackground) {
    HeaderFixture f;
    auto header = HeaderNode::create(nullptr, "image/common/header_bg_small.png", 170, 170);
    auto bg = header->getBgSprite();
    // Both states are changed from their defaults first, so that the checks after setTexture can
    // tell a kept state from a fresh one.
    header->hideFrame();
    header->setDark();

    header->setTexture(f.picture(100, 50));
    EXPECT_FLOAT_EQ(header->getPicture()->getScale(), 3.4f);  // 340 x 170: covers 170 x 170
    EXPECT_FLOAT_EQ(HeaderFixture::circleRadius(*header), 85);
    EXPECT_FLOAT_EQ(header->getClipper()->getScaleX(), 1);
    EXPECT_EQ(header->getBgSprite(), bg);
    ASSERT_TRUE(header->getFrame());
    EXPECT_FALSE(header->getFrame()->isVisible());
    EXPECT_TRUE(header->getMask()->isVisible());
    // One of each part: the old ones went.
    EXPECT_EQ(header->getChildrenCount(), 4u);

    header->showFrame();
    header->setBright();
    EXPECT_TRUE(header->getFrame()->isVisible());
    EXPECT_FALSE(header->getMask()->isVisible());

    // The scale is set from the size as shown, not laid on top of the scale the picture came with.
    auto shownLarger = f.picture(100, 100);
    // At scale 2 the 100 x 100 picture shows as 200 x 200, and 170 / 200 = 0.85. Taken from the
    // bare 100 it would be 1.7.
    shownLarger->setScale(2);
    header->setTexture(shownLarger);
    EXPECT_FLOAT_EQ(header->getPicture()->getScale(), 0.85f);
    EXPECT_FLOAT_EQ(HeaderFixture::circleRadius(*header), 85);
}

TEST(HeaderNode, ShowsACachedAvatarAndKeepsTheDefaultForAMissingOrBrokenOne) {
    HeaderFixture f;
    HttpPeer peer;
    qz().PlayerManager->setGender(1);
    auto& loader = *qz().ImageLoader;
    const std::string folder = loader.getCacheConfig(rdv::ImageLoader::CACHE_TYPE_USER_HEAD_IMG)->path;

    // How a screen hands an avatar to its header: a new loader id, the avatar cache, setTexture.
    auto load = [&](const std::shared_ptr<HeaderNode>& header, const std::string& url) {
        // The answer can arrive after the header is gone. A weak pointer lets the callback notice
        // that and do nothing, where a shared one would keep the header alive until the load ends.
        std::weak_ptr<HeaderNode> weak = header;
        loader.loadAndCacheImage(loader.nextLoaderId(), url,
                                 [weak](const rdv::ImageLoader::LoadResult& r) {
                                     if (auto h = weak.lock(); h && r.success) h->setTexture(r.sprite);
                                 },
                                 rdv::ImageLoader::CACHE_TYPE_USER_HEAD_IMG);
    };

    const std::string cachedUrl = peer.imageUrl("cached.png");
    // A cached picture lies in the cache folder under the MD5 of its URL. Writing that file
    // beforehand makes the load below a cache hit, so the callback runs before loadAndCacheImage
    // returns and no frames have to pass.
    ASSERT_TRUE(f.app.files().writeDataToFile(HttpPeer::pngBytes(64, 64), folder + engine::Md5::fromText(cachedUrl)));
    auto cached = HeaderNode::create(nullptr, std::nullopt, 128, 128);
    load(cached, cachedUrl);
    EXPECT_EQ(cached->getPicture()->getTexture()->getPixelsWide(), 64) << "served inside the call";
    EXPECT_FLOAT_EQ(cached->getPicture()->getScale(), 2);
    EXPECT_FLOAT_EQ(HeaderFixture::circleRadius(*cached), 64);

    auto missing = HeaderNode::create(nullptr, std::nullopt, 128, 128);
    load(missing, peer.imageUrl("missing.png"));  // answered 404
    HttpPeer::Reply notAPicture;
    notAPicture.body = "not a picture";
    peer.setPicture("broken.png", notAPicture);
    auto broken = HeaderNode::create(nullptr, std::nullopt, 128, 128);
    load(broken, peer.imageUrl("broken.png"));
    // These two loads need the peer's answer, which comes in while frames run. Checking earlier
    // would find the default picture merely because nothing had arrived yet.
    ASSERT_TRUE(testsupport::runFramesUntil(f.app, [&] { return loader.getLoadingCount() == 0; }));
    for (const auto& header : {missing, broken}) {
        EXPECT_EQ(header->getPicture()->getImageName(), "resource/common/default_man.png");
        // 128 / 200 = 0.64, the scale of the default picture from creation, which a failed load
        // leaves untouched.
        EXPECT_FLOAT_EQ(header->getPicture()->getScale(), 0.64f);
    }
    // A body that isn't a picture must not stay in the cache folder, where a later load of the
    // same URL would find it.
    EXPECT_FALSE(f.app.files().isFileExist(folder + engine::Md5::fromText(peer.imageUrl("broken.png"))));
}
