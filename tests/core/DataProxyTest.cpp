/*
 * Pins down how DataProxy keeps JSON values under keys and reports changes to two kinds of
 * observers: those of a key get the whole value, those of a property get just that property. A
 * value stored with the proxy flag comes back as a record whose set notifies the property's
 * observers, while a plain record changes silently until notifyPropertyChange is called. Clearing
 * a key or storing null reaches observers as null. Each test has its own store, so handles and
 * observers do not carry over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/proxy/DataProxy.h"

using namespace rdv;

TEST(DataProxy, KeyObserverHearsStoresAndClearsAndIsCalledAtOnceOnlyForAValue) {
    DataProxy store;
    std::vector<Json> early, late;
    store.addDataObserver("ROOM_INFO", [&](const Json& v) { early.push_back(v); });
    EXPECT_TRUE(early.empty());  // nothing stored yet
    store.setData("ROOM_INFO", {{"tid", 7}});
    store.addDataObserver("ROOM_INFO", [&](const Json& v) { late.push_back(v); });
    ASSERT_EQ(late.size(), 1u);  // called before the handle came back
    EXPECT_EQ(late[0]["tid"], 7);
    EXPECT_TRUE(store.clearData("ROOM_INFO"));
    EXPECT_FALSE(store.hasData("ROOM_INFO"));
    // The early observer heard the store and then the clear. The late one heard the value on being
    // added and then the same null.
    ASSERT_EQ(early.size(), 2u);
    EXPECT_TRUE(early[1].is_null());
    EXPECT_TRUE(late.back().is_null());
}

TEST(DataProxy, StoringNothingLeavesNothingStoredAndTellsTheKeysObservers) {
    DataProxy store;
    std::vector<Json> heard;
    store.addDataObserver("USER_DATA", [&](const Json& v) { heard.push_back(v); });
    store.setData("USER_DATA", {{"money", 5}});
    int calledAtOnce = 0;
    // The first round replaces a record with null, the second stores null where nothing is left,
    // this time with the proxy flag. Both must behave alike.
    for (bool withProxy : {false, true}) {
        auto stored = store.setData("USER_DATA", nullptr, withProxy);
        EXPECT_FALSE(stored);
        EXPECT_FALSE(store.hasData("USER_DATA"));
        EXPECT_FALSE(store.getData("USER_DATA"));
        EXPECT_TRUE(heard.back().is_null());
        // Nothing is there to hand a new observer, and nothing is left to clear.
        auto handle = store.addDataObserver("USER_DATA", [&](const Json&) { ++calledAtOnce; });
        EXPECT_EQ(calledAtOnce, 0);
        // Removed within the round, because the next setData would call it and spoil the count of
        // calls made at once.
        store.removeDataObserver("USER_DATA", handle);
        EXPECT_FALSE(store.clearData("USER_DATA"));
    }
    // One call for the record and one for each null, even the one stored over an empty key. The
    // clearData calls that answered false add none.
    EXPECT_EQ(heard.size(), 3u);
}

TEST(DataProxy, StoredFalseDoesNotCallANewKeyObserver) {
    DataProxy store;
    int calls = 0;
    // When a new observer is added, a stored false is treated like an absent value and triggers no
    // call.
    store.setData("SIT_OR_STAND", false);
    store.addDataObserver("SIT_OR_STAND", [&](const Json&) { ++calls; });
    EXPECT_EQ(calls, 0);
    store.setData("SIGNAL_STRENGTH", 0);
    store.addDataObserver("SIGNAL_STRENGTH", [&](const Json&) { ++calls; });
    EXPECT_EQ(calls, 1);  // 0 is a value
}

TEST(DataProxy, HandlesCountAcrossBothKindsAndAreNeverReused) {
    DataProxy store;
    // Null callbacks will do, since nothing is stored under the key and only the handles matter
    // here.
    EXPECT_EQ(store.addPropertyObserver("USER_DATA", "money", nullptr), "1");
    EXPECT_EQ(store.addPropertyObserver("USER_DATA", "gold", nullptr), "2");
    EXPECT_EQ(store.addDataObserver("USER_DATA", nullptr), "3");
    EXPECT_TRUE(store.removeDataObserver("USER_DATA", "3"));
    EXPECT_FALSE(store.removeDataObserver("USER_DATA", "3"));
    // Handle 3 is free again but is not given out, so a stale handle cannot remove a newer
    // observer.
    EXPECT_EQ(store.addDataObserver("USER_DATA", nullptr), "4");
    EXPECT_TRUE(store.removePropertyObserver("USER_DATA", "gold", "2"));
    // Handle 2 was issued for the other property and is already removed, so nothing here answers
    // to it.
    EXPECT_FALSE(store.removePropertyObserver("USER_DATA", "money", "2"));
}

TEST(DataProxy, ProxyWritesNotifyTheirPropertyEveryTime) {
    DataProxy store;
    std::vector<Json> money, keyCalls;
    store.addPropertyObserver("USER_DATA", "money", [&](const Json& v) { money.push_back(v); });
    store.addDataObserver("USER_DATA", [&](const Json& v) { keyCalls.push_back(v); });
    auto proxy = store.setData("USER_DATA", {{"money", 100}, {"name", "a"}}, true);
    ASSERT_TRUE(proxy.isProxy());
    EXPECT_EQ(money, (std::vector<Json>{100}));  // property observers first, with their property
    ASSERT_EQ(keyCalls.size(), 1u);
    EXPECT_EQ(keyCalls[0]["name"], "a");
    proxy.set("money", 250);
    proxy.set("money", 250);  // unchanged, notified all the same
    proxy.set("name", "b");   // nobody observes it
    EXPECT_EQ(money, (std::vector<Json>{100, 250, 250}));
    EXPECT_EQ(store.getData("USER_DATA").get("money"), 250);
    // Writes through the proxy reach property observers but not the key's observer, which has
    // heard only the store.
    EXPECT_EQ(keyCalls.size(), 1u);
}

TEST(DataProxy, DirectChangesNotifyOnlyThroughNotifyPropertyChange) {
    DataProxy store;
    std::vector<Json> seen;
    store.setData("FRIEND_LIST", {{"count", 1}});
    store.addPropertyObserver("FRIEND_LIST", "count", [&](const Json& v) { seen.push_back(v); });
    ASSERT_EQ(seen, (std::vector<Json>{1}));
    // The record shares the stored value instead of copying it, which is why the notification
    // below reports the 3 written through it.
    auto record = store.getData("FRIEND_LIST");
    record.value()["count"] = 2;
    record.set("count", 3);  // not stored with the proxy flag: a plain write
    EXPECT_EQ(seen.size(), 1u);
    store.notifyPropertyChange("FRIEND_LIST", "count");
    EXPECT_EQ(seen, (std::vector<Json>{1, 3}));
    store.notifyPropertyChange("NEW_MESSAGE", "count");  // nothing stored: nobody called
    EXPECT_EQ(seen.size(), 2u);
}

TEST(DataProxy, ProxyFlagWithAValueThatIsNotARecordStoresItPlainly) {
    DataProxy store;
    auto stored = store.setData("SIGNAL_STRENGTH", 4, true);
    EXPECT_FALSE(stored.isProxy());
    EXPECT_EQ(store.getData("SIGNAL_STRENGTH").value(), 4);
    std::vector<Json> seen;
    store.addPropertyObserver("SIGNAL_STRENGTH", "level", [&](const Json& v) { seen.push_back(v); });
    // A value is present, so the observer is called at once even though the property it asks for
    // cannot exist.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].is_null());  // a number has no properties
}

TEST(DataProxy, ClearDataOfAnEmptyKeyAnswersFalseAndCallsNobody) {
    DataProxy store;
    int calls = 0;
    store.addDataObserver("ROOM_INFO", [&](const Json&) { ++calls; });
    store.addPropertyObserver("ROOM_INFO", "tid", [&](const Json&) { ++calls; });
    EXPECT_FALSE(store.clearData("ROOM_INFO"));
    EXPECT_EQ(calls, 0);
    store.setData("ROOM_INFO", {{"tid", 1}}, true);
    // Storing the record has already called both observers, so the count starts again to measure
    // the clear alone.
    calls = 0;
    EXPECT_TRUE(store.clearData("ROOM_INFO"));
    EXPECT_EQ(calls, 2);  // key observer and property observer, each with null
}

TEST(DataProxy, RecordOutlivingTheStoreIsHarmless) {
    DataProxy::Record kept;
    {
        DataProxy store;
        kept = store.setData("USER_DATA", {{"money", 1}}, true);
    }
    // The proxy record still belongs to a store that is gone. The write has nobody left to notify,
    // but the record must keep its own value.
    kept.set("money", 2);
    EXPECT_EQ(kept.get("money"), 2);
}
