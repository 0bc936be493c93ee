/*
 * Gives popups language texts, tips and server requests. The request functions turn a body into
 * JSON and choose a handler, and the busy ones add a spinner and the time-out tip before going the
 * same way. Both busyRequest forms meet in sendBusy(), where the callbacks share one spinner hold.
 */
#include "app/popup/PopupKit.h"

#include <memory>

#include "app/Qz.h"
#include "app/manager/TopTipManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "core/Poker.h"
#include "core/util/JsonCodec.h"

namespace rdv {

namespace {

// One request's hold on the busy spinner. The request's two callbacks share it: the spinner goes
// when either runs, or when both are dropped unrun (the request was cancelled with its owner), so
// no spinner outlasts the request it stands for. Released once: a handler that sends the next
// request behind the spinner keeps that one's spinner up.
class SpinnerHold {
public:
    explicit SpinnerHold(std::optional<std::pair<float, float>> at) {
        // Without a ui kit nothing is shown, and release() makes the same check again, as the kit
        // may be gone by then.
        if (const auto& kit = qz().ui) {
            if (at)
                kit->Loading->show(at->first, at->second);
            else
                kit->Loading->show();
        }
    }
    ~SpinnerHold() { release(); }
    // A copy would have its own held_ flag and could hide a spinner that a later request has put
    // up.
    SpinnerHold(const SpinnerHold&) = delete;
    SpinnerHold& operator=(const SpinnerHold&) = delete;

    void release() {
        if (!held_) return;
        // The flag falls before the hide, so a later call or the destructor does nothing more.
        held_ = false;
        if (const auto& kit = qz().ui; kit && kit->Loading->isVisible()) kit->Loading->hide();
    }

private:
    bool held_ = true;
};

}  // namespace

std::string PopupKit::text(std::string_view section, std::string_view key) {
    const auto& lang = poker().LangUtil;
    if (!lang) return "";
    // A missing language service or an entry that is not a string gives an empty text, so callers
    // need no check of their own.
    Json text = lang->getText(section, key);
    return text.is_string() ? text.get<std::string>() : std::string();
}

std::string PopupKit::fill(std::string text, std::initializer_list<std::string> values) {
    size_t from = 0;
    for (const std::string& value : values) {
        const size_t at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        // The search goes on after the inserted value, so a "%s" inside a value is kept: "%s of
        // %s" with "%s" and "5" gives "%s of 5". Spare values are ignored and spare places stay as
        // they are.
        from = at + value.size();
    }
    return text;
}

void PopupKit::showTip(const std::string& text) {
    if (const auto& tips = qz().TopTipManager) tips->showTopTip(text);
}

int PopupKit::request(const void* owner, Json params, ReplyHandler onReply, FailureHandler onFailure) {
    return request(owner, std::move(params), std::move(onReply), std::move(onFailure), nullptr, "");
}

int PopupKit::request(const void* owner, Json params, ReplyHandler onReply, FailureHandler onFailure,
                      std::function<void()> onNotJson, const std::string& url) {
    const auto& http = poker().HttpService;
    // With no service the result is 0 and no handler runs.
    if (!http) return 0;
    HttpService::ErrorCallback onError;
    if (onFailure) onError = [onFailure = std::move(onFailure)](int code, const std::string&) { onFailure(code); };
    auto onBody = [onReply = std::move(onReply), onNotJson = std::move(onNotJson)](const std::string& body) {
        Json reply = json::decode(body);
        // A body that decodes to null goes to onNotJson and never reaches onReply, so reply
        // handlers can count on a value.
        if (reply.is_null()) {
            if (onNotJson) onNotJson();
        } else if (onReply) {
            onReply(reply);
        }
    };
    if (!url.empty()) return http->POST_URL(url, params, std::move(onBody), std::move(onError), owner);
    return http->POST(params, std::move(onBody), std::move(onError), owner);
}

int PopupKit::busyRequest(const void* owner, TimeoutNotice& notice, BusyRequest call) {
    // The owner's notice lives as long as the owner, and the owner cancels its calls as it goes.
    return sendBusy(owner, std::shared_ptr<TimeoutNotice>(std::shared_ptr<void>(), &notice), std::move(call));
}

int PopupKit::busyRequest(std::shared_ptr<TimeoutNotice> notice, BusyRequest call) {
    return sendBusy(nullptr, std::move(notice), std::move(call));
}

int PopupKit::sendBusy(const void* owner, std::shared_ptr<TimeoutNotice> notice, BusyRequest call) {
    // Checked before the hold is made, so the spinner does not flash for a request that cannot be
    // sent.
    if (!poker().HttpService) return 0;
    auto hold = std::make_shared<SpinnerHold>(call.spinnerAt);
    if (call.timeoutTip) notice->onRequestStart();
    FailureHandler onFailure = [hold, notice, timeoutTip = call.timeoutTip, then = std::move(call.onFailure)](int code) {
        // The spinner goes before the handlers run. If a handler sends another busy request, that
        // one's spinner is shown afterwards and stays up.
        hold->release();
        // The notice hears of the failure before the caller's handler, because that handler may
        // read the notice's state, as MessagePopup's does. The notice is used only when timeoutTip
        // is set.
        if (timeoutTip && notice->onFailure(code)) showTip("HTTP", "TIMEOUT");
        if (then) then(code);
    };
    // onText receives the raw body without decoding, and when it is set onReply and onNotJson are
    // not used.
    if (call.onText) {
        return poker().HttpService->POST(
            call.params,
            [hold, onText = std::move(call.onText)](const std::string& body) {
                hold->release();
                onText(body);
            },
            [onFailure = std::move(onFailure)](int code, const std::string&) { onFailure(code); }, owner);
    }
    return request(
        owner, std::move(call.params),
        [hold, onReply = std::move(call.onReply)](const Json& reply) {
            hold->release();
            if (onReply) onReply(reply);
        },
        std::move(onFailure),
        [hold, onNotJson = std::move(call.onNotJson)] {
            hold->release();
            if (onNotJson) onNotJson();
        },
        call.url);
}

}  // namespace rdv
