// Every picture, frame and sound that the program's code names is one the build generates, or one
// the allow-list lets be a placeholder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GeneratedResources.h"
#include "SourceNames.h"

using toolstest::SourceNames;

namespace {

std::vector<std::string> names(const std::vector<SourceNames::Found>& found) {
    std::vector<std::string> out;
    for (const auto& f : found)
        if (SourceNames::isResourceName(f.name)) out.push_back(f.name);
    return out;
}

// The allow-list: one name or "*" pattern a line; "#" at the start of a line begins a comment
// unless a frame name follows ("#name.png").
std::vector<std::string> allowList() {
    std::ifstream in(std::string(REDOREV_RES_DIR) + "/placeholder-allow.txt");
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line.empty() || (line[0] == '#' && !SourceNames::isResourceName(line))) continue;
        out.push_back(line);
    }
    return out;
}

}  // namespace

TEST(SourceNames, ReadsNameLiteralsAndSkipsCommentsColoursAndExtensions) {
    const std::string source = R"SRC(
// A comment naming "#never.png" is no use of it.
/* nor "image/never.png" in a block
   comment */
auto a = Sprite::create("#back_bg.png");
auto b = "image/common/blank.png"; auto colour = "#6cec5e";
std::string ext = name + ".png";
const char* quoted = "say \"hi\".png";
char q = '"'; auto c = "sounds/common/lobby.ogg";
auto raw = R"(resource/anim/x.atlas)";
auto pattern = "speaker_invite_btn%d.png";
auto sheet = "pokers.plist";
)SRC";
    auto found = SourceNames::literals(source, "x.cpp");
    EXPECT_EQ(names(found), (std::vector<std::string>{"#back_bg.png", "image/common/blank.png", "sounds/common/lobby.ogg",
                                                      "resource/anim/x.atlas", "speaker_invite_btn%d.png", "pokers.plist"}));
    // Lines are the literal's own, for the failure message.
    for (const auto& f : found) {
        if (f.name == "#back_bg.png") {
            EXPECT_EQ(f.line, 5);
        }
    }

    EXPECT_TRUE(SourceNames::matchesFormat("speaker_invite_btn%d.png", "speaker_invite_btn12.png"));
    EXPECT_TRUE(SourceNames::matchesFormat("hddj-%d-%04d.png", "hddj-1-0007.png"));
    EXPECT_TRUE(SourceNames::matchesFormat("item_%s.png", "item_gold.png"));
    EXPECT_FALSE(SourceNames::matchesFormat("speaker_invite_btn%d.png", "speaker_invite_btn.png"));
    EXPECT_FALSE(SourceNames::matchesFormat("a.png", "aXpng"));
    EXPECT_TRUE(SourceNames::matchesGlob("image/avatars/*.png", "image/avatars/12.png"));
    EXPECT_FALSE(SourceNames::matchesGlob("image/avatars/*.png", "image/common/12.png"));
}

TEST(SourceNames, EveryNameTheCodeUsesIsGeneratedOrAllowedAsPlaceholder) {
    // The source manifests, not the merged one: this holds for the manifests as committed.
    auto manifest = toolstest::GeneratedResources::sourceManifest();
    auto allowed = allowList();
    auto listed = [&](const std::string& name) {
        // Frames are named with "#" by sprites and without it by the frame cache and animations.
        if (manifest.contains(name) || manifest.contains("#" + name)) return true;
        if (name.find('%') == std::string::npos) return false;
        for (const auto& e : manifest.entries())
            if (SourceNames::matchesFormat(name, e.name) || SourceNames::matchesFormat("#" + name, e.name)) return true;
        return false;
    };
    auto allowedAsPlaceholder = [&](const std::string& name) {
        for (const auto& pattern : allowed)
            if (SourceNames::matchesGlob(pattern, name)) return true;
        return false;
    };

    std::string unknown;
    for (const auto& f : SourceNames::scan(std::string(REDOREV_SOURCE_DIR) + "/src")) {
        if (!listed(f.name) && !allowedAsPlaceholder(f.name))
            unknown += "\n  src/" + f.file + ":" + std::to_string(f.line) + ": \"" + f.name + "\"";
    }
    EXPECT_TRUE(unknown.empty()) << "named in the code but in neither res/manifest/ nor res/placeholder-allow.txt:"
                                 << unknown;

    // An allowed name that the manifest now lists is generated; its entry here only misleads.
    for (const auto& pattern : allowed) {
        EXPECT_FALSE(pattern.find('*') == std::string::npos && listed(pattern))
            << pattern << " is in the manifest; take it off the placeholder allow-list";
    }
}
