// The loader of scene-editor JSON files: frames into the sprite-frame cache, the node kinds, the
// common properties, children placed from the parent's anchor point, and the console lines.
#include <gtest/gtest.h>

#include <fstream>

#include "app/pokerUI/Creator.h"
#include "core/GlobalSettings.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

using testsupport::HeadlessApp;
using testsupport::LogCapture;

namespace {

// The texture cache's logger keeps a pointer to this object, so a Fixture has to stay where it was
// built while its app lives. The members are built from top to bottom, which is why the
// constructor body can already use the app and the list.
struct Fixture {
    HeadlessApp app;
    LogCapture log;
    std::vector<std::string> missingPictures;
    Fixture() {
        // This setting is a global, so each fixture assigns it itself and doesn't depend on what
        // an earlier test left there. The tests below search the captured console lines.
        rdv::settings::DEBUG = 5;
        // Puts the app's home folder on the search path, so that parseJson finds a file by the
        // bare name that write returns.
        app.files().addSearchPath(app.home().path(), true);
        app.director().getTextureCache().setLogger([this](const std::string& l) { missingPictures.push_back(l); });
    }
    // Returns the name and not the full path, ready to be passed to parseJson. The stream is a
    // temporary: it's flushed and closed at the end of its statement, so the text is complete on
    // disk before the loader opens it. Binary mode keeps the bytes as given.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(app.home().file(name), std::ios::binary) << text;
        return name;
    }
    engine::SpriteFrameCache& frames() { return app.director().getSpriteFrameCache(); }
};

// Builds the JSON text of one node. Only kind gets its quotes here; object and children are pasted
// in as they are and must already be JSON. With "Node" and "{}" the result is
// {"object_type":"Node","object":{},"children":[]}, which can itself go into another node's
// children list.
std::string nodeDescription(const std::string& kind, const std::string& object, const std::string& children = "[]") {
    return R"({"object_type":")" + kind + R"(","object":)" + object + R"(,"children":)" + children + "}";
}

// Wraps a root node in the outer object of a scene file. The frame test looks for the version
// "1.2" written here among the console lines.
std::string file(const std::string& root, const std::string& frames = "[]") {
    return R"({"version":"1.2","spriteFrames":)" + frames + R"(,"root":)" + root + "}";
}

}  // namespace

// The child's own position counts from the parent's anchor point, while the loaded node's position
// counts from the parent's corner. So x is 10 + 0.5 * 100 = 60 and y is 0 + 0.5 * 40 = 20.
TEST(Creator, AChildIsPlacedFromItsParentsAnchorPoint) {
    Fixture f;
    std::string child = nodeDescription("Node", R"({"position":{"x":10,"y":0},"anchorPoint":{"x":0,"y":0}})");
    std::string parent = nodeDescription(
        "Node", R"({"contentSize":{"w":100,"h":40},"anchorPoint":{"x":0.5,"y":0.5},"position":{"x":0,"y":0}})",
        "[" + child + "]");
    auto root = rdv::creator::parseJson(f.write("scene.json", file(parent)));
    ASSERT_TRUE(root);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto& c = *root->getChildren()[0];
    EXPECT_FLOAT_EQ(c.getPositionX(), 60);
    EXPECT_FLOAT_EQ(c.getPositionY(), 20);
}

