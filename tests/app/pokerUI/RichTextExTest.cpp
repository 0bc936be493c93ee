// The element-markup rich text: runs, pictures and line breaks as custom-node elements of the
// engine's rich text, colours, touchable elements and their callback, and broken markup.
#include <gtest/gtest.h>

#include <chrono>

#include "app/pokerUI/LabelTTFEx.h"
#include "app/pokerUI/RichTextEx.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "support/HeadlessApp.h"

using engine::Color3B;
using engine::RichElement;
using rdv::LabelTTFEx;
using rdv::RichTextEx;
using testsupport::HeadlessApp;

namespace {

// The app is declared first, so it is built before the scene that the constructor takes from it
// and destroyed after it. The callback handed out by make() captures this fixture, so a Fixture
// stays where it was built and is neither copied nor moved while its texts are alive.
struct Fixture {
    HeadlessApp app;
    std::shared_ptr<engine::Scene> scene;
    std::vector<std::pair<std::string, std::string>> calls;

    Fixture() {
        // Loaded before any markup is parsed, so that names such as #back_bg.png find their frame.
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns from the function and
        // cannot stand in a constructor.
        EXPECT_TRUE(app.director().getSpriteFrameCache().addSpriteFramesWithFile("pokers.plist"));
        scene = app.runScene();
    }
    std::shared_ptr<RichTextEx> make(const std::string& markup) {
        auto rt = RichTextEx::create(markup, [this](const std::string& id, const std::string& content) {
            calls.emplace_back(id, content);
        });
        // Every text made here lands on the same point, so a second one in the same test lies over
        // the first.
        rt->setPosition(640, 360);
        scene->addChild(rt);
        // One frame passes before the text is handed out, so tests read its rows and tap its
        // elements only after the app has run with it in the scene.
        app.runFrames(1);
        return rt;
    }
    // A button of 400 x 200 centred at `at`, counting its taps, under what is added later.
    void addButton(engine::Vec2 at, int& taps) {
        auto button = engine::Button::create("#back_bg.png");
        button->setContentSize({400, 200});
        button->setPosition(at);
        // The counter is captured by reference and has to outlive every tap the button can get.
        button->addClickEventListener([&taps](engine::Widget*) { ++taps; });
        scene->addChild(button);
    }
    engine::EventDispatcher& input() { return app.director().getEventDispatcher(); }
    static engine::Vec2 centre(const engine::Node& n) {
        auto s = n.getContentSize();
        // Goes through the node's own space, so the scale and position of the node and all its
        // parents are counted. The result is a world point, which is what the taps and raw touches
        // take.
        return n.convertToWorldSpace({s.width / 2, s.height / 2});
    }
};

// The index counts line breaks too, as they are elements like the others. A wrong index throws
// from at() and a wrong kind of node throws from the cast, so the test fails instead of reading
// something else.
LabelTTFEx& run(const RichTextEx& rt, size_t i) { return dynamic_cast<LabelTTFEx&>(*rt.getElements().at(i).node); }
engine::Sprite& image(const RichTextEx& rt, size_t i) { return dynamic_cast<engine::Sprite&>(*rt.getElements().at(i).node); }

using Calls = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(RichTextEx, ThreeDigitColoursDoubleEachDigitAndWordsGiveBlack) {
    // f becomes ff (255), 8 becomes 88 (136) and 0 becomes 00 (0).
    EXPECT_EQ(RichTextEx::parseColor("#f80"), Color3B(255, 136, 0));
    EXPECT_EQ(RichTextEx::parseColor("#f80"), RichTextEx::parseColor("#ff8800"));
    EXPECT_EQ(RichTextEx::parseColor("#6cec5e"), Color3B(0x6c, 0xec, 0x5e));
    // Only a hash with three or six hex digits is a colour. A word, four digits, an empty text,
    // letters beyond f and a missing hash all fall back to black, not to the white that a run
    // without a colour gets.
    EXPECT_EQ(RichTextEx::parseColor("red"), Color3B(0, 0, 0));
    EXPECT_EQ(RichTextEx::parseColor("#ff88"), Color3B(0, 0, 0));
    EXPECT_EQ(RichTextEx::parseColor(""), Color3B(0, 0, 0));
    EXPECT_EQ(RichTextEx::parseColor("#ggg"), Color3B(0, 0, 0));
    EXPECT_EQ(RichTextEx::parseColor("ff8800"), Color3B(0, 0, 0));
}

TEST(RichTextEx, EachTopLevelElementIsACustomNodeElementInDocumentOrder) {
    Fixture f;
    auto rt = f.make("\n  <t c=\"#f80\" s=\"30\" f=\"Arial\">Hi</t>  <br/>\n  <i s=\"#back_bg.png\" w=\"20\" h=\"30\"></i>\n"
                     "  <t>plain</t> <b>bold?</b> <t s='x'>odd size</t>\n");
    auto& elements = rt->getElements();
    // Six tags are written but five count: the b element is unknown and is dropped together with
    // its text. The blanks and line ends between the tags make no elements either.
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[0].type, RichElement::Type::CUSTOM);
    EXPECT_EQ(elements[1].type, RichElement::Type::NEWLINE);
    EXPECT_EQ(elements[2].type, RichElement::Type::CUSTOM);
    for (auto& e : elements) {
        EXPECT_EQ(e.tag, 0);
        // The colour in the markup goes to the run's own node; the element around it stays white
        // and opaque, even for the orange run.
        EXPECT_EQ(e.color, Color3B(255, 255, 255));
        EXPECT_EQ(e.opacity, 255);
    }
    auto& hi = run(*rt, 0);
    EXPECT_EQ(hi.getLabel()->getString(), "Hi");
    EXPECT_EQ(hi.getLabel()->getFontSize(), 30);
    EXPECT_EQ(hi.getLabel()->getFontName(), "Arial");
    EXPECT_EQ(hi.getTextColor(), Color3B(255, 136, 0));
    EXPECT_EQ(hi.getLabel()->getTextColor(), engine::Color4B(255, 136, 0, 255));
    EXPECT_FALSE(hi.getLine());  // not touchable, not underlined
    // Defaults: the game font, size 24, white; an `s` that is no number gives the default size.
    auto& plain = run(*rt, 3);
    EXPECT_EQ(plain.getLabel()->getFontName(), "0_UIPic/gamefont.TTF");
    EXPECT_EQ(plain.getLabel()->getFontSize(), 24);
    EXPECT_EQ(plain.getTextColor(), Color3B(255, 255, 255));
    EXPECT_EQ(run(*rt, 4).getLabel()->getString(), "odd size");
    EXPECT_EQ(run(*rt, 4).getLabel()->getFontSize(), 24);
    // The picture at its given size.
    auto& pic = image(*rt, 2);
    EXPECT_EQ(pic.getImageName(), "#back_bg.png");
    EXPECT_FALSE(pic.isPlaceholder());
    // The size asked for is the content size times the scale, so neither of the two can be
    // compared with 20 on its own.
    EXPECT_NEAR(pic.getContentSize().width * pic.getScaleX(), 20, 1e-3);
    EXPECT_NEAR(pic.getContentSize().height * pic.getScaleY(), 30, 1e-3);
    // Laid out in two rows without wrapping: Hi, then the picture and the runs.
    auto& rows = rt->getRows();
    // The line break ends the first row and is in neither: 1 + 3 nodes out of five elements.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 1u);
    EXPECT_EQ(rows[1].size(), 3u);
    EXPECT_EQ(rt->getWrapWidth(), 0);
}

