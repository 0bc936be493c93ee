/*
 * Checks that manifest JSON becomes a lookup from resource name to kind, size and drawing data,
 * that refused text leaves the manifest as it was, and that placeholder sprites take their size
 * from it. The parsing tests hand text straight to addJson, while the folder and first-use tests
 * write real files into a TempDir. The placeholder tests install a size lookup on Sprite, which
 * outlives the manifest it came from, and clear it again at their end so that later tests start
 * without one. The last test builds a small folder tree and checks which resource folders are
 * found, and in what order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ResourceManifest.h"
#include "engine/ResourceRoots.h"
#include "engine/Sprite.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"

using engine::ResourceManifest;
using engine::Size;

namespace {

// Holds an entry in each section the tests look into. The "about" text has to be accepted,
// although a section name such as "picture" is refused as unknown. The sizes of the two frames
// differ, so a lookup that mixes the frames up gives a wrong answer instead of passing by chance.
const char* kSmall = R"({
  "about": ["two pictures, a sheet, a skeleton, a particle system and a sound"],
  "pictures": [
    {"path": "image/common/blank.png", "size": [16, 16], "sizeBy": "choice", "draw": "transparent"},
    {"path": "resource/popup/dialog/bg.png", "size": [672, 434], "sizeBy": "layout", "draw": "panel"}
  ],
  "sheets": [
    {"plist": "pokers.plist", "texture": "pokers.png", "frames": [
      {"name": "back_bg.png", "size": [91, 124], "sizeBy": "layout", "draw": "card", "part": "back"},
      {"name": "red_14.png", "size": [28, 30], "sizeBy": "choice", "draw": "glyph", "text": "A"}
    ]}
  ],
  "skeletons": [
    {"name": "hall_girl", "skeleton": "resource/anim/hall_girl_ske.json", "atlas": "resource/anim/hall_girl_tex.json",
     "texture": "resource/anim/hall_girl_tex.png", "animation": "hall_girl", "size": [320, 480], "sizeBy": "choice",
     "draw": "avatar"}
  ],
  "particles": [
    {"plist": "resource/fx/stars.plist", "texture": "resource/fx/star.png", "size": [32, 32], "sizeBy": "choice",
     "draw": "light", "emitter": {"maxParticles": 20, "particleLifespan": 1.5}}
  ],
  "sounds": [
    {"path": "sounds/effects/clickButton.ogg", "notes": [[1400, 0.05]]}
  ]
})";

// The stream is a temporary, so it is flushed and closed at the end of the statement and the text
// is in the file before the next line of a test runs.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Resolves links in the part of the path that exists, because a temporary folder reached through a
// link would otherwise compare unequal to the same folder spelled out. The closing slash matches
// the form in which ResourceRoots::find returns its folders.
std::string folder(const std::string& path) { return std::filesystem::weakly_canonical(path).string() + "/"; }

}  // namespace

TEST(ResourceManifest, FindsPicturesByPathAndFramesByHashName) {
    ResourceManifest m;
    ASSERT_TRUE(m.addJson(kSmall).ok);

    EXPECT_EQ(m.sizeOf("resource/popup/dialog/bg.png"), Size(672, 434));
    EXPECT_EQ(m.sizeOf("#back_bg.png"), Size(91, 124));
    // A frame is a frame only with its "#": the bare name is no file of its own.
    EXPECT_FALSE(m.contains("back_bg.png"));
    // An unknown name gives a default-made Size and no error, so a caller who must tell "not
    // listed" from "empty" has to ask contains or find.
    EXPECT_EQ(m.sizeOf("image/common/missing.png"), Size());

    const auto* frame = m.find("#red_14.png");
    // Has to be an ASSERT: the lines below dereference the pointer, and a mere EXPECT would carry
    // on with null.
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->kind, ResourceManifest::Kind::Frame);
    // A frame is owned by the plist of its sheet, not by the texture it is cut from.
    EXPECT_EQ(frame->owner, "pokers.plist");
    EXPECT_EQ(frame->data["text"], "A");

    EXPECT_EQ(m.find("pokers.plist")->kind, ResourceManifest::Kind::SheetList);
    EXPECT_EQ(m.find("pokers.png")->kind, ResourceManifest::Kind::SheetTexture);
    EXPECT_EQ(m.find("resource/anim/hall_girl_tex.json")->kind, ResourceManifest::Kind::AtlasFile);
    // The one size of a skeleton entry is filed under its texture: hall_girl_tex.png answers 320
    // by 480. Particle entries work the same way, with 32 by 32 under star.png.
    EXPECT_EQ(m.sizeOf("resource/anim/hall_girl_tex.png"), Size(320, 480));
    EXPECT_EQ(m.find("sounds/effects/clickButton.ogg")->kind, ResourceManifest::Kind::Sound);

    ASSERT_EQ(m.sheets().size(), 1u);
    // The sheet lists its frames as they were written, in that order and without the "#" that
    // sizeOf and find need.
    EXPECT_EQ(m.sheets()[0].frames, (std::vector<std::string>{"back_bg.png", "red_14.png"}));
    ASSERT_EQ(m.skeletons().size(), 1u);
    EXPECT_EQ(m.skeletons()[0].animation, "hall_girl");
    EXPECT_EQ(m.find("resource/fx/stars.plist")->kind, ResourceManifest::Kind::ParticleFile);
    EXPECT_EQ(m.sizeOf("resource/fx/star.png"), Size(32, 32));
    ASSERT_EQ(m.particles().size(), 1u);
    EXPECT_EQ(m.particles()[0].emitter["maxParticles"], 20);
}

TEST(ResourceManifest, RefusesMalformedEntriesAndKeepsNothingOfThem) {
    struct Case {
        const char* what;
        const char* json;
        // Only a fragment of the expected error, so the wording around it can change without
        // touching the table.
        const char* reasonPart;
    };
    // In the last case the first a.png is well formed by itself and only the second one clashes
    // with it. As the manifest must still end up empty, a text is refused as a whole and not just
    // from its bad entry onwards.
    const Case cases[] = {
        {"not JSON", "{", "not JSON"},
        {"unknown section", R"({"picture": []})", "unknown section"},
        {"size missing", R"({"pictures": [{"path": "a.png", "sizeBy": "choice", "draw": "fill"}]})", "size"},
        {"size not whole", R"({"pictures": [{"path": "a.png", "size": [1.5, 2], "sizeBy": "choice", "draw": "fill"}]})",
         "size"},
        {"size origin missing", R"({"pictures": [{"path": "a.png", "size": [1, 2], "draw": "fill"}]})", "sizeBy"},
        {"not a picture path", R"({"pictures": [{"path": "a.txt", "size": [1, 2], "sizeBy": "choice", "draw": "fill"}]})",
         ".png"},
        {"frame written with #",
         R"({"sheets": [{"plist": "s.plist", "texture": "s.png", "frames": [{"name": "#f.png", "size": [1, 1], "sizeBy": "choice", "draw": "fill"}]}]})",
         "without"},
        {"sheet without frames", R"({"sheets": [{"plist": "s.plist", "texture": "s.png", "frames": []}]})", "frames"},
        {"sound without notes", R"({"sounds": [{"path": "a.ogg"}]})", "notes"},
        // The engine's loader reads no definition without these two numbers.
        {"particles without a lifespan",
         R"({"particles": [{"plist": "p.plist", "texture": "p.png", "size": [8, 8], "sizeBy": "choice", "draw": "disc", "emitter": {"maxParticles": 5}}]})",
         "particleLifespan"},
        {"particle number written as text",
         R"({"particles": [{"plist": "p.plist", "texture": "p.png", "size": [8, 8], "sizeBy": "choice", "draw": "disc", "emitter": {"maxParticles": 5, "particleLifespan": "1"}}]})",
         "not a number"},
        {"picture listed twice",
         R"({"pictures": [{"path": "a.png", "size": [1, 1], "sizeBy": "choice", "draw": "fill"},
                          {"path": "a.png", "size": [2, 2], "sizeBy": "choice", "draw": "fill"}]})",
         "twice"},
    };
    for (const Case& c : cases) {
        // A new manifest for each case, so that the check for no entries speaks of this case
        // alone.
        ResourceManifest m;
        auto status = m.addJson(c.json, "case.json");
        EXPECT_FALSE(status.ok) << c.what;
        EXPECT_NE(status.error.find(c.reasonPart), std::string::npos) << c.what << ": " << status.error;
        EXPECT_TRUE(m.entries().empty()) << c.what;
    }
}

// The second text starts with new.png, which is good, and clashes only at blank.png. An addJson
// that stored entries while reading would leave new.png behind, so the test asks for it by name
// and also compares the entry count. The size of blank.png stays 16 by 16 and does not become 8 by
// 8.
TEST(ResourceManifest, NameListedInTwoFilesIsRefusedAndTheFirstFileStays) {
    ResourceManifest m;
    ASSERT_TRUE(m.addJson(kSmall, "first.json").ok);
    size_t before = m.entries().size();
    auto status = m.addJson(R"({"pictures": [
        {"path": "new.png", "size": [4, 4], "sizeBy": "choice", "draw": "fill"},
        {"path": "image/common/blank.png", "size": [8, 8], "sizeBy": "choice", "draw": "fill"}]})",
                            "second.json");
    EXPECT_FALSE(status.ok);
    // The second argument of addJson is the name that appears in the error; with several manifests
    // it tells which one was refused.
    EXPECT_NE(status.error.find("second.json"), std::string::npos);
    EXPECT_EQ(m.entries().size(), before);
    EXPECT_FALSE(m.contains("new.png"));
    EXPECT_EQ(m.sizeOf("image/common/blank.png"), Size(16, 16));
}

// The file b.json is written first, so the order a, b cannot come from the order of creation. The
// text in notes.txt is no JSON and would make the whole call fail if it were read, so success
// shows that it was passed over.
TEST(ResourceManifest, ReadsAFolderInNameOrder) {
    testsupport::TempDir dir;
    writeFile(dir.file("b.json"), R"({"pictures": [{"path": "b.png", "size": [2, 2], "sizeBy": "choice", "draw": "fill"}]})");
    writeFile(dir.file("a.json"), R"({"pictures": [{"path": "a.png", "size": [1, 1], "sizeBy": "choice", "draw": "fill"}]})");
    writeFile(dir.file("notes.txt"), "not a manifest");
    ResourceManifest m;
    auto status = m.addDirectory(dir.path());
    ASSERT_TRUE(status.ok) << status.error;
    ASSERT_EQ(m.entries().size(), 2u);
    EXPECT_EQ(m.entries()[0].name, "a.png");
    EXPECT_EQ(m.entries()[1].name, "b.png");

    // A folder without a manifest counts as a failure, not as an empty success.
    testsupport::TempDir empty;
    EXPECT_FALSE(ResourceManifest().addDirectory(empty.path()).ok);
}

TEST(ResourceManifest, PlaceholdersTakeTheListedSizeAfterTheManifestIsGone) {
    testsupport::HeadlessApp app;
    {
        ResourceManifest m;
        ASSERT_TRUE(m.addJson(R"({
          "pictures": [{"path": "image/never/drawn.png", "size": [672, 434], "sizeBy": "layout", "draw": "panel"}],
          "sheets": [{"plist": "never.plist", "texture": "never.png",
                      "frames": [{"name": "never_frame.png", "size": [91, 124], "sizeBy": "layout", "draw": "card"}]}]
        })").ok);
        // The manifest dies at the end of this block, before a sprite asks for a size. The
        // installed lookup must therefore own what it needs; one that only pointed at m would read
        // a destroyed object below.
        m.installAsExpectedSizeLookup();
    }
    auto picture = engine::Sprite::create("image/never/drawn.png");
    EXPECT_TRUE(picture->isPlaceholder());
    EXPECT_EQ(picture->getContentSize(), Size(672, 434));
    auto frame = engine::Sprite::create("#never_frame.png");
    EXPECT_TRUE(frame->isPlaceholder());
    EXPECT_EQ(frame->getContentSize(), Size(91, 124));
    EXPECT_EQ(engine::Sprite::create("image/unlisted.png")->getContentSize(), Size());
    // Takes the lookup away again, as it would otherwise still answer in tests that run after this
    // one.
    engine::Sprite::setExpectedSizeLookup(nullptr);
}

// The program names its manifests before any is read: the sizes come from the first one that is
// there and whole when a placeholder first asks, and a run with none gets empty sizes.
TEST(ResourceManifest, PlaceholderSizesFromTheFirstGoodManifestReadOnFirstUse) {
    testsupport::HeadlessApp app;
    testsupport::TempDir dir;
    // The first name is never written and broken.json breaks off before its closing brackets, so
    // good.json is the first that can be used. It disagrees with later.json about gone.png, 672 by
    // 434 against 5 by 5, so the size shows which of them was read.
    const std::vector<std::string> files = {dir.file("missing.json"), dir.file("broken.json"), dir.file("good.json"),
                                            dir.file("later.json")};
    ResourceManifest::installExpectedSizeLookupFrom(files);
    // Written after the lookup is installed, as nothing reads them until a picture is missing.
    writeFile(dir.file("broken.json"), R"({"pictures": [{"path": "a.png", "size": [1, 1]})");
    writeFile(dir.file("good.json"), R"({"pictures": [{"path": "image/gone.png", "size": [672, 434], "sizeBy": "layout", "draw": "panel"}]})");
    writeFile(dir.file("later.json"), R"({"pictures": [{"path": "image/gone.png", "size": [5, 5], "sizeBy": "layout", "draw": "panel"}]})");
    auto picture = engine::Sprite::create("image/gone.png");
    EXPECT_TRUE(picture->isPlaceholder());
    EXPECT_EQ(picture->getContentSize(), Size(672, 434));
    EXPECT_EQ(engine::Sprite::create("image/unlisted.png")->getContentSize(), Size());

    // A new list replaces the earlier lookup together with the sizes it had read: gone.png had 672
    // by 434 a moment ago and now gets an empty size, as neither named file is usable.
    ResourceManifest::installExpectedSizeLookupFrom({dir.file("missing.json"), dir.file("broken.json")});
    EXPECT_EQ(engine::Sprite::create("image/gone.png")->getContentSize(), Size());
    engine::Sprite::setExpectedSizeLookup(nullptr);
}

// Only folders are created here, no executables: find works from the path it is given and does not
// need a program to be there.
TEST(ResourceRoots, BuildFolderFirstThenInstalledShareThenSourceTree) {
    testsupport::TempDir root;
    std::filesystem::create_directories(root.file("build/res"));
    std::filesystem::create_directories(root.file("prefix/bin"));
    std::filesystem::create_directories(root.file("prefix/share/redorev/res"));
    std::filesystem::create_directories(root.file("src/res"));

    // Both candidates exist, so this checks the order: the res folder beside the executable comes
    // before the source tree.
    auto fromBuild = engine::ResourceRoots::find(root.file("build/redorev"), root.file("src/res"));
    EXPECT_EQ(fromBuild, (std::vector<std::string>{folder(root.file("build/res")), folder(root.file("src/res"))}));

    // For a program in prefix/bin the folder is reached through bin's parent, as
    // prefix/share/redorev/res. Without a second argument no source tree is added, although
    // src/res exists in the same root.
    auto installed = engine::ResourceRoots::find(root.file("prefix/bin/redorev"));
    EXPECT_EQ(installed, (std::vector<std::string>{folder(root.file("prefix/share/redorev/res"))}));

    // Folders that do not exist are left out rather than searched for nothing.
    EXPECT_TRUE(engine::ResourceRoots::find(root.file("nowhere/redorev"), root.file("nowhere/res")).empty());
    EXPECT_FALSE(engine::ResourceRoots::executablePath().empty());
}
