/*
 * Keeps Json values by key and calls observers when a value is set, changed through a proxy
 * Record, or cleared. The pool holds each value behind a shared pointer that Records share, so a
 * write through one Record is visible to other holders. Changes reach the pool before observers
 * are called, and the observer lists are copied before a round, so a callback can use the store
 * again. Handles from the add methods are needed for removal.
 */
#include "core/proxy/DataProxy.h"


namespace rdv {

// The link from a Record back to its store. The store holds the only lasting shared pointer to it
// and Records hold weak ones, so it expires with the store.
struct DataProxy::Record::Owner {
    DataProxy* store;
};

namespace {
// Gives the const value() something to return by reference when a Record is empty.
const Json kNull = nullptr;
}

const Json& DataProxy::Record::value() const { return value_ ? *value_ : kNull; }

// On an empty Record this creates a null Json that belongs to the Record alone; it is not put into
// the pool.
Json& DataProxy::Record::value() {
    if (!value_) value_ = std::make_shared<Json>();
    return *value_;
}

Json DataProxy::Record::get(std::string_view property) const {
    return value_ ? propertyOf(*value_, property) : Json();
}

// Does nothing on an empty Record. A stored value that is not an object is replaced first: 5 with
// `gold` set to 10 becomes {gold: 10}.
void DataProxy::Record::set(const std::string& property, Json v) {
    if (!value_) return;
    if (!value_->is_object()) *value_ = Json::object();
    (*value_)[property] = v;
    // The write has already happened, so observers that read the store see the new value. If the
    // store is gone, lock() yields null and only the shared value changes.
    if (!proxy_) return;
    if (auto owner = owner_.lock()) owner->store->notifyProperty(key_, property, v);
}

DataProxy::DataProxy() : self_(std::make_shared<Record::Owner>(Record::Owner{this})) {}

DataProxy::~DataProxy() = default;

// Increments first, so handles run "1", "2", "3" across both kinds of observer.
std::string DataProxy::nextHandle() { return std::to_string(++nextHandleIndex_); }

Json DataProxy::propertyOf(const Json& value, std::string_view property) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(property);
    return it == value.end() ? Json() : *it;
}

// Observers run in the text order of their handles, so "10" comes before "2". One removed during
// the round is still called in it, and one added waits for the next; empty functions are skipped.
void DataProxy::callAll(Observers observers, const Json& value) {
    for (auto& [handle, observer] : observers)
        if (observer) observer(value);
}

void DataProxy::notifyProperty(std::string_view key, std::string_view property, const Json& value) {
    auto byKey = propertyHandler_.find(key);
    if (byKey == propertyHandler_.end()) return;
    auto byProperty = byKey->second.find(property);
    if (byProperty == byKey->second.end()) return;
    callAll(byProperty->second, value);
}

// Shares the slot's pointer instead of copying the Json. A later setData puts a new Json in the
// slot, and Records made earlier keep the old one.
DataProxy::Record DataProxy::makeRecord(std::string_view key, const Slot& slot) const {
    Record r;
    r.value_ = slot.value;
    r.key_ = std::string(key);
    r.owner_ = self_;
    r.proxy_ = slot.proxy;
    return r;
}

DataProxy::Record DataProxy::setData(std::string_view key, Json value, bool withProxy) {
    if (withProxy && !value.is_object()) {
        // An error-level line, so written from debug level 2 on.
        logger_.error("data must be a table with proxy");
        // The value is still stored, but as a plain one: setData("k", 5, true) calls the observers
        // of "k" and no property observers.
        withProxy = false;
    }
    if (value.is_null()) {
        // Storing nothing leaves nothing stored; the key's observers still hear what was passed.
        dataPool_.erase(std::string(key));
        // Property observers are not called on this path; clearData is the call that sends them
        // null as well.
        auto observers = keyHandler_.find(key);
        if (observers != keyHandler_.end()) callAll(observers->second, value);
        return {};
    }
    // Copies the value, so the key's observers below get what was passed in, even if a property
    // observer has changed the stored record by then.
    Slot slot{std::make_shared<Json>(value), withProxy};
    dataPool_[std::string(key)] = slot;
    // Made before any callback, so the caller gets the value it stored even when an observer
    // replaces or clears the key.
    Record stored = makeRecord(key, slot);
    if (withProxy) {
        auto byKey = propertyHandler_.find(key);
        if (byKey != propertyHandler_.end()) {
            // The whole property map is copied, because an observer that removes the last handle
            // of a property erases its entry from the original during this loop.
            auto properties = byKey->second;
            for (auto& [property, observers] : properties) callAll(observers, propertyOf(*slot.value, property));
        }
    }
    auto observers = keyHandler_.find(key);
    if (observers != keyHandler_.end()) callAll(observers->second, value);
    return stored;
}

