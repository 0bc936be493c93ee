/*
 * Checks how an EditBox takes, limits, filters and shows text, and when editing starts and ends.
 * Typed text reaches the focused box through static dispatch calls, and a static hook tells the
 * window to turn its text input on or off. That state is shared by all boxes, so BoxFixture takes
 * its hook away when it is destroyed. Hook calls and box events go to one log, which fixes their
 * order: "input on" before "began", "input off" before "ended". Tests that need no focus call
 * insertText on a box directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::HeadlessApp;
using uitest::input;

namespace {

const char* name(EditBox::EventType t) {
    switch (t) {
        case EditBox::EventType::BEGAN: return "began";
        case EditBox::EventType::CHANGED: return "changed";
        case EditBox::EventType::ENDED: return "ended";
    }
    return "?";
}

// A 300x40 box centred at (400, 300), recording its events and what the window is asked to do.
struct BoxFixture {
    HeadlessApp app;
    std::shared_ptr<Scene> scene = app.runScene();
    std::shared_ptr<EditBox> box = EditBox::create({300, 40});
    std::vector<std::string> log;
    // The rectangle of the latest hook call, overwritten by "off" calls as well as "on" calls.
    Rect inputRect;

    BoxFixture() {
        box->setPosition(400, 300);
        // Logs the text as it is at the moment of the event. An empty box therefore gives "began "
        // with a space at the end, which the expected logs must keep.
        box->setEventListener([this](EditBox* b, EditBox::EventType t) { log.push_back(std::string(name(t)) + " " + b->getText()); });
        EditBox::setTextInputHook([this](bool on, const Rect& r) {
            log.push_back(on ? "input on" : "input off");
            inputRect = r;
        });
        scene->addChild(box);
    }
    // The hook is static and holds this, so left in place it would be called on a dead fixture.
    // The body runs before the members are destroyed, so a box still focused at that point finds
    // no hook.
    ~BoxFixture() { EditBox::setTextInputHook(nullptr); }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(EditBox, MaximumLengthCountsCharactersAndCutsBetweenThem) {
    struct Case {
        int maxLength;
        std::string before, typed, after;
    };
    // A limit of 0 means no limit. In the second case two of the four places are taken, so just
    // two of the typed code points fit. In the fourth the emoji counts as one although it takes
    // four bytes in UTF-8.
    const Case cases[] = {
        // Hindi: न म स ् त े: the cut falls after the fifth code point, never inside one.
        {5, "", "नमस्ते दुनिया", "नमस्त"},
        {4, "नम", "स्ते", "नमस्"},
        {4, "", "مرحبا بالعالم", "مرحب"},
        {3, "", "a😀ब c", "a😀ब"},
        {0, "", "नमस्ते दुनिया", "नमस्ते दुनिया"},
    };
    HeadlessApp app;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto typed = EditBox::create({300, 40});
        typed->setMaxLength(c.maxLength);
        typed->setText(c.before);
        // Text that fits in part is cut to the room left, not refused as a whole.
        typed->insertText(c.typed);
        EXPECT_EQ(typed->getText(), c.after);
        // Set rather than typed: the same cut.
        auto set = EditBox::create({300, 40});
        set->setMaxLength(c.maxLength);
        set->setText(c.before + c.typed);
        EXPECT_EQ(set->getText(), c.after);
    }

    // A box of 224 takes 224 characters typed one by one and refuses the 225th.
    auto box = EditBox::create({300, 40});
    box->setMaxLength(224);
    int changes = 0;
    box->setEventListener([&](EditBox*, EditBox::EventType t) { changes += t == EditBox::EventType::CHANGED; });
    // The letter is three bytes long in UTF-8, so a limit counted in bytes would stop this loop
    // after 74 of them.
    for (int i = 0; i < 224; ++i) ASSERT_TRUE(box->insertText("क"));
    EXPECT_FALSE(box->insertText("क"));
    EXPECT_EQ(utf8Length(box->getText()), 224u);
    // The refused 225th letter reports no change.
    EXPECT_EQ(changes, 224);
}

TEST(EditBox, TapBeginsEditingTypingChangesItAndATouchElsewhereEndsIt) {
    BoxFixture f;
    EXPECT_FALSE(EditBox::dispatchTextInput("x"));  // nothing focused yet
    f.app.tapAt({400, 300});
    ASSERT_TRUE(f.box->isEditing());
    EXPECT_EQ(EditBox::getFocused(), f.box);
    // The box's lower left corner and size: 400 - 300 / 2 = 250 and 300 - 40 / 2 = 280.
    EXPECT_EQ(f.inputRect, Rect(250, 280, 300, 40));  // where the window puts its input method
    EXPECT_TRUE(EditBox::dispatchTextInput("नमस्ते"));
    EXPECT_TRUE(EditBox::dispatchTextInput(" ok"));
    // Takes the "k" off again, leaving "o" after the space.
    EXPECT_TRUE(EditBox::dispatchDeleteBackward());
    EXPECT_EQ(f.box->getDisplayedText(), "नमस्ते o");

    // A tap on a button elsewhere ends editing although the button swallows the touch.
    auto button = Button::create();
    button->setContentSize({100, 50});
    button->setPosition(100, 100);
    int clicks = 0;
    button->addClickEventListener([&](Widget*) { ++clicks; });
    f.scene->addChild(button);
    f.app.tapAt({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(f.box->isEditing());
    EXPECT_FALSE(EditBox::dispatchTextInput("x"));
    // Each accepted input or deletion logs one change with the whole text. The two "x" dispatches
    // left no trace, as no box had focus.
    EXPECT_EQ(f.log, (Log{"input on", "began ", "changed नमस्ते", "changed नमस्ते ok", "changed नमस्ते o",
                          "input off", "ended नमस्ते o"}));

    // The return key ends it too; a touch on the box itself does not.
    f.log.clear();
    f.app.tapAt({400, 300});
    // Still inside the box, which spans x 250..550, so editing goes on and the log gets no second
    // "input on".
    f.app.tapAt({300, 300});
    EXPECT_TRUE(f.box->isEditing());
    EXPECT_TRUE(EditBox::dispatchReturn());
    EXPECT_FALSE(f.box->isEditing());
    EXPECT_EQ(f.log, (Log{"input on", "began नमस्ते o", "input off", "ended नमस्ते o"}));
}

TEST(EditBox, EditingEndsWhenFocusMovesTheBoxLeavesOrIsDisabled) {
    BoxFixture f;
    auto other = EditBox::create({300, 40});
    other->setPosition(400, 500);
    other->setEventListener([&](EditBox*, EditBox::EventType t) { f.log.push_back(std::string("other ") + name(t)); });
    f.scene->addChild(other);

    f.box->beginEditing();
    // The old box is finished before the new one starts, so the window sees off and then on, never
    // two boxes editing at once.
    f.app.tapAt({400, 500});
    EXPECT_TRUE(other->isEditing());
    EXPECT_FALSE(f.box->isEditing());
    EXPECT_EQ(f.log, (Log{"input on", "began ", "input off", "ended ", "input on", "other began"}));

    f.log.clear();
    // Leaving the scene ends editing by itself; the local pointer still keeps the box alive.
    other->removeFromParent();
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_EQ(f.log, (Log{"input off", "other ended"}));

    f.log.clear();
    f.box->beginEditing();
    f.box->setEnabled(false);
    EXPECT_FALSE(f.box->isEditing());
    // While disabled, the box can be focused neither by a tap nor by a direct call, and neither
    // attempt reaches the log.
    f.app.tapAt({400, 300});
    EXPECT_FALSE(f.box->isEditing());
    EXPECT_FALSE(f.box->beginEditing());
    EXPECT_EQ(f.log, (Log{"input on", "began ", "input off", "ended "}));

    // A focused box that is destroyed stops the window's text input.
    f.log.clear();
    // Never added to a scene, yet it can take focus. It has no event listener, so the log shows
    // the hook's calls alone.
    auto loose = EditBox::create({100, 40});
    loose->beginEditing();
    // Drops the last reference, so focus must not keep the box alive.
    loose.reset();
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_EQ(f.log, (Log{"input on", "input off"}));
}

TEST(EditBox, InputModesFilterTypedTextAndPasswordsShowStars) {
    HeadlessApp app;
    auto box = EditBox::create({300, 40});
    box->setInputMode(EditBox::InputMode::NUMERIC);
    // Just the digits 0 to 9 pass: the letter, the point, the minus sign and the Devanagari digit
    // are dropped.
    box->insertText("12a3.4-५");
    EXPECT_EQ(box->getText(), "1234");
    // Nothing is left after filtering, so the call reports that it inserted nothing.
    EXPECT_FALSE(box->insertText("abc"));
    box->setText("");
    box->setInputMode(EditBox::InputMode::PHONE_NUMBER);
    // Digits, spaces, plus, minus, brackets, # and * stay; the letter and the line break go.
    box->insertText("+91 (555) 12-34#*x\n");
    EXPECT_EQ(box->getText(), "+91 (555) 12-34#*");
    // Set, not typed: the mode does not filter.
    box->setText("call me");
    EXPECT_EQ(box->getText(), "call me");

    box->setInputMode(EditBox::InputMode::ANY);
    box->setText("");
    // Even this mode drops tabs and line breaks from typed text.
    box->insertText("a\tb\r\nc");
    EXPECT_EQ(box->getText(), "abc");

    box->setText("");
    box->setPlaceHolder("Password");
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    box->setText("नमस्ते");
    // One star for each code point: the word has six, counting its combining signs.
    EXPECT_EQ(box->getDisplayedText(), "******");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    // Removes one code point, the final vowel sign, and not the whole syllable it belongs to.
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "नमस्त");
    EXPECT_EQ(box->getDisplayedText(), "*****");
}

TEST(EditBox, LongTextShowsItsEndInsideTheBox) {
    HeadlessApp app;
    auto box = EditBox::create({100, 40});
    box->setFontSize(20);  // 10 points a character with the estimating measurer
    box->setText("abc");
    EXPECT_FLOAT_EQ(box->getTextLabel()->getPositionX(), EditBox::TEXT_PADDING);
    // Sixteen letters are about 160 points wide in a box of 100, so the label has to move left to
    // show its end.
    box->setText("abcdefghijklmnop");
    const auto& label = box->getTextLabel();
    float right = label->getPositionX() + label->getContentSize().width;
    EXPECT_LE(right, 100 - EditBox::TEXT_PADDING);
    // The end must also sit close to the right padding, less than 5 points short of it, so a label
    // pushed too far left fails.
    EXPECT_GT(right, 100 - EditBox::TEXT_PADDING - 5);
    // The start of the text lies beyond the left edge: with its end at 100 or less, a label 160
    // wide begins at -60 or lower.
    EXPECT_LT(label->getPositionX(), 0);
}
