#pragma once
// What every popup does the same way, written once: a text of the language table, a top tip, a
// backend call whose reply reaches into the popup, and the same call behind the busy spinner. A
// popup reads the fields of a reply with field<T> and tests it with retOk (core/util/JsonField.h).
//
// Requests are sent under an owner tag, the address of the object their callbacks reach into, so
// that the owner silences all of them with one cancelAllForOwner of HttpService as it goes. A Panel
// does that when it closes and offers both calls under its own address (ownRequest, busyRequest);
// other owners (FriendUtil) pass themselves and cancel in their destructor.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/http/TimeoutNotice.h"
#include "core/util/Json.h"

namespace rdv {

class PopupKit {
public:
    // A reply that decodes to a record or a list; one that does not is dropped, as the backend's
    // convention has it.
    using ReplyHandler = std::function<void(const Json& reply)>;
    // A failed transfer's error code (28 timed out, 7 unreachable, ...) or an HTTP status.
    using FailureHandler = std::function<void(int code)>;

    // A backend call behind the busy spinner. The spinner goes when the call ends (before the
    // handlers run) or when the owner cancels it. A timed-out or unreachable call shows the
    // "HTTP" "TIMEOUT" tip, once for a burst of such failures of one owner (TimeoutNotice).
    struct BusyRequest {
        Json params = Json::object();  // `cmd` and `param` of the backend call
        ReplyHandler onReply = nullptr;
        FailureHandler onFailure = nullptr;  // after the spinner went and any time-out tip
        bool timeoutTip = true;              // false: a failure only takes the spinner away
        // A reply that does not decode, for the calls that show something for it.
        std::function<void()> onNotJson = nullptr;
        // Set: the reply's text as it came, undecoded, for the calls whose callers read it
        // themselves; neither onReply nor onNotJson then runs.
        std::function<void(const std::string& body)> onText = nullptr;
        // Set: a form POST of `params` alone to this address (a call before login, which has no
        // backend address or token yet).
        std::string url = "";
        // Where the spinner stands on the screen; the screen centre when absent.
        std::optional<std::pair<float, float>> spinnerAt = std::nullopt;
    };

    // The text of a section and key of the language table; "" for a missing one.
    static std::string text(std::string_view section, std::string_view key);
    // A text of the language table with its "%s" placeholders filled by `values` in turn; a
    // placeholder without a value stays as it is. The values are never read as formats.
    static std::string fill(std::string text, std::initializer_list<std::string> values);
    // Queues a top tip.
    static void showTip(const std::string& text);
    static void showTip(std::string_view section, std::string_view key) { showTip(text(section, key)); }

    // POSTs `params` to the backend under `owner`. Without a backend service (the UI kit on its
    // own) nothing is sent and 0 comes back; otherwise the request id.
    static int request(const void* owner, Json params, ReplyHandler onReply, FailureHandler onFailure = nullptr);
    // The same with the reply's decoding left to `onReply`'s caller: `onNotJson` for a body that
    // does not decode, and `url` as in BusyRequest.
    static int request(const void* owner, Json params, ReplyHandler onReply, FailureHandler onFailure,
                       std::function<void()> onNotJson, const std::string& url);
    // The same behind the busy spinner. `notice` is the owner's time-out notice; it must live as
    // long as the owner (a member of it).
    static int busyRequest(const void* owner, TimeoutNotice& notice, BusyRequest call);
    // The same for a call that outlives its popup (a change that must reach the record after the
    // popup closed): it is sent under no owner and keeps the shared notice alive until it ends.
    static int busyRequest(std::shared_ptr<TimeoutNotice> notice, BusyRequest call);

private:
    static int sendBusy(const void* owner, std::shared_ptr<TimeoutNotice> notice, BusyRequest call);
};

}  // namespace rdv