DataProxy::Record DataProxy::getData(std::string_view key) const {
    auto it = dataPool_.find(key);
    if (it == dataPool_.end()) return {};
    return makeRecord(it->first, it->second);
}

bool DataProxy::hasData(std::string_view key) const { return dataPool_.count(key) != 0; }

std::string DataProxy::addDataObserver(std::string_view key, Observer observer) {
    std::string handle = nextHandle();
    keyHandler_[std::string(key)][handle] = observer;
    auto it = dataPool_.find(key);
    if (it != dataPool_.end() && observer) {
        // Only null and false suppress the first call; 0, an empty string and an empty object
        // still trigger it. That call happens before the handle is returned.
        const Json& v = *it->second.value;
        if (!v.is_null() && !(v.is_boolean() && !v.get<bool>())) observer(v);
    }
    return handle;
}

bool DataProxy::removeDataObserver(std::string_view key, std::string_view handle) {
    auto byKey = keyHandler_.find(key);
    if (byKey == keyHandler_.end()) return false;
    auto it = byKey->second.find(handle);
    if (it == byKey->second.end()) return false;
    byKey->second.erase(it);
    // Drops the key with its last observer, so no empty lists remain.
    if (byKey->second.empty()) keyHandler_.erase(byKey);
    return true;
}

std::string DataProxy::addPropertyObserver(std::string_view key, std::string_view property, Observer observer) {
    std::string handle = nextHandle();
    propertyHandler_[std::string(key)][std::string(property)][handle] = observer;
    auto it = dataPool_.find(key);
    // Has no filter like addDataObserver's: if the key is stored but the property is missing, the
    // observer is called with null.
    if (it != dataPool_.end() && observer) observer(propertyOf(*it->second.value, property));
    return handle;
}

bool DataProxy::removePropertyObserver(std::string_view key, std::string_view property, std::string_view handle) {
    auto byKey = propertyHandler_.find(key);
    if (byKey == propertyHandler_.end()) return false;
    auto byProperty = byKey->second.find(property);
    if (byProperty == byKey->second.end()) return false;
    auto it = byProperty->second.find(handle);
    if (it == byProperty->second.end()) return false;
    byProperty->second.erase(it);
    // Empty levels are removed from the inside out, the property first and then the key.
    if (byProperty->second.empty()) byKey->second.erase(byProperty);
    if (byKey->second.empty()) propertyHandler_.erase(byKey);
    return true;
}

// Works for plain and proxy values alike, since it reads the current property from the pool; a key
// with nothing stored is ignored.
void DataProxy::notifyPropertyChange(std::string_view key, std::string_view property) {
    auto it = dataPool_.find(key);
    if (it == dataPool_.end()) return;
    notifyProperty(key, property, propertyOf(*it->second.value, property));
}

bool DataProxy::clearData(std::string_view key) {
    auto it = dataPool_.find(key);
    if (it == dataPool_.end()) return false;
    // Erased before the callbacks, so an observer that asks hasData gets false. Key observers come
    // first here, the reverse of setData.
    dataPool_.erase(it);
    auto observers = keyHandler_.find(key);
    if (observers != keyHandler_.end()) callAll(observers->second, nullptr);
    auto byKey = propertyHandler_.find(key);
    if (byKey != propertyHandler_.end()) {
        auto properties = byKey->second;
        for (auto& [property, list] : properties) callAll(list, nullptr);
    }
    return true;
}

}  // namespace rdv