TEST(Creator, FramesGoIntoTheSpriteFrameCacheWithTheRectangleAsTheirSize) {
    Fixture f;
    // Three usable entries followed by three that must be passed over: an object without a name, a
    // number and a string. The first gives an originalSize that differs from its rectangle, the
    // second reaches past the sheet and the third names a sheet that doesn't exist.
    std::string frames = R"([
        {"name":"a.png","texturePath":"pokers.png","rect":{"x":2,"y":3,"w":50,"h":60},"rotated":false,
         "offset":{"x":1,"y":-1},"originalSize":{"w":80,"h":90}},
        {"name":"b.png","texturePath":"pokers.png","rect":{"x":500,"y":250,"w":50,"h":60},"rotated":true},
        {"name":"c.png","texturePath":"no_such_sheet.png","rect":{"x":0,"y":0,"w":5,"h":6}},
        {"texturePath":"pokers.png"}, 7, "x"])";
    std::string root = nodeDescription("Scene", R"({"node":{}})");
    auto node = rdv::creator::parseJson(f.write("frames.json", file(root, frames)));
    ASSERT_TRUE(node);
    auto a = f.frames().getSpriteFrameByName("a.png");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->texture);
    EXPECT_EQ(a->rect, engine::Rect(2, 3, 50, 60));
    // The entry says 80 x 90, but the frame takes the 50 x 60 of its rectangle.
    EXPECT_EQ(a->originalSize, engine::Size(50, 60));
    EXPECT_EQ(a->offset, engine::Vec2(1, -1));
    EXPECT_FALSE(a->rotated);
    // A rectangle past the sheet's edge is kept on it (rotated: 60 across, 50 down).
    auto b = f.frames().getSpriteFrameByName("b.png");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->rotated);
    // In a rotated frame the width runs down the sheet and the height across it. From 250 down
    // only 4 of the 50 are left, and from 500 across only 12 of the 60.
    EXPECT_EQ(b->rect, engine::Rect(500, 250, 4, 12));
    // A missing sheet still adds the frame, drawn as a placeholder.
    auto c = f.frames().getSpriteFrameByName("c.png");
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->texture);
    // Only the sheet of c.png is reported; a.png and b.png share one that loads.
    EXPECT_EQ(f.missingPictures.size(), 1u);
    EXPECT_TRUE(f.log.contains("1.2"));
    EXPECT_TRUE(f.log.contains("Added frame:a.png"));
    EXPECT_TRUE(f.log.contains("Added frame:b.png"));
    EXPECT_TRUE(f.log.contains("Added frame:c.png"));
    size_t added = 0;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test, and
    // its bool adds 0 or 1. A total of 3 shows that the unusable entries wrote no such line.
    for (auto& l : f.log.lines) added += l.rfind("Added frame:", 0) == 0;
    EXPECT_EQ(added, 3u);
}

TEST(Creator, AFileWithoutFramesAddsNone) {
    Fixture f;
    // Compared with the size before the call and not with zero, so the test holds whatever frames
    // the cache starts with.
    size_t before = f.frames().size();
    auto node = rdv::creator::parseJson(f.write("plain.json", R"({"root":{"object_type":"Node","object":{}}})"));
    ASSERT_TRUE(node);
    EXPECT_EQ(f.frames().size(), before);
}

TEST(Creator, AFileThatDoesNotReadAsJsonGivesNothing) {
    Fixture f;
    // A truncated object, a list, a bare number and an empty file. The list and the number are
    // valid JSON, yet they fail the same way because the top level has to be an object.
    for (auto [name, text] : {std::pair<const char*, const char*>{"bad.json", "{\"root\": "}, {"list.json", "[1,2]"},
                              {"number.json", "42"}, {"empty.json", ""}}) {
        // Emptied for each file, so that the line found below comes from this call.
        f.log.lines.clear();
        EXPECT_FALSE(rdv::creator::parseJson(f.write(name, text)));
        EXPECT_TRUE(f.log.contains(std::string("==Fail to parse json from file:") + name)) << name;
    }
    // This file was never written: one that can't be found ends in the same null result and the
    // same console line as one that can't be read as JSON.
    EXPECT_FALSE(rdv::creator::parseJson("missing.json"));
    EXPECT_TRUE(f.log.contains("==Fail to parse json from file:missing.json"));
}

TEST(Creator, AnUnsupportedKindIsLeftOutAndAsTheRootGivesNothing) {
    Fixture f;
    // The unsupported node stands first, so finding "kept" afterwards shows that the loader goes
    // on with the remaining siblings.
    std::string children = "[" + nodeDescription("Widget3D", "{}") + "," + nodeDescription("Node", R"({"name":"kept"})") +
                           "]";
    auto root = rdv::creator::parseJson(f.write("kinds.json", file(nodeDescription("Scene", "{}", children))));
    ASSERT_TRUE(root);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(root->getChildren()[0]->getName(), "kept");
    EXPECT_TRUE(f.log.contains("Unsupport node tpye:Widget3D"));

    f.log.lines.clear();
    // A child of an unknown kind costs only itself, but without a root there is no tree to return,
    // so the result is null.
    EXPECT_FALSE(rdv::creator::parseJson(f.write("badroot.json", file(nodeDescription("Particle", "{}")))));
    EXPECT_TRUE(f.log.contains("Unsupport node tpye:Particle"));
}

