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

// Each class of the app and the class it derives from, read from the headers, both by the name
// that tells namesakes apart: the namespace below rdv first ("gold::UserInfoPopup"), none for a
// class of rdv itself. A base written without a namespace is the class's namesake of its own
// namespace when there is one, else the one of rdv.
std::map<std::string, std::string> classBases() {
    struct Decl {
        std::string name, nameSpace, base;
    };
    std::vector<Decl> decls;
    const std::regex opening(R"(\bnamespace\s+([\w:]+)\s*\{)");
    const std::regex decl(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:::)?((?:\w+::)*\w+))");
    for (auto& entry : std::filesystem::recursive_directory_iterator(std::string(REDOREV_SOURCE_DIR) + "/src/app")) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), decl), end; it != end; ++it) {
            // The namespace opened last before the class (forward declarations of other
            // namespaces come first and close again).
            std::string ns;
            const std::string before = s.substr(0, static_cast<size_t>(it->position()));
            for (std::sregex_iterator n(before.begin(), before.end(), opening); n != end; ++n) ns = (*n)[1];
            if (ns.rfind("rdv", 0) == 0) ns = ns.size() > 5 ? ns.substr(5) : "";
            std::string base = (*it)[2];
            if (base.rfind("rdv::", 0) == 0) base = base.substr(5);
            decls.push_back({ns.empty() ? std::string((*it)[1]) : ns + "::" + std::string((*it)[1]), ns, base});
        }
    }
    std::set<std::string> names;
    for (const auto& d : decls) names.insert(d.name);
    std::map<std::string, std::string> bases;
    for (const auto& d : decls) {
        const std::string local = d.nameSpace.empty() ? d.base : d.nameSpace + "::" + d.base;
        bases[d.name] = d.base.find("::") == std::string::npos && local != d.name && names.count(local) ? local : d.base;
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
    // Two classes of one name are told apart by their namespace ("gold::UserInfoPopup"), in the
    // registry as in the header scan.
    ASSERT_EQ(bases["gold::UserInfoPopup"], "Panel") << "the scan tells namesakes apart";
    ASSERT_EQ(bases["gold::CoinRecordListPopup"], "CoinRecordListPopup") << "a base of rdv written with rdv::";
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
