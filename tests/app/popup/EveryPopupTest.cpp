// Every registered popup opens headless at the three screen shapes, runs its show animation, closes
// on the back key, leaves no listener on the event bus and throws nothing; and every Panel subclass
// of the app is registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/popup/PopupRegistry.h"
#include "app/support/UiKitFixture.h"
#include "core/utils/PushCenter.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {

constexpr double SHOWN = 0.29 + 2 * testsupport::HeadlessApp::FRAME;
constexpr double GONE = 0.15 + 2 * testsupport::HeadlessApp::FRAME;

struct Shape {
    const char* name;
    float width, height;
};
constexpr Shape SHAPES[] = {{"16:9", 1280, 720}, {"4:3", 960, 720}, {"21:9", 1680, 720}};

// Each class of the app and the class it derives from, read from the headers.
std::map<std::string, std::string> classBases() {
    std::map<std::string, std::string> bases;
    const std::regex decl(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:::)?(?:\w+::)*(\w+))");
    for (auto& entry : std::filesystem::recursive_directory_iterator(std::string(REDOREV_SOURCE_DIR) + "/src/app")) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), decl), end; it != end; ++it) bases[(*it)[1]] = (*it)[2];
    }
    return bases;
}

}  // namespace

TEST(EveryPopup, OpensAtEveryShapeAndClosesOnTheBackKeyCleanly) {
    ASSERT_FALSE(popupRegistry().empty());
    for (const auto& reg : popupRegistry()) {
        for (const Shape& shape : SHAPES) {
            SCOPED_TRACE(reg.name + " at " + shape.name);
            UiKitFixture f(shape.width, shape.height);
            f.runScene("HallScene");
            ASSERT_FLOAT_EQ(f.app.director().getWinSize().width, shape.width);
            PanelPtr popup;
            EXPECT_NO_THROW({
                popup = reg.make();
                popup->show();
                f.app.advance(SHOWN);
            });
            ASSERT_TRUE(popup);
            EXPECT_TRUE(f.popups->isTopLevelPopUp(popup));
            EXPECT_FLOAT_EQ(popup->getScale(), 1) << "the show animation ran to its end";

            EXPECT_NO_THROW({
                f.app.pressBack();
                f.app.advance(GONE);
            });
            EXPECT_FALSE(popup->getParent()) << "closed by the back key";
            EXPECT_TRUE(f.popups->getPopups().empty());
            EXPECT_TRUE(popup->isClear);
            EXPECT_EQ(PushCenter::eventCount(), 0u) << "a listener was left on the event bus";
            EXPECT_EQ(f.errors, std::vector<std::string>{});
        }
    }
}

TEST(EveryPopup, EveryPanelSubclassIsRegistered) {
    auto bases = classBases();
    ASSERT_EQ(bases["CommonPopup"], "Panel") << "the header scan finds the popups";
    std::set<std::string> registered;
    for (const auto& reg : popupRegistry()) registered.insert(reg.name);
    // Panels that never go on the popup stack: the loudspeaker ticker lives on the scene itself.
    const std::set<std::string> offTheStack = {"SpeakerLayer"};
    for (const auto& [name, base] : bases) {
        if (offTheStack.count(name)) continue;
        // A popup derives from Panel directly or through another popup.
        std::string b = base;
        for (int depth = 0; depth < 8 && b != "Panel" && bases.count(b); ++depth) b = bases[b];
        if (b != "Panel") continue;
        EXPECT_TRUE(registered.count(name)) << name << " is a popup missing from popupRegistry()";
    }
    for (const auto& name : registered) EXPECT_TRUE(bases.count(name)) << name << " is registered but not found";
}