TEST(RichTextEx, WithoutTouchableElementsWidthAndHeightAreZero) {
    Fixture f;
    auto rt = f.make("<t>a</t><i s=\"#back_bg.png\"></i>");
    // Both elements are shown, but neither has an id. The width and height describe a touchable
    // element, not the whole text, so they are no use for laying out plain text.
    EXPECT_EQ(rt->getWidth(), 0);
    EXPECT_EQ(rt->getHeight(), 0);
}

TEST(RichTextEx, ATouchableRunIsUnderlinedAndATapHandsItsIdAndText) {
    Fixture f;
    auto rt = f.make("<t>Copy this: </t><t c=\"#6cec5e\" s=\"24\" id=\"copy\">Copy</t>");
    auto& link = run(*rt, 1);
    ASSERT_TRUE(link.getLine());
    // Only the link is measured; the run before it adds nothing to the width.
    EXPECT_EQ(rt->getWidth(), link.getContentSize().width);
    EXPECT_EQ(rt->getHeight(), link.getContentSize().height);
    EXPECT_GT(rt->getWidth(), 0);
    f.app.tapAt(Fixture::centre(link));
    EXPECT_EQ(f.calls, (Calls{{"copy", "Copy"}}));
    // The plain run takes no taps.
    f.app.tapAt(Fixture::centre(run(*rt, 0)));
    // Still the one call from the link, so the second tap added none.
    EXPECT_EQ(f.calls.size(), 1u);
}

