// The wrapping multi-colour label: its three input forms, colours, the unit-based line filling and
// the layout, and markup from the server that is broken or hostile.
//
// The estimating measurer stands in for fonts (a character is half the size wide and a line 1.25
// sizes high), so at any size a character costs 2 units and a line of size 14 is 18 high.
#include <gtest/gtest.h>

#include <chrono>
#include <type_traits>

#include "app/pokerUI/RichLabel.h"
#include "app/pokerUI/UIButton.h"
#include "app/pokerUI/WidgetKit.h"
#include "core/GlobalSettings.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/render/TtfTextMeasurer.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

using engine::Color3B;
using rdv::RichLabel;
using rdv::RichLabelOptions;
using testsupport::HeadlessApp;
using testsupport::LogCapture;

namespace {

const Color3B RED{255, 0, 0}, GREEN{0, 255, 0}, WHITE{255, 255, 255};

RichLabelOptions text(std::string s) {
    RichLabelOptions o;
    o.str = std::move(s);
    return o;
}

struct Shown {
    std::string text;
    Color3B color;
    int line;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{" << s.text << " (" << int(s.color.r) << "," << int(s.color.g) << "," << int(s.color.b) << ") line "
              << s.line << "}";
}

std::vector<Shown> shown(const RichLabel& label) {
    std::vector<Shown> out;
    for (auto& p : label.getPieces()) out.push_back({p.text, p.color, p.line});
    return out;
}

std::string allText(const RichLabel& label) {
    std::string out;
    for (auto& p : label.getPieces()) out += p.text;
    return out;
}

// Every byte sequence a label shows is whole, well-formed UTF-8.
bool validUtf8(const std::string& s) { return RichLabel::sanitizeUtf8(s) == s; }

std::string repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST(RichLabel, IsTheWidgetKitsEntry) { static_assert(std::is_same_v<rdv::WidgetKit::RichLabel, RichLabel>); }

TEST(RichLabel, TwoBracketSegmentsMakeARedAbAndAGreenCdOnOneLine) {
    HeadlessApp app;
    auto label = RichLabel::create(text("[color=ff0000]ab[/color][color=00FF00]cd[/color]"));
    EXPECT_EQ(shown(*label), (std::vector<Shown>{{"ab", RED, 1}, {"cd", GREEN, 1}}));
    auto& labels = label->getLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->getString(), "ab");
    EXPECT_EQ(labels[0]->getTextColor(), engine::Color4B(RED, 255));
    EXPECT_EQ(labels[1]->getTextColor(), engine::Color4B(GREEN, 255));
    // Hanging right and down from the origin, cd right of ab.
    EXPECT_EQ(labels[0]->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(labels[0]->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(labels[1]->getPosition(), engine::Vec2(labels[0]->getContentSize().width, 0));
    EXPECT_EQ(labels[0]->getFontName(), "");  // the engine's default font
    EXPECT_EQ(labels[0]->getFontSize(), 14);
    EXPECT_EQ(label->getContentSize(), engine::Size(1, 1));
    // The segments keep the label's font and size and the tag's attributes.
    auto& segments = label->getSegments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].font, "Microsoft Yahei");
    EXPECT_EQ(segments[0].color, "ff0000");
    EXPECT_EQ(segments[1].attributes.front(), (std::pair<std::string, std::string>("color", "00FF00")));
}

TEST(RichLabel, OtherAttributesStayOnTheSegmentAndFontAndSizeAreTheLabels) {
    HeadlessApp app;
    RichLabelOptions o = text("[color=00ff00 size=40 font=Arial]x[/color]");
    o.fontSize = 20;
    auto label = RichLabel::create(o);
    ASSERT_EQ(label->getSegments().size(), 1u);
    auto& s = label->getSegments()[0];
    EXPECT_EQ(s.size, 20);
    EXPECT_EQ(s.font, "Microsoft Yahei");
    EXPECT_EQ(s.attributes.size(), 3u);
    EXPECT_EQ(label->getLabels()[0]->getFontSize(), 20);
}

TEST(RichLabel, ColoursOfSixDigitsKeepTheirLeadingZeros) {
    EXPECT_EQ(RichLabel::colorOf("001122"), Color3B(0, 17, 34));
    EXPECT_EQ(RichLabel::colorOf("FfA0b1"), Color3B(255, 160, 177));
    HeadlessApp app;
    auto label = RichLabel::create(text("[color=001122]x[/color]"));
    ASSERT_EQ(label->getPieces().size(), 1u);
    EXPECT_EQ(label->getPieces()[0].color, Color3B(0, 17, 34));
}

TEST(RichLabel, ThreeCharactersGiveWhiteAndOneGivesBlackAndBadDigitsCountZero) {
    LogCapture log;
    rdv::settings::DEBUG = 5;
    EXPECT_EQ(RichLabel::colorOf("f00"), WHITE);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"3"}));
    EXPECT_EQ(RichLabel::colorOf("f"), Color3B(0, 0, 0));
    log.lines.clear();
    EXPECT_EQ(RichLabel::colorOf("zz11g2"), Color3B(0, 17, 2));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Wrong color value.", "Wrong color value.", "Wrong color value."}));
    EXPECT_EQ(RichLabel::colorOf(""), WHITE);
    EXPECT_EQ(RichLabel::colorOf("ff00001"), WHITE);
}