TEST(Creator, EachKindIsBuiltFromItsFields) {
    Fixture f;
    // The scene file below lists no frames of its own, so the ones its sprite and button name have
    // to be in the cache before it's parsed.
    ASSERT_TRUE(f.frames().addSpriteFramesWithFile("pokers.plist"));
    // For this kind the common properties sit in a nested "node" object beside the kind's own
    // fields, whereas a plain "Node" carries them directly in "object". The two blend numbers
    // together are what isAdditive reports below.
    std::string sprite = nodeDescription(
        "Sprite", R"({"spriteFrameName":"back_bg.png","srcBlend":770,"dstBlend":1,"node":{"name":"sprite","tag":7}})");
    std::string button = nodeDescription(
        "Button", R"({"spriteFrameName":"back_bg.png","pressedSpriteFrameName":"front_bg.png","node":{"name":"button"}})");
    std::string label = nodeDescription(
        "Label", R"({"labelText":"Hello","fontName":"Arial","fontSize":30,"horizontalAlignment":"Center",
                    "verticalAlignment":"Bottom","node":{"name":"label","color":{"r":255,"g":0,"b":0},
                    "contentSize":{"w":500,"h":500}}})");
    // The horizontal alignment is a word the loader doesn't know and the vertical one is left out.
    // The checks below expect RIGHT and TOP for these.
    std::string rightTop = nodeDescription("Label", R"({"labelText":"x","horizontalAlignment":"?","node":{"name":"rt"}})");
    std::string edit = nodeDescription("EditBox", R"({"node":{"name":"edit"}})");
    std::string children = "[" + sprite + "," + button + "," + label + "," + rightTop + "," + edit + "]";
    auto root = rdv::creator::parseJson(f.write("all.json", file(nodeDescription("Scene", R"({"node":{}})", children))));
    ASSERT_TRUE(root);
    ASSERT_EQ(root->getChildrenCount(), 5u);

    // The raw pointer is only borrowed: root owns the child through its children list and must
    // outlive s, and the same goes for b, l and rt.
    auto* s = dynamic_cast<engine::Sprite*>(root->getChildByName("sprite").get());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getImageName(), "#back_bg.png");
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_TRUE(s->isAdditive());
    EXPECT_EQ(s->getTag(), 7);

    auto* b = dynamic_cast<engine::Button*>(root->getChildByName("button").get());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getNormalFile(), "#back_bg.png");
    EXPECT_EQ(b->getPressedFile(), "#front_bg.png");

    auto* l = dynamic_cast<engine::Label*>(root->getChildByName("label").get());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getString(), "Hello");
    EXPECT_EQ(l->getFontName(), "Arial");
    EXPECT_EQ(l->getFontSize(), 30);
    EXPECT_EQ(l->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(l->getVerticalAlignment(), engine::TextVAlignment::BOTTOM);
    EXPECT_EQ(l->getTextColor(), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(l->getColor(), engine::Color3B(255, 255, 255));  // the colour is the text's, not the node's
    EXPECT_NE(l->getContentSize(), engine::Size(500, 500));     // nor the size
    auto* rt = dynamic_cast<engine::Label*>(root->getChildByName("rt").get());
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
    EXPECT_EQ(rt->getVerticalAlignment(), engine::TextVAlignment::TOP);

    auto edit_ = root->getChildByName("edit");
    ASSERT_TRUE(edit_);
    // typeid gives the dynamic type only for an expression of the polymorphic class itself, hence
    // the reference instead of the shared pointer. Comparing exact types shows that an "EditBox"
    // entry becomes a plain Node; a dynamic_cast to Node would accept a derived class as well.
    const engine::Node& editNode = *edit_;
    EXPECT_EQ(typeid(editNode), typeid(engine::Node));
}

TEST(Creator, CommonPropertiesAreApplied) {
    Fixture f;
    // A plain "Node" reads these fields straight from its object. Both rotation skews are 30, so
    // the node has one rotation to report, and "enabled" is what decides its visibility.
    std::string props = R"({"anchorPoint":{"x":0.25,"y":0.75},"cascadeOpacityEnabled":true,"enabled":false,
        "localZOrder":3,"opacity":128,"opacityModifyRGB":true,"color":{"r":1,"g":2,"b":3},"contentSize":{"w":30,"h":40},
        "globalZOrder":5,"tag":9,"position":{"x":4,"y":5},"rotationSkewX":30,"rotationSkewY":30,"scaleX":2,"scaleY":3,
        "skewX":10,"skewY":20,"name":"n"})";
    auto root = rdv::creator::parseJson(f.write("props.json", file(nodeDescription("Node", props))));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getAnchorPoint(), engine::Vec2(0.25f, 0.75f));
    EXPECT_TRUE(root->isCascadeOpacityEnabled());
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->getLocalZOrder(), 3);
    EXPECT_EQ(root->getOpacity(), 128);
    EXPECT_EQ(root->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(root->getContentSize(), engine::Size(30, 40));
    EXPECT_EQ(root->getTag(), 9);
    EXPECT_EQ(root->getPosition(), engine::Vec2(4, 5));
    EXPECT_FLOAT_EQ(root->getRotation(), 30);
    EXPECT_FLOAT_EQ(root->getScaleX(), 2);
    EXPECT_FLOAT_EQ(root->getScaleY(), 3);
    EXPECT_FLOAT_EQ(root->getSkewX(), 10);
    EXPECT_FLOAT_EQ(root->getSkewY(), 20);
    EXPECT_EQ(root->getName(), "n");

    // Enabled, or not saying, shows the node; wrong types are passed over.
    auto shown = rdv::creator::parseJson(f.write("shown.json", file(nodeDescription("Node", R"({"enabled":true})"))));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    // Text that isn't a number leaves the opacity at 255, but the text "7" is read as a height of
    // 7, and the width of -5 is raised to 0. The tag 1e30 is far beyond an int; for it the test
    // asks only that the node still loads.
    auto odd = rdv::creator::parseJson(f.write(
        "odd.json", file(nodeDescription("Node", R"({"anchorPoint":7,"opacity":"x","tag":1e30,"position":{"x":"a"},
                                                    "name":5,"color":[1,2,3],"contentSize":{"w":-5,"h":"7"}})"))));
    ASSERT_TRUE(odd);
    EXPECT_TRUE(odd->isVisible());
    EXPECT_EQ(odd->getOpacity(), 255);
    EXPECT_EQ(odd->getContentSize(), engine::Size(0, 7));
}

TEST(Creator, DeepOrOddTreesEndWithoutACrash) {
    Fixture f;
    std::string deep = nodeDescription("Node", "{}");
    // 150 nodes are 450 levels of JSON: within what the JSON decoder takes, beyond the tree's limit.
    for (int i = 0; i < 150; ++i) deep = nodeDescription("Node", "{}", "[" + deep + "]");
    auto root = rdv::creator::parseJson(f.write("deep.json", file(deep)));
    ASSERT_TRUE(root);
    int depth = 0;
    // Counts the steps from the root down the first children, with the root itself as 0. The chain
    // would give 150 if nothing were cut, so a result of MAX_DEPTH means that the lower nodes were
    // dropped while the upper ones were kept.
    for (auto n = root; !n->getChildren().empty(); n = n->getChildren()[0]) ++depth;
    EXPECT_EQ(depth, rdv::creator::MAX_DEPTH);
    // Deeper still, the JSON decoder refuses the file.
    for (int i = 0; i < 350; ++i) deep = nodeDescription("Node", "{}", "[" + deep + "]");
    EXPECT_FALSE(rdv::creator::parseJson(f.write("deeper.json", file(deep))));

    // Valid JSON with values of the wrong kind in the places of the root, the object, the children
    // and the frames. The results are ignored on purpose, since the test asks only that each call
    // returns.
    for (const char* text : {R"({"root":7})", R"({"root":{"object_type":"Node","object":7,"children":{}}})",
                             R"({"spriteFrames":{"a":1},"root":{"object_type":"Node"}})", R"({"root":[]})"}) {
        rdv::creator::parseJson(f.write("odd.json", text));
    }
    SUCCEED();
}