TEST(RichTextEx, AFramePictureShowsTheFrameAndATapHandsItsNameWithoutTheHash) {
    Fixture f;
    auto rt = f.make("<i s=\"#back_bg.png\" id=\"gift\" w=\"40\" h=\"50\"></i>");
    auto& pic = image(*rt, 0);
    ASSERT_TRUE(pic.getSpriteFrame());
    // The hash only says that the picture is a sprite frame. It is not part of the frame's name,
    // and the callback gets the name without it.
    EXPECT_EQ(pic.getSpriteFrame()->name, "back_bg.png");
    EXPECT_NEAR(rt->getWidth(), 40, 1e-3);
    EXPECT_NEAR(rt->getHeight(), 50, 1e-3);
    f.app.tapAt(Fixture::centre(pic));
    EXPECT_EQ(f.calls, (Calls{{"gift", "back_bg.png"}}));
    // A file picture hands its path as written.
    auto file = f.make("<i s=\"resource/common/default_man.png\" id=\"face\"></i>");
    f.app.tapAt(Fixture::centre(image(*file, 0)));
    // Only the last call is looked at, as the tap on the first picture is already in the list.
    EXPECT_EQ(f.calls.back(), (std::pair<std::string, std::string>("face", "resource/common/default_man.png")));
}

TEST(RichTextEx, ATouchThatEndsOutsideTheRunCallsNothing) {
    Fixture f;
    auto rt = f.make("<t id=\"link\">Press me</t>");
    auto& link = run(*rt, 0);
    f.input().touchBegan(0, Fixture::centre(link));
    f.app.runFrames(1);
    // The touch has begun on the link and leaves it before it ends, so it is the place of the end
    // that decides whether this was a tap.
    f.input().touchMoved(0, {5, 5});
    f.input().touchEnded(0, {5, 5});
    f.app.runFrames(1);
    EXPECT_TRUE(f.calls.empty());
    // And one that begins outside and ends inside does not reach it either.
    f.input().touchBegan(0, {5, 5});
    f.input().touchEnded(0, Fixture::centre(link));
    EXPECT_TRUE(f.calls.empty());
}

TEST(RichTextEx, ATouchableElementHidesItsTouchFromWhatLiesBeneath) {
    Fixture f;
    int buttonTaps = 0;
    // The button covers 440 to 840 across and 260 to 460 up, so the link lies wholly in front of
    // it and the button would count the tap if the link let it through.
    f.addButton({640, 360}, buttonTaps);
    auto rt = f.make("<t id=\"link\">Press me</t>");
    f.app.tapAt(Fixture::centre(run(*rt, 0)));
    EXPECT_EQ(f.calls.size(), 1u);
    EXPECT_EQ(buttonTaps, 0);
    // Hidden, it takes nothing and the button beneath gets the tap.
    rt->setVisible(false);
    // A hidden node still has its place, so this taps the very point of the first tap.
    f.app.tapAt(Fixture::centre(run(*rt, 0)));
    EXPECT_EQ(f.calls.size(), 1u);
    EXPECT_EQ(buttonTaps, 1);
}