TEST(RichLabel, ASegmentWithoutColourIsWhite) {
    HeadlessApp app;
    auto label = RichLabel::create(text("plain"));
    EXPECT_EQ(shown(*label), (std::vector<Shown>{{"plain", WHITE, 1}}));
}

TEST(RichLabel, UnitsPerLine) {
    EXPECT_EQ(RichLabel::unitsPerLine(280, 14), 70);
    EXPECT_EQ(RichLabel::unitsPerLine(600, 24), 85);
    EXPECT_EQ(RichLabel::unitsPerLine(280, 15), 56);  // ceil(17 / 4) = 5
}

TEST(RichLabel, ACharacterCostsFourTimesItsWidthOverTheSizeToFourPlaces) {
    HeadlessApp app;
    EXPECT_EQ(RichLabel::unitCost("a", 14), 2);  // 7 wide at 14
    EXPECT_EQ(RichLabel::unitCost("", 14), 0);
    // With the fonts: the width the engine's text measurer gives for the character alone.
    engine::Label::setTextMeasurer(std::make_shared<engine::TtfTextMeasurer>());
    engine::TextStyle style;
    style.fontSize = 14;
    double w = engine::Label::getTextMeasurer().measure("W", style).width;
    EXPECT_DOUBLE_EQ(RichLabel::unitCost("W", 14), std::round(4 * w / 14 * 10000) / 10000);
    engine::Label::setTextMeasurer(nullptr);
}

TEST(RichLabel, ALongSegmentFillsLinesOfSeventyUnitsAtSizeFourteen) {
    HeadlessApp app;
    // 40 characters of 2 units: 35 fit on the first line.
    auto label = RichLabel::create(text(repeat("a", 40)));
    EXPECT_EQ(shown(*label), (std::vector<Shown>{{repeat("a", 35), WHITE, 1}, {repeat("a", 5), WHITE, 2}}));
    auto& labels = label->getLabels();
    ASSERT_EQ(labels.size(), 2u);
    // The second line starts at x 0, the first label's height (18) and the row space (2) lower.
    EXPECT_EQ(labels[1]->getPosition(), engine::Vec2(0, -20));
    // The whole block: the widest line, and from the first line's top to the last one's bottom.
    EXPECT_FLOAT_EQ(label->getWidth(), 35 * 7);
    EXPECT_FLOAT_EQ(label->getHeight(), 18 + 2 + 18);
}

