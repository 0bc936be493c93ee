#pragma once
// The process-wide event bus. A listener is a (function, tag) pair, the tag being its owner; there
// is at most one listener per event name and tag, and owners remove all of theirs by tag when they
// go away. Every push carries one Json argument, most often an empty record.
//
// A push calls a snapshot of the name's listeners in registration order: listeners added during the
// dispatch first hear the next push, and a listener taken out with removeListener or
// removeListenerByNameAndTag is still called in the dispatch under way. removeListenersByTag is
// what an owner calls as it goes away, so it also ends the tag's part in every dispatch under way:
// those listeners are not called again, since their owner may no longer exist.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Json.h"

namespace rdv {

class PushCenter {
public:
    using Function = std::function<void(const Json& argument)>;
    // A function with an identity, for removeListener.
    using Handler = std::shared_ptr<const Function>;
    using Tag = const void*;

    static Handler makeHandler(Function fn) { return std::make_shared<const Function>(std::move(fn)); }

    // Appends the listener; ignored when the tag already listens to that name (the first function
    // stays). Throws on a null tag.
    static void addListener(std::string_view name, Function fn, Tag tag);
    static void addListener(std::string_view name, Handler handler, Tag tag);
    // Removes the first listener found with this same handler, from whichever name holds it.
    static void removeListener(const Handler& handler);
    static void removeListenerByNameAndTag(std::string_view name, Tag tag);
    static void removeListenersByTag(Tag tag);
    // Forgets every listener; also how a test starts from an empty bus.
    static void removeAllListeners();

    // Calls the name's listeners with the argument. An exception from a listener ends the dispatch
    // and reaches the caller.
    static void pushEvent(std::string_view name, const Json& argument = Json::object());

    static bool hasListener(std::string_view name, Tag tag);
    static size_t listenerCount(std::string_view name);
    static size_t eventCount();
    // Listeners of every name together.
    static size_t totalListenerCount();

private:
    // One per live tag, shared by its entries; cleared when the tag is removed as an owner.
    struct TagLife {
        bool alive = true;
    };
    struct Entry {
        Handler handler;
        Tag tag;
        std::shared_ptr<TagLife> life;
    };
    struct State {
        std::map<std::string, std::vector<Entry>, std::less<>> listeners;
        std::map<Tag, std::shared_ptr<TagLife>> lives;
        int dispatchDepth = 0;
        bool pruneLives = false;
    };
    static State& state();
    static void checkTag(Tag tag);
    static std::shared_ptr<TagLife> lifeOf(Tag tag);
    // Drops the lives of tags without listeners once no dispatch holds a snapshot: until then the
    // owner may still go away and must be able to end its part in that dispatch.
    static void releaseUnusedLives();
};

}  // namespace rdv