TEST(RichTextEx, ALinkClippedAwayTakesNoTouchAndADragOnItStillScrollsItsList) {
    Fixture f;
    // Inside a clipping box that shows only the left 50 points.
    auto stencil = engine::DrawNode::create();
    // The ten digits before the link push it out of the 50 points shown: at size 24 and half the
    // size per character they take 120.
    stencil->drawSolidRect({0, 0}, {50, 720}, engine::Color4F(1, 1, 1, 1));
    auto clip = engine::ClippingNode::create(stencil);
    f.scene->addChild(clip);
    // Built without make(), which would put the text straight into the scene; the clipping only
    // applies to what hangs under the clip node.
    auto rt = RichTextEx::create("<t>0123456789</t><t id=\"far\">far link</t>",
                                 [&](const std::string& id, const std::string&) { f.calls.emplace_back(id, ""); });
    rt->setAnchorPoint({0, 0});
    rt->setPosition(0, 300);
    clip->addChild(rt);
    f.app.runFrames(1);
    f.app.tapAt(Fixture::centre(run(*rt, 1)));
    EXPECT_TRUE(f.calls.empty());

    // In a list, a drag that starts on a link scrolls the list and taps nothing.
    auto list = engine::ScrollView::create({400, 200});
    // The inner box is 1000 high in a view of 200, which leaves 800 points to scroll.
    list->setInnerContainerSize({400, 1000});
    list->setPosition(600, 100);
    f.scene->addChild(list);
    auto inList = RichTextEx::create("<t id=\"row\" s=\"40\">row link</t>",
                                     [&](const std::string& id, const std::string&) { f.calls.emplace_back(id, ""); });
    inList->setAnchorPoint({0, 0});
    inList->setPosition(10, 900);
    list->getInnerContainer()->addChild(inList);
    f.app.runFrames(1);
    engine::Vec2 start = Fixture::centre(run(*inList, 0));
    float before = list->getInnerContainerPosition().y;
    f.input().touchBegan(0, start);
    for (int i = 1; i <= 10; ++i) {
        // Ten steps of 8 points with a frame after each, so the list sees a drag that grows to 80
        // points rather than one jump. The touch then ends where the last step left it.
        f.input().touchMoved(0, start + engine::Vec2(0, -8.f * i));
        f.app.runFrames(1);
    }
    f.input().touchEnded(0, start + engine::Vec2(0, -80));
    f.app.runFrames(1);
    EXPECT_TRUE(f.calls.empty());
    // Only that the list moved is checked, as the distance depends on how the scroll view treats
    // the start of a drag.
    EXPECT_NE(list->getInnerContainerPosition().y, before);
}

TEST(RichTextEx, WithoutACallbackATapOnALinkIsTakenAndGoesNowhere) {
    Fixture f;
    int buttonTaps = 0;
    f.addButton({300, 300}, buttonTaps);
    auto rt = RichTextEx::create("<t id=\"x\">tap</t>");
    rt->setPosition(300, 300);
    f.scene->addChild(rt);
    f.app.runFrames(1);
    f.app.tapAt(Fixture::centre(run(*rt, 0)));
    // The link still holds its touch, so what lies beneath gets nothing, and the text stays.
    EXPECT_EQ(buttonTaps, 0);
    EXPECT_EQ(rt->getParent(), f.scene.get());
    // Away from the link the button takes the tap: the tap above really reached the link.
    f.app.tapAt({300 + 150, 300 + 80});
    EXPECT_EQ(buttonTaps, 1);
}

TEST(RichTextEx, ACallbackMayRemoveTheRichText) {
    Fixture f;
    // Declared before it is filled, because the callback captures the pointer by reference and
    // needs it when the tap comes.
    std::shared_ptr<RichTextEx> rt;
    int calls = 0;
    rt = RichTextEx::create("<t id=\"close\">Close</t>", [&](const std::string&, const std::string&) {
        ++calls;
        rt->removeFromParent();
        // The scene and this pointer held the text, so it may be destroyed while its own callback
        // is running. The reset comes last: the captures can go with the text, and nothing after
        // it may use them.
        rt.reset();
    });
    rt->setPosition(300, 300);
    f.scene->addChild(rt);
    f.app.runFrames(1);
    // The point is kept because rt is empty after the first tap and can no longer be asked.
    auto where = Fixture::centre(run(*rt, 0));
    f.app.tapAt(where);
    EXPECT_EQ(calls, 1);
    f.app.tapAt(where);
    EXPECT_EQ(calls, 1);
}

TEST(RichTextEx, TheLastTouchableElementGivesWidthAndHeight) {
    Fixture f;
    // Neither the largest element nor the last one counts, but the last with an id: the picture of
    // 10 by 12, not the long run before it or the plain x after it.
    auto rt = f.make("<t id=\"a\" s=\"40\">long text here</t><i s=\"#back_bg.png\" w=\"10\" h=\"12\" id=\"b\"></i><t>x</t>");
    EXPECT_NEAR(rt->getWidth(), 10, 1e-3);
    EXPECT_NEAR(rt->getHeight(), 12, 1e-3);
}

