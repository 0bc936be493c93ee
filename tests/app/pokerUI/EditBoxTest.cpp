/*
 * Creates edit boxes from option structs and reads the results back from the engine box inside
 * them. The first two tests cover size, colours, limits and the pictures behind the box, and need
 * no scene. The last one puts the box in a running scene, takes it through an editing session and
 * records what the callback receives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/pokerUI/EditBox.h"
#include "support/HeadlessApp.h"

using rdv::EditBox;
using rdv::EditBoxOptions;
using testsupport::HeadlessApp;

TEST(EditBox, IsAsHighAsItsTextSizePlusSixteenWhateverHeightItIsGiven) {
    HeadlessApp app;
    EditBoxOptions options;
    options.fontSize = 22;
    // The width of 300 is kept, but the height of 90 gives way to 22 + 16 = 38.
    options.size = engine::Size(300, 90);
    auto box = EditBox::create(options);
    EXPECT_EQ(box->getBox()->getContentSize(), engine::Size(300, 38));
    EXPECT_EQ(box->getBox()->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(box->getBox()->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(box->getBox()->getFontSize(), 22);

    auto plain = EditBox::create();
    // The height of 40 is what the same rule gives for a text size of 24.
    EXPECT_EQ(plain->getBox()->getContentSize(), engine::Size(190, 40));
    EXPECT_EQ(plain->getBox()->getMaxLength(), 190);
    EXPECT_EQ(plain->getBox()->getFontColor(), engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(plain->getBox()->getPlaceholderFontColor(), engine::Color4B(0, 0, 0, 255));
    EXPECT_FALSE(plain->getBackground());

    // contentSize wins over both size and the height rule: the options still hold 300 x 90 and the
    // text size 22, yet the box is 250 x 60.
    options.contentSize = engine::Size(250, 60);
    EXPECT_EQ(EditBox::create(options)->getBox()->getContentSize(), engine::Size(250, 60));
}

TEST(EditBox, TakesItsColoursLimitsAndBackgroundsFromTheOptions) {
    HeadlessApp app;
    EditBoxOptions options;
    // A colour part left empty counts as 255, so 10, none, 30 becomes (10, 255, 30). That differs
    // from leaving out the whole placeholder colour, which gives black in the test above.
    options.fontColor = rdv::EditBoxColor{10, std::nullopt, 30};
    options.holderColor = rdv::EditBoxColor{std::nullopt, 5, std::nullopt};
    options.placeHolder = "Nickname";
    options.maxLength = 12;
    options.inputFlag = engine::EditBox::InputFlag::PASSWORD;
    options.inputMode = engine::EditBox::InputMode::PHONE_NUMBER;
    options.image = "image/common/chat_input_bg.png";
    options.scale9Image = "image/common/blank.png";
    options.scale9ImageSize = engine::Size(320, 50);
    options.imageOffset = engine::Vec2(100, 2);
    auto box = EditBox::create(options);
    auto& inner = *box->getBox();
    EXPECT_EQ(inner.getFontColor(), engine::Color4B(10, 255, 30, 255));
    EXPECT_EQ(inner.getPlaceholderFontColor(), engine::Color4B(255, 5, 255, 255));
    EXPECT_EQ(inner.getPlaceHolder(), "Nickname");
    EXPECT_EQ(inner.getMaxLength(), 12);
    EXPECT_EQ(inner.getInputFlag(), engine::EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(inner.getInputMode(), engine::EditBox::InputMode::PHONE_NUMBER);
    ASSERT_TRUE(box->getBackground());
    ASSERT_TRUE(box->getScale9Background());
    EXPECT_EQ(box->getBackground()->getPosition(), engine::Vec2(100, 2));
    EXPECT_EQ(box->getScale9Background()->getContentSize(), engine::Size(320, 50));
    // Both lie below the box.
    EXPECT_LT(box->getBackground()->getLocalZOrder(), inner.getLocalZOrder());
    EXPECT_LT(box->getScale9Background()->getLocalZOrder(), inner.getLocalZOrder());
}

TEST(EditBox, ReportsOnlyTheEndOfEditingWithOneAndItself) {
    HeadlessApp app;
    auto scene = app.runScene();
    std::vector<std::pair<int, EditBox*>> calls;
    EditBoxOptions options;
    // Keeps the address of the box it's handed, to be compared with the created one below.
    options.callback = [&](int code, EditBox& box) { calls.emplace_back(code, &box); };
    auto box = EditBox::create(options);
    scene->addChild(box);

    // Beginning to edit and typing must stay silent; only endEditing reports, once and with code
    // 1.
    box->getBox()->beginEditing();
    box->getBox()->insertText("abc");
    EXPECT_TRUE(calls.empty());
    box->getBox()->endEditing();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, 1);
    EXPECT_EQ(calls[0].second, box.get());
    EXPECT_EQ(box->getText(), "abc");
    EXPECT_EQ(box->getString(), "abc");

    EXPECT_EQ(&box->setText("xyz"), box.get());
    EXPECT_EQ(box->getText(), "xyz");
    // No value empties the text. Neither setter runs the callback, so the count is still the 1
    // from the editing session.
    box->setString(std::nullopt);
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(calls.size(), 1u);
}
