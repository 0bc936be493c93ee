// Every registered popup opens headless at the three screen shapes with its parts on the screen,
// runs its show animation, closes on the back key, leaves no listener on the event bus and throws
// nothing; shown again after it was closed it arms what its first show armed; and every Panel
// subclass of the app is registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/popup/PopupRegistry.h"
#include "app/support/HeldHttpClient.h"
#include "app/support/PopupLayout.h"
#include "app/support/UiKitFixture.h"
#include "core/Poker.h"
#include "core/utils/PushCenter.h"

using namespace rdv;
using uitest::UiKitFixture;

namespace {

constexpr double SHOWN = 0.29 + 2 * testsupport::HeadlessApp::FRAME;
// The longest exit of a popup: the hand rankings slide out in 0.3 s.
constexpr double GONE = 0.3 + 2 * testsupport::HeadlessApp::FRAME;

struct Shape {
    const char* name;
    float width, height;
    float designWidth;  // 4:3 shows the whole 1280 wide design between bands
};
constexpr Shape SHAPES[] = {{"16:9", 1280, 720, 1280}, {"4:3", 960, 720, 1280}, {"21:9", 1680, 720, 1680}};

// The UI kit at one screen shape, with a backend whose replies wait until the test settles them.
struct Screen {
    UiKitFixture f;
    uitest::HeldHttpClient transport{f.app.director()};

    explicit Screen(const Shape& shape) : f(shape.width, shape.height) {
        f.runScene("HallScene");
        poker().HttpService = std::make_unique<HttpService>(transport);
    }
    ~Screen() { poker().HttpService.reset(); }
    // Every request under way gets a refusal, which no popup shows as anything but a tip.
    void settle() { transport.answerAll(R"({"ret":-1})"); }
};

// What a shown popup has running: its bus events, timers, backend requests and actions.
struct Armed {
    size_t events, timers, requests, actions;
    bool operator==(const Armed&) const = default;
};

size_t runningActions(const engine::Node& node) {
    size_t n = node.getNumberOfRunningActions();
    for (const auto& child : node.getChildren()) n += runningActions(*child);
    return n;
}

Armed armed(Panel& popup, size_t eventsBefore) {
    return {PushCenter::eventCount() - eventsBefore, popup.schedulerPool().size(),
            poker().HttpService->getPendingCount(&popup), runningActions(popup)};
}

std::ostream& operator<<(std::ostream& out, const Armed& a) {
    return out << a.events << " bus events, " << a.timers << " timers, " << a.requests << " requests, " << a.actions
               << " actions";
}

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

TEST(EveryPopup, OpensAtEveryShapeOnTheScreenAndClosesOnTheBackKeyCleanly) {
    ASSERT_FALSE(popupRegistry().empty());
    for (const auto& reg : popupRegistry()) {
        for (const Shape& shape : SHAPES) {
            SCOPED_TRACE(reg.name + " at " + shape.name);
            Screen s(shape);
            auto& f = s.f;
            ASSERT_FLOAT_EQ(f.app.director().getWinSize().width, shape.designWidth);
            PanelPtr popup;
            EXPECT_NO_THROW({
                popup = reg.make();
                popup->show();
                f.app.advance(SHOWN);
            });
            ASSERT_TRUE(popup);
            EXPECT_TRUE(f.popups->isTopLevelPopUp(popup));
            EXPECT_FLOAT_EQ(popup->getScale(), 1) << "the show animation ran to its end";
            EXPECT_EQ(uitest::popupLayoutFaults(*popup), std::vector<std::string>{});

            EXPECT_NO_THROW({
                s.settle();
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

TEST(EveryPopup, ShownAgainAfterItWasClosedItArmsWhatItsFirstShowArmed) {
    // The screens keep popups as members and show them again: what a popup starts in its
    // constructor rather than on show is gone after the first close.
    for (const auto& reg : popupRegistry()) {
        SCOPED_TRACE(reg.name);
        Screen s(SHAPES[0]);
        const size_t eventsBefore = PushCenter::eventCount();
        PanelPtr popup = reg.make();
        popup->show();
        const Armed first = armed(*popup, eventsBefore);
        s.f.app.advance(SHOWN);
        s.settle();
        s.f.popups->removePopup(popup);
        s.f.app.advance(GONE);
        ASSERT_FALSE(popup->getParent());

        popup->show();
        EXPECT_EQ(armed(*popup, eventsBefore), first);
        s.f.app.advance(SHOWN);
        EXPECT_EQ(uitest::popupLayoutFaults(*popup), std::vector<std::string>{});
        s.settle();
        EXPECT_EQ(s.f.errors, std::vector<std::string>{});
    }
}

TEST(EveryPopup, EveryPanelSubclassIsRegistered) {
    auto bases = classBases();
    ASSERT_EQ(bases["CommonPopup"], "Panel") << "the header scan finds the popups";
    // Two classes of one name are told apart by their namespace ("gold::UserInfoPopup"); the header
    // scan knows the class name alone.
    std::set<std::string> registered;
    for (const auto& reg : popupRegistry()) registered.insert(reg.name.substr(reg.name.rfind(':') + 1));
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
