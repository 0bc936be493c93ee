#pragma once
// The time-out notice of one object that makes backend calls. When the backend does not answer in
// time (transfer error 28) or cannot be reached (7), the player is told once per burst of failed
// calls rather than once per call: the object's flag `m_canceled` is cleared at every request start,
// and each such failure flips it, the failure that sets it hiding the busy spinner and showing the
// "HTTP" "TIMEOUT" top tip. So of two parallel calls that both time out only the first tells.
//
// An object whose calls run in the background (refreshes of caches and of the record) is made
// without a presenter: its flag flips the same way and nothing is shown.
#include <functional>
#include <string>

namespace rdv {

class LangUtil;

class TimeoutNotice {
public:
    struct Presenter {
        std::function<void()> hideSpinner;
        std::function<void(const std::string& text)> showTopTip;
        const LangUtil* lang = nullptr;  // where the tip's text comes from
    };

    TimeoutNotice() = default;
    explicit TimeoutNotice(Presenter presenter) : presenter_(std::move(presenter)) {}

    // The transfer errors that mean "no answer": timed out, or no connection.
    static bool isTimeoutCode(int code);

    // Each time the object sends a request.
    void onRequestStart() { m_canceled = false; }
    // A failed request of the object, with its error code (a transfer code or an HTTP status).
    // True for a failure that tells: it hides the spinner and shows the tip, when the object has a
    // presenter.
    bool onFailure(int code);

    bool isCanceled() const { return m_canceled; }

private:
    Presenter presenter_;
    bool m_canceled = false;
};

}  // namespace rdv
