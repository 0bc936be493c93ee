#pragma once
// An observable key/value store with observers per key and per property of a stored record.
// Observers take one argument: the new value, or null when the key was cleared. Handles are the
// decimal texts of one counter shared by both kinds of observer and are never reused.
//
// Stored values are shared like the records they stand for: getData hands out a Record through
// which a caller may change the stored value. A value stored with the proxy flag notifies the
// property's observers on every write through Record::set; changes made to the value directly
// (Record::value()) notify nobody until notifyPropertyChange is called.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/Json.h"
#include "core/util/Logger.h"

namespace rdv {

class DataProxy {
public:
    using Observer = std::function<void(const Json& value)>;

    class Record {
    public:
        Record() = default;
        explicit operator bool() const { return value_ != nullptr; }
        // The stored value; null when nothing is stored.
        const Json& value() const;
        Json& value();
        // A property of the stored record; null when there is none or the value is not a record.
        Json get(std::string_view property) const;
        // Writes a property of the stored record (made a record when it is not one); through a
        // proxy every write notifies that property's observers, changed or not.
        void set(const std::string& property, Json v);
        bool isProxy() const { return proxy_; }

    private:
        friend class DataProxy;
        struct Owner;
        std::shared_ptr<Json> value_;
        std::string key_;
        std::weak_ptr<Owner> owner_;
        bool proxy_ = false;
    };

    DataProxy();
    ~DataProxy();
    DataProxy(const DataProxy&) = delete;
    DataProxy& operator=(const DataProxy&) = delete;

    // Stores the value and calls the key's observers with it. With the proxy flag and a record, the
    // stored value is a proxy (property observers are called first, each with its property). A null
    // value stores nothing: what was there goes, and an empty Record comes back.
    Record setData(std::string_view key, Json value, bool withProxy = false);
    // What is stored; an empty Record when nothing is.
    Record getData(std::string_view key) const;
    bool hasData(std::string_view key) const;

    // Calls the observer at once when the key holds a value (not null and not false).
    std::string addDataObserver(std::string_view key, Observer observer);
    bool removeDataObserver(std::string_view key, std::string_view handle);
    // Calls the observer at once with the property when the key holds a value.
    std::string addPropertyObserver(std::string_view key, std::string_view property, Observer observer);
    bool removePropertyObserver(std::string_view key, std::string_view property, std::string_view handle);
    // For changes made to a stored record directly: calls the property's observers with its value.
    void notifyPropertyChange(std::string_view key, std::string_view property);
    // Removes the value and calls every observer of the key and of its properties with null.
    bool clearData(std::string_view key);

private:
    using Observers = std::map<std::string, Observer, std::less<>>;
    struct Slot {
        std::shared_ptr<Json> value;
        bool proxy = false;
    };

    std::string nextHandle();
    static Json propertyOf(const Json& value, std::string_view property);
    // Copies first: an observer may add or remove observers while it is called.
    static void callAll(Observers observers, const Json& value);
    void notifyProperty(std::string_view key, std::string_view property, const Json& value);
    Record makeRecord(std::string_view key, const Slot& slot) const;

    std::map<std::string, Slot, std::less<>> dataPool_;
    std::map<std::string, Observers, std::less<>> keyHandler_;
    std::map<std::string, std::map<std::string, Observers, std::less<>>, std::less<>> propertyHandler_;
    long long nextHandleIndex_ = 0;
    // Lets a Record outlive the store without reaching into a dead one.
    std::shared_ptr<Record::Owner> self_;
    Logger logger_{"DataProxy"};
};

}  // namespace rdv
