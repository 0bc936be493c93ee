/*
 * Pins down how the process-wide event bus behaves: the order of calls, one listener per name and
 * tag, and what removing, adding, nesting or throwing does to a dispatch already under way. The
 * cases register lambdas under an event name with some address as tag, push events, and compare
 * the texts gathered in a vector with the expected sequence. The bus outlives each test object, so
 * the fixture clears it before and after a case; otherwise a lambda that captured a dead local
 * could be called by a later one. Tags count by identity alone, which is why the addresses of
 * plain ints will do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utils/PushCenter.h"

using namespace rdv;

namespace {

// Every case starts and ends with an empty bus: the bus is process-wide.
class PushCenterTest : public ::testing::Test {
protected:
    void SetUp() override { PushCenter::removeAllListeners(); }
    void TearDown() override { PushCenter::removeAllListeners(); }

    std::vector<std::string> calls;
    // Distinct tags for listeners that need no owner object.
    int tagA = 0, tagB = 0, tagC = 0;

    // The returned lambda owns a copy of the text but holds a bare pointer to the fixture, so it
    // must not stay on the bus beyond the case.
    PushCenter::Function record(std::string who) {
        return [this, who](const Json&) { calls.push_back(who); };
    }
};

// An owner as screens are: listens with itself as tag, removes its listeners when destroyed.
struct Owner {
    std::vector<std::string>& log;
    std::string name;
    int heard = 0;
    // Registration comes after log and name are set, because the callback uses both. The lambda
    // keeps the raw address, so an Owner has to stay where it was built while it is registered.
    Owner(std::vector<std::string>& l, std::string n, std::string_view event) : log(l), name(std::move(n)) {
        PushCenter::addListener(event, [this](const Json&) { onEvent(); }, this);
    }
    // Removal by tag needs no event name. It also makes a dispatch under way skip this object,
    // whereas a listener taken out by its handler alone is still called once more by that
    // dispatch.
    ~Owner() { PushCenter::removeListenersByTag(this); }
    void onEvent() {
        ++heard;  // touches the object: a call after its destruction is a use after free
        log.push_back(name);
    }
};

}  // namespace

TEST_F(PushCenterTest, CallsListenersInRegistrationOrderWithTheArgument) {
    std::vector<Json> seen;
    // Only this listener stores the argument, so one element in seen means one delivery.
    PushCenter::addListener("EVT_SERVER_SET", [&](const Json& a) { seen.push_back(a); calls.push_back("a"); }, &tagA);
    PushCenter::addListener("EVT_SERVER_SET", record("b"), &tagB);
    PushCenter::addListener("EVT_SERVER_SET", record("c"), &tagC);
    PushCenter::pushEvent("EVT_SERVER_SET", 2);
    // A name without listeners has to be accepted quietly: an exception here would fail the case,
    // and a stray delivery would show in calls.
    PushCenter::pushEvent("EVT_NOBODY_LISTENS");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 2);
}

TEST_F(PushCenterTest, PushWithoutArgumentPassesAnEmptyRecord) {
    // Starts as JSON null, so the check for an object proves both that the listener ran and that
    // it was handed {} and not null.
    Json seen;
    PushCenter::addListener("EVT_NEW", [&](const Json& a) { seen = a; }, &tagA);
    PushCenter::pushEvent("EVT_NEW");
    EXPECT_TRUE(seen.is_object());
    EXPECT_TRUE(seen.empty());
}

TEST_F(PushCenterTest, SecondListenerOfTheSameTagIsIgnoredEvenWithAnotherFunction) {
    PushCenter::addListener("EVT_NEW", record("first"), &tagA);
    PushCenter::addListener("EVT_NEW", record("second"), &tagA);
    // Name and tag together form the key. tagA is already taken under EVT_NEW, so "second" is
    // dropped, but under this other name it is free.
    PushCenter::addListener("EVT_FEEDBACK_NEW", record("other name"), &tagA);
    PushCenter::pushEvent("EVT_NEW");
    PushCenter::pushEvent("EVT_FEEDBACK_NEW");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "other name"}));
    EXPECT_EQ(PushCenter::listenerCount("EVT_NEW"), 1u);
}

TEST_F(PushCenterTest, RemoveListenerTakesOneListenerOfTheSameHandler) {
    // One handler is registered twice, under two names and two tags. removeListener looks for the
    // handler's identity and takes one registration per call.
    auto handler = PushCenter::makeHandler(record("shared"));
    PushCenter::addListener("EVT_NEW", handler, &tagA);
    PushCenter::addListener("EVT_PUSH", handler, &tagB);
    PushCenter::removeListener(handler);
    // The sum is compared because the case leaves open which of the two registrations goes first.
    EXPECT_EQ(PushCenter::listenerCount("EVT_NEW") + PushCenter::listenerCount("EVT_PUSH"), 1u);
    // A handler made from an equal lambda is another function.
    PushCenter::removeListener(PushCenter::makeHandler(record("shared")));
    EXPECT_EQ(PushCenter::listenerCount("EVT_NEW") + PushCenter::listenerCount("EVT_PUSH"), 1u);
    PushCenter::removeListener(handler);
    EXPECT_EQ(PushCenter::eventCount(), 0u);
}

TEST_F(PushCenterTest, ListenerRemovedDuringDispatchIsStillCalledThenNeverAgain) {
    // By name and tag, and by the handler itself: the dispatch under way keeps its snapshot.
    auto other = PushCenter::makeHandler(record("other"));
    // The remover takes out itself and the listener behind it. The first push has both in its
    // snapshot and yields "remover", "other"; the second finds nobody, so calls stays at two
    // entries.
    PushCenter::addListener(
        "EVT_NEW",
        [&](const Json&) {
            calls.push_back("remover");
            PushCenter::removeListenerByNameAndTag("EVT_NEW", &tagA);
            PushCenter::removeListener(other);
        },
        &tagA);
    PushCenter::addListener("EVT_NEW", other, &tagB);
    PushCenter::pushEvent("EVT_NEW");
    PushCenter::pushEvent("EVT_NEW");
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "other"}));
    EXPECT_EQ(PushCenter::eventCount(), 0u);
}

TEST_F(PushCenterTest, ListenerAddedDuringDispatchFirstHearsTheNextPush) {
    PushCenter::addListener(
        "EVT_NEW",
        [&](const Json&) {
            calls.push_back("adder");
            // This runs at each push, but tagB can be registered only once under the name, so the
            // attempt made during the second push is ignored and "late" is heard once.
            PushCenter::addListener("EVT_NEW", record("late"), &tagB);
        },
        &tagA);
    PushCenter::pushEvent("EVT_NEW");
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    PushCenter::pushEvent("EVT_NEW");
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "late"}));
}

TEST_F(PushCenterTest, RemoveListenersByTagEmptiesEveryNameAndDropsEmptyLists) {
    // EVT_PUSH gets a second listener below, so after the removal by tag it is the one name that
    // still has a list, hence the event count of 1.
    for (const char* name : {"EVT_NEW", "EVT_PUSH", "MALL_UPDATE"}) PushCenter::addListener(name, record(name), &tagA);
    PushCenter::addListener("EVT_PUSH", record("stays"), &tagB);
    PushCenter::removeListenersByTag(&tagA);
    EXPECT_EQ(PushCenter::eventCount(), 1u);
    EXPECT_FALSE(PushCenter::hasListener("EVT_PUSH", &tagA));
    EXPECT_TRUE(PushCenter::hasListener("EVT_PUSH", &tagB));
    for (const char* name : {"EVT_NEW", "EVT_PUSH", "MALL_UPDATE"}) PushCenter::pushEvent(name);
    EXPECT_EQ(calls, (std::vector<std::string>{"stays"}));
}

TEST_F(PushCenterTest, OwnerDestroyedDuringDispatchIsNeverCalledOnItsCorpse) {
    // Three ways an owner later in the list goes while an earlier listener runs: destroyed at once,
    // destroyed after its listener was taken out by name, or destroyed in a nested push.
    enum class How { Destroy, RemoveByNameThenDestroy, DestroyInNestedPush };
    for (How how : {How::Destroy, How::RemoveByNameThenDestroy, How::DestroyInNestedPush}) {
        // SetUp covers the first round only; the later rounds have to clear the bus and the record
        // themselves.
        PushCenter::removeAllListeners();
        calls.clear();
        // The killer must be registered ahead of the victim to run first, so the pointer is filled
        // in later. The lambdas capture it by reference and read it when called.
        Owner* victim = nullptr;
        PushCenter::addListener(
            "EXIT_ROOM",
            [&](const Json&) {
                calls.push_back("killer");
                // The destructor's removal by tag then finds no entry left in the list, yet the
                // snapshot still holds one. The bus has to skip that entry all the same.
                if (how == How::RemoveByNameThenDestroy) PushCenter::removeListenerByNameAndTag("EXIT_ROOM", victim);
                if (how == How::DestroyInNestedPush) {
                    PushCenter::pushEvent("EVT_OUT_LOBBY");
                    // The listener of the nested event has already deleted the victim; going on to
                    // the delete below would free it twice.
                    return;
                }
                delete victim;
            },
            &tagA);
        PushCenter::addListener("EVT_OUT_LOBBY", [&](const Json&) { delete victim; }, &tagB);
        victim = new Owner(calls, "victim", "EXIT_ROOM");
        // Stands behind the victim to show that the dispatch goes on past a skipped entry. It
        // leaves the bus by its destructor at the end of each round.
        Owner survivor(calls, "survivor", "EXIT_ROOM");
        PushCenter::pushEvent("EXIT_ROOM");
        EXPECT_EQ(calls, (std::vector<std::string>{"killer", "survivor"})) << static_cast<int>(how);
        // The object is gone by now; its old address serves only as a key for the look-up.
        EXPECT_FALSE(PushCenter::hasListener("EXIT_ROOM", victim));
    }
}

TEST_F(PushCenterTest, OwnerReplacedDuringDispatchHearsOnlyFromTheNextPush) {
    std::vector<std::string> log;
    Owner* first = nullptr;
    PushCenter::addListener(
        "EVT_NEW",
        [&](const Json&) {
            // The new Owner may be given the address just freed, so the removed tag can come back
            // in mid-dispatch. The old snapshot entry must stay dead even then, which the empty
            // log shows.
            delete first;
            first = new Owner(log, "second", "EVT_NEW");
        },
        &tagA);
    first = new Owner(log, "first", "EVT_NEW");
    PushCenter::pushEvent("EVT_NEW");
    EXPECT_TRUE(log.empty());
    // Without this the second push would again replace the Owner, and "second" would be deleted
    // before it heard anything.
    PushCenter::removeListenersByTag(&tagA);
    PushCenter::pushEvent("EVT_NEW");
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
    delete first;
}

TEST_F(PushCenterTest, NestedPushIsDispatchedAtOnce) {
    PushCenter::addListener(
        "EVT_NEW",
        [&](const Json&) {
            calls.push_back("outer in");
            // The push returns only after its listeners have run, so "inner" lands between the two
            // outer texts; a queued event would come after "outer out".
            PushCenter::pushEvent("EVT_PUSH");
            calls.push_back("outer out");
        },
        &tagA);
    PushCenter::addListener("EVT_PUSH", record("inner"), &tagA);
    PushCenter::pushEvent("EVT_NEW");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer in", "inner", "outer out"}));
}

TEST_F(PushCenterTest, ListenerErrorEndsTheDispatchAndReachesThePusher) {
    PushCenter::addListener("EVT_NEW", [](const Json&) { throw std::runtime_error("bad packet"); }, &tagA);
    PushCenter::addListener("EVT_NEW", record("after"), &tagB);
    // The exception passes through pushEvent to its caller, so the listener behind the throwing
    // one misses this event.
    EXPECT_THROW(PushCenter::pushEvent("EVT_NEW"), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    // The bus is still usable afterwards.
    PushCenter::removeListenersByTag(&tagA);
    PushCenter::pushEvent("EVT_NEW");
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
}

TEST_F(PushCenterTest, NullTagIsRefused) {
    try {
        PushCenter::addListener("EVT_NEW", record("x"), nullptr);
        // FAIL records the failure and returns from the case, so a missing exception does not slip
        // through to the checks below.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Tag must not be nil");
    }
    EXPECT_THROW(PushCenter::removeListenerByNameAndTag("EVT_NEW", nullptr), std::exception);
    EXPECT_THROW(PushCenter::removeListenersByTag(nullptr), std::exception);
    // The refused calls leave nothing behind, not even an empty list under EVT_NEW.
    EXPECT_EQ(PushCenter::eventCount(), 0u);
}
