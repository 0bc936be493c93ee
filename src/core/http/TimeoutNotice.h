#pragma once
// The time-out notice of one object that makes backend calls. When the backend does not answer in
// time (transfer error 28) or cannot be reached (7), the player is told once per burst of failed
// calls rather than once per call: the object's flag `m_canceled` is cleared at every request start,
// and each such failure flips it; the failure that sets it is the one that tells the player (the
// busy spinner goes and the "HTTP" "TIMEOUT" top tip shows). So of two parallel calls that both
// time out only the first tells.
//
// An object whose calls run in the background (refreshes of caches and of the record) flips its
// flag the same way and shows nothing.
namespace rdv {

class TimeoutNotice {
public:
    // The transfer errors that mean "no answer": timed out, or no connection.
    static bool isTimeoutCode(int code);

    // Each time the object sends a request.
    void onRequestStart() { m_canceled = false; }
    // A failed request of the object, with its error code (a transfer code or an HTTP status).
    // True for a failure that tells.
    bool onFailure(int code);

    bool isCanceled() const { return m_canceled; }

private:
    bool m_canceled = false;
};

}  // namespace rdv