TEST(RichLabel, ASegmentThatDoesNotFitTheRestOfALineIsSplitAtACharacterBoundary) {
    HeadlessApp app;
    // 30 Latin characters use 60 of 70 units; five of the seven three-byte characters still fit.
    std::string han = repeat("\xE4\xB8\xAD", 7);  // 中 x 7
    auto label = RichLabel::create(text("[color=ff0000]" + repeat("a", 30) + "[/color][color=00ff00]" + han + "[/color]"));
    EXPECT_EQ(shown(*label), (std::vector<Shown>{{repeat("a", 30), RED, 1},
                                                 {repeat("\xE4\xB8\xAD", 5), GREEN, 1},
                                                 {repeat("\xE4\xB8\xAD", 2), GREEN, 2}}));
    for (auto& p : label->getPieces()) EXPECT_TRUE(validUtf8(p.text)) << p.text;
    auto& labels = label->getLabels();
    EXPECT_EQ(labels[1]->getPosition(), engine::Vec2(labels[0]->getContentSize().width, 0));
    EXPECT_EQ(labels[2]->getPosition(), engine::Vec2(0, -20));
}

TEST(RichLabel, ALineEndsAtASpaceSoThatAWordThatDoesNotFitStartsTheNextLine) {
    HeadlessApp app;
    // 35 characters of 2 units fill a line of 70.
    const std::string a30 = repeat("a", 30), b10 = repeat("b", 10);
    struct Case {
        const char* name;
        std::string text;
        std::vector<Shown> pieces;
    } cases[] = {
        {"the word after the space moves down whole", a30 + " " + b10,
         {{a30 + " ", WHITE, 1}, {b10, WHITE, 2}}},
        {"words of several lines", "one two three four five six seven eight nine ten",
         {{"one two three four five six seven ", WHITE, 1}, {"eight nine ten", WHITE, 2}}},
        {"a space that does not fit hangs at the line's end", repeat("a", 35) + " b",
         {{repeat("a", 35) + " ", WHITE, 1}, {"b", WHITE, 2}}},
        {"a word in two colours moves down as one",
         "[color=ff0000]" + a30 + " bb[/color][color=00ff00]" + repeat("c", 8) + "[/color]",
         {{a30 + " ", RED, 1}, {"bb", RED, 2}, {repeat("c", 8), GREEN, 2}}},
        {"a colour change is no place to break", "[color=ff0000]" + a30 + "[/color][color=00ff00]" + b10 + "[/color]",
         {{a30, RED, 1}, {"bbbbb", GREEN, 1}, {"bbbbb", GREEN, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(*RichLabel::create(text(c.text))), c.pieces);
    }
}

TEST(RichLabel, HindiBreaksAtItsSpacesAndChineseBetweenItsCharacters) {
    HeadlessApp app;
    // Each Devanagari code point is one character of 2 units here: "नमस्ते" is 6 of them.
    const std::string word = "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87";
    std::string hindi;
    for (int i = 0; i < 6; ++i) hindi += word + " ";
    auto label = RichLabel::create(text(hindi));
    ASSERT_EQ(label->getPieces().size(), 2u);
    EXPECT_EQ(label->getPieces()[0].text, word + " " + word + " " + word + " " + word + " " + word + " ");
    EXPECT_EQ(label->getPieces()[1].text, word + " ");

    // No spaces: 35 Chinese characters on the first line, the rest on the next.
    const std::string han = "\xE4\xB8\xAD";
    auto chinese = RichLabel::create(text(repeat(han, 40)));
    EXPECT_EQ(shown(*chinese), (std::vector<Shown>{{repeat(han, 35), WHITE, 1}, {repeat(han, 5), WHITE, 2}}));
}

TEST(RichLabel, AtSizeTwentyFourAndWidthSixHundredALineHoldsEightyFiveUnits) {
    HeadlessApp app;
    RichLabelOptions o = text(repeat("b", 43));  // 86 units
    o.fontSize = 24;
    o.rowWidth = 600;
    o.rowSpace = 10;
    auto label = RichLabel::create(o);
    EXPECT_EQ(shown(*label), (std::vector<Shown>{{repeat("b", 42), WHITE, 1}, {"b", WHITE, 2}}));
    EXPECT_EQ(label->getLabels()[1]->getPosition(), engine::Vec2(0, -(30 + 10)));
}

TEST(RichLabel, AWholeSegmentThatFitsTheRestOfTheLineStaysOnIt) {
    // The steps alone: a segment after others on the line goes whole, or splits at the units.
    RichLabel::Segment a, b, c;
    a.text = repeat("x", 30);
    b.text = repeat("y", 5);
    c.text = repeat("z", 4);
    HeadlessApp app;
    auto pieces = RichLabel::fillLines({a, b, c}, 280);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, a.text);
    EXPECT_EQ(pieces[1].text, b.text);  // 60 + 10 = 70: still fits
    EXPECT_EQ(pieces[1].line, 1);
    // Nothing of c fits the full line: it all goes to the next one.
    EXPECT_EQ(pieces[2].text, c.text);
    EXPECT_EQ(pieces[2].line, 2);
}

TEST(RichLabel, AJsonListOfSegments) {
    HeadlessApp app;
    auto label = RichLabel::create(text(R"([{"text":"ab","color":"ff0000"},{"text":"cd"},{"text":12}])"));
    EXPECT_EQ(shown(*label), (std::vector<Shown>{{"ab", RED, 1}, {"cd", WHITE, 1}, {"12", WHITE, 1}}));
    // A record shows nothing.
    EXPECT_TRUE(RichLabel::create(text(R"({"text":"ab"})"))->getPieces().empty());
    // Elements that are not segment records are left out.
    auto odd = RichLabel::create(text(R"([1, "x", null, {"color":"ff0000"}, {"text":{"a":1}}, {"text":"ok","color":7}])"));
    EXPECT_EQ(shown(*odd), (std::vector<Shown>{{"ok", WHITE, 1}}));
}

TEST(RichLabel, AJsonNumberOrTextAndBadJsonShowAsPlainText) {
    HeadlessApp app;
    EXPECT_EQ(shown(*RichLabel::create(text("12345"))), (std::vector<Shown>{{"12345", WHITE, 1}}));
    EXPECT_EQ(shown(*RichLabel::create(text("\"hi\""))), (std::vector<Shown>{{"\"hi\"", WHITE, 1}}));
    EXPECT_EQ(shown(*RichLabel::create(text("[{\"text\":"))), (std::vector<Shown>{{"[{\"text\":", WHITE, 1}}));
    EXPECT_EQ(shown(*RichLabel::create(text("true"))), (std::vector<Shown>{{"true", WHITE, 1}}));
}

TEST(RichLabel, JsonNestedTooDeeplyIsPlainText) {
    HeadlessApp app;
    std::string deep = repeat("[", 65) + repeat("]", 65);
    EXPECT_EQ(allText(*RichLabel::create(text(deep))), deep);
    // Brackets inside JSON texts do not count.
    std::string quoted = R"([{"text":")" + repeat("[", 100) + R"("}])";
    EXPECT_EQ(allText(*RichLabel::create(text(quoted))), repeat("[", 100));
    std::string within = repeat("[", 64) + repeat("]", 64);
    EXPECT_TRUE(RichLabel::create(text(within))->getPieces().empty());  // a list of lists: no segments
}

TEST(RichLabel, NoTextShowsTheNilNotice) {
    HeadlessApp app;
    auto label = RichLabel::create();
    EXPECT_EQ(allText(*label), "传入的字符串为nil");
    // An empty text shows nothing.
    EXPECT_TRUE(RichLabel::create(text(""))->getPieces().empty());
    EXPECT_EQ(RichLabel::create(text(""))->getWidth(), 0);
}

TEST(RichLabel, BrokenBracketMarkupShowsWhatIsNotASegmentAsWritten) {
    HeadlessApp app;
    // No closing tag.
    EXPECT_EQ(shown(*RichLabel::create(text("[color=ff0000]abc"))),
              (std::vector<Shown>{{"[color=ff0000]abc", WHITE, 1}}));
    // Text around and between segments.
    EXPECT_EQ(shown(*RichLabel::create(text("x[color=ff0000]a[/color]y[color=00ff00]b[/color]z"))),
              (std::vector<Shown>{{"x", WHITE, 1}, {"a", RED, 1}, {"y", WHITE, 1}, {"b", GREEN, 1}, {"z", WHITE, 1}}));
    // An opening tag without "=", a stray closing tag, brackets in a player's name.
    EXPECT_EQ(shown(*RichLabel::create(text("[color]a[/color]"))), (std::vector<Shown>{{"[color]a[/color]", WHITE, 1}}));
    EXPECT_EQ(shown(*RichLabel::create(text("[/color]Tom [VIP] [color=00ff00]b[/color]"))),
              (std::vector<Shown>{{"[/color]Tom [VIP] ", WHITE, 1}, {"b", GREEN, 1}}));
    // Unbalanced brackets.
    EXPECT_EQ(allText(*RichLabel::create(text("[color=ff0000 a[/color]"))), "[color=ff0000 a[/color]");
    EXPECT_EQ(allText(*RichLabel::create(text("[[[color=ff0000]a[/color]"))), "[[a");
    EXPECT_EQ(allText(*RichLabel::create(text("]]][color=ff0000"))), "]]][color=ff0000");
    EXPECT_EQ(allText(*RichLabel::create(text("[color="))), "[color=");
    EXPECT_EQ(allText(*RichLabel::create(text("[color=]x[/color]"))), "x");
    // A segment inside a segment: the outer one ends at the first closing tag of its name.
    EXPECT_EQ(shown(*RichLabel::create(text("[color=ff0000]a[color=00ff00]b[/color]c[/color]"))),
              (std::vector<Shown>{{"a[color=00ff00]b", RED, 1}, {"c[/color]", WHITE, 1}}));
    // A colour of the wrong length.
    EXPECT_EQ(shown(*RichLabel::create(text("[color=f0]x[/color]"))), (std::vector<Shown>{{"x", WHITE, 1}}));
}

TEST(RichLabel, InvalidUtf8IsShownAsReplacementCharacters) {
    HeadlessApp app;
    const std::string bad[] = {"ab\xE4\xB8", "\xFF\xFE", "\xC0\x80x", "\xED\xA0\x80", "\x80\x80\x80",
                               "[color=ff0000]\xE4[/color]", "\xF4\x90\x80\x80", "[{\"text\":\"\xE4\"}]"};
    for (auto& s : bad) {
        SCOPED_TRACE(s);
        auto label = RichLabel::create(text(s));
        EXPECT_FALSE(label->getPieces().empty());
        for (auto& p : label->getPieces()) EXPECT_TRUE(validUtf8(p.text));
        EXPECT_NE(allText(*label).find("\xEF\xBF\xBD"), std::string::npos);
    }
    EXPECT_EQ(RichLabel::sanitizeUtf8("ab\xE4\xB8"), "ab\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(RichLabel::sanitizeUtf8("\xE4\xB8\xAD\xF0\x9F\x98\x80"), "\xE4\xB8\xAD\xF0\x9F\x98\x80");
    // The split by first byte never runs past the end of a text.
    EXPECT_EQ(RichLabel::splitCharacters("a\xE4\xB8"), (std::vector<std::string>{"a", "\xE4\xB8"}));
}

TEST(RichLabel, HugeAndHostileTextsEndQuicklyWithoutACrash) {
    HeadlessApp app;
    const std::string hostile[] = {
        repeat("[color=ff0000]", 100000),
        repeat("[", 1000000),
        repeat("]", 1000000),
        repeat("[a=1]", 200000) + "[color",
        repeat("[x1=1][/x2]", 100000) + "[color",
        repeat("[color=ff0000]ab[/color]", 50000),
        "[" + repeat("[color=ff0000]", 50000) + repeat("]", 50000),
        repeat("[", 8000) + repeat("]", 8000),  // deep JSON, within the length cut
        repeat("[", 50000) + repeat("]", 50000),
        repeat("[{\"text\":\"a\",\"color\":\"ff0000\"},", 40000) + "{}]",
        repeat("\xE4", 300000),
    };
    for (auto& s : hostile) {
        auto start = std::chrono::steady_clock::now();
        auto label = RichLabel::create(text(s));
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 10) << s.substr(0, 40);
        EXPECT_LE(allText(*label).size(), 3 * RichLabel::MAX_TEXT_BYTES);
        for (auto& p : label->getPieces()) ASSERT_TRUE(validUtf8(p.text));
    }
}

TEST(RichLabel, ALongTextIsCutAtACharacterBoundary) {
    HeadlessApp app;
    auto label = RichLabel::create(text(repeat("\xE4\xB8\xAD", 10000)));
    std::string all = allText(*label);
    EXPECT_LE(all.size(), RichLabel::MAX_TEXT_BYTES);
    EXPECT_EQ(all.size() % 3, 0u);
    EXPECT_TRUE(validUtf8(all));
}

TEST(RichLabel, TheAutoFlagNarrowsTheRowOnAndroidOnly) {
    HeadlessApp app;
    EXPECT_EQ(RichLabel::create(text("x"), true)->getRowWidth(), 280);
    std::string saved = rdv::settings::PLATFORM;
    rdv::settings::PLATFORM = "android";
    EXPECT_EQ(RichLabel::create(text("x"), true)->getRowWidth(), 230);
    EXPECT_EQ(RichLabel::create(text("x"), false)->getRowWidth(), 280);
    rdv::settings::PLATFORM = saved;
}

TEST(RichLabel, DegenerateSizesAndWidthsDoNotBreakIt) {
    HeadlessApp app;
    for (float size : {0.f, -2.f, -100.f, NAN, INFINITY}) {
        RichLabelOptions o = text("abc");
        o.fontSize = size;
        auto label = RichLabel::create(o);
        EXPECT_GE(label->getLabels().size(), 1u);
    }
    for (float width : {0.f, -50.f, NAN, 1e30f}) {
        RichLabelOptions o = text("abc");
        o.rowWidth = width;
        RichLabel::create(o);
    }
}

TEST(RichLabel, TheClickListenerNameIsOnlyRecorded) {
    HeadlessApp app;
    auto label = RichLabel::create(text("x"));
    label->setClickEventListener("onLink");
    EXPECT_EQ(label->getClickEventListener(), "onLink");
}

TEST(RichLabel, ImageManageLaysABobbingPictureOverTheButtonAndClearsItsCaption) {
    HeadlessApp app;
    ASSERT_TRUE(app.director().getSpriteFrameCache().addSpriteFramesWithFile("pokers.plist"));
    auto scene = app.runScene();
    rdv::UIButtonOptions bo;
    bo.normal = "#back_bg.png";
    bo.text = "Caption";
    auto button = rdv::UIButton::create(bo);
    scene->addChild(button);
    auto image = RichLabel::imageManage(*button, {"#front_bg.png", 30}, 60);
    EXPECT_EQ(button->getLabel()->getString(), "");
    EXPECT_EQ(image->getParent(), button.get());
    EXPECT_EQ(image->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(image->getPosition(), engine::Vec2(0, -4));
    engine::Size box{image->getContentSize().width * image->getScaleX(), image->getContentSize().height * image->getScaleY()};
    EXPECT_NEAR(box.width, 60, 1e-3);
    EXPECT_NEAR(box.height, 30, 1e-3);
    // 2 up in 0.5 s, 2 down in the next 0.5 s, again and again (within the frame the action
    // takes to start).
    const double frameMove = 2 / 0.5 * HeadlessApp::FRAME + 1e-3;
    app.advance(0.5);
    EXPECT_NEAR(image->getPositionY(), -2, frameMove);
    app.advance(0.5);
    EXPECT_NEAR(image->getPositionY(), -4, frameMove);
    app.advance(0.25);
    EXPECT_NEAR(image->getPositionY(), -3, frameMove);
    app.advance(10);
    EXPECT_NEAR(image->getPositionY(), -3, frameMove);
    EXPECT_EQ(image->getNumberOfRunningActions(), 1u);

    // A plain engine button loses its title.
    auto plain = engine::Button::create("#back_bg.png");
    plain->setTitleText("T");
    RichLabel::imageManage(*plain, {"#front_bg.png", 30}, 60);
    EXPECT_EQ(plain->getTitleText(), "");
}