TEST(RichTextEx, BrokenMarkupShowsItsTextAsPlainRuns) {
    Fixture f;
    // A missing end tag: the start tag and the text are shown as written.
    auto open = f.make("<t c=\"#ff0000\">abc");
    ASSERT_EQ(open->getElements().size(), 1u);
    EXPECT_EQ(run(*open, 0).getLabel()->getString(), "<t c=\"#ff0000\">abc");
    EXPECT_EQ(run(*open, 0).getTextColor(), Color3B(255, 255, 255));
    // Elements that did close still count, the rest is shown.
    auto mixed = f.make("<t c=\"#f00\">ok</t> stray < text </t>");
    // The first run closed and keeps its red. All that follows becomes one run, with the blank in
    // front trimmed and the stray end tag shown as written.
    ASSERT_EQ(mixed->getElements().size(), 2u);
    EXPECT_EQ(run(*mixed, 0).getTextColor(), Color3B(255, 0, 0));
    EXPECT_EQ(run(*mixed, 1).getLabel()->getString(), "stray < text </t>");
    // Well-formed markup ignores its top-level text.
    auto clean = f.make("hello <t>x</t> world");
    // hello and world are dropped here, while the same kind of text is shown when the markup is
    // broken.
    EXPECT_EQ(clean->getElements().size(), 1u);
    // Elements without what they need are left out.
    auto empty = f.make("<i></i><i s=\"\"></i><i w=\"3\"></i>");
    // A picture needs a source that is not empty; a width alone does not make one.
    EXPECT_TRUE(empty->getElements().empty());
    // Sizes that are no numbers, or absurd, stay sane.
    auto sizes = f.make("<t s=\"-4\">a</t><t s=\"1e300\">b</t><t s=\"nan\">c</t><i s=\"#back_bg.png\" w=\"-5\" h=\"1e30\"></i>");
    // A negative size and nan give the default of 24, while a number that is merely too large is
    // held at the maximum.
    EXPECT_EQ(run(*sizes, 0).getLabel()->getFontSize(), 24);
    EXPECT_EQ(run(*sizes, 1).getLabel()->getFontSize(), RichTextEx::MAX_FONT_SIZE);
    EXPECT_EQ(run(*sizes, 2).getLabel()->getFontSize(), 24);
    EXPECT_LE(image(*sizes, 3).getContentSize().height * image(*sizes, 3).getScaleY(), RichTextEx::MAX_IMAGE_SIDE + 1e-3);
    // A picture that is nowhere is a placeholder.
    auto missing = f.make("<i s=\"#no_such_frame.png\" id=\"m\"></i>");
    EXPECT_TRUE(image(*missing, 0).isPlaceholder());
}

TEST(RichTextEx, HugeDeepAndInvalidMarkupEndsWithoutACrash) {
    Fixture f;
    std::string deep, many, brackets;
    // Start tags that are never closed, 20000 deep, would exhaust the stack if each level cost a
    // nested call.
    for (int i = 0; i < 20000; ++i) deep += "<t>";
    deep += "x";
    // Here every part is well formed and the load is in the number: 2000 touchable runs, each on a
    // row of its own.
    for (int i = 0; i < 2000; ++i) many += "<t id=\"" + std::to_string(i) + "\">r</t><br/>";
    for (int i = 0; i < 100000; ++i) brackets += "<<>>&&;\"'";
    // The bytes are a three-byte character cut short, two values that never occur in UTF-8, one of
    // them inside an attribute, and a continuation byte with nothing before it. The later inputs
    // never close a tag or a quoted value.
    const std::string inputs[] = {deep, many, brackets, "<t>\xE4\xB8</t>\xFF<t c=\"#\xC0\">\x80</t>", std::string(100000, '<'),
                                  "<t id=\"" + std::string(100000, 'a'), "</t></t></br><br><br/>"};
    for (auto& markup : inputs) {
        auto start = std::chrono::steady_clock::now();
        auto rt = f.make(markup);
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The time includes the frame that make() runs, so layout counts as well as parsing. The
        // limit is wide, to catch work that grows out of hand rather than to measure speed.
        EXPECT_LT(seconds, 20) << markup.substr(0, 30);
        // Taken out again so that the next input is not timed with this one still in the scene.
        rt->removeFromParent();
    }
}
