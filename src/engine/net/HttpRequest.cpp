/*
 * Forwards start and cancel to the client through a weak pointer, skipping the call once it is
 * gone.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/HttpClient.h"

namespace engine {

void HttpRequest::start() {
    if (started_) return;
    if (auto client = client_.lock()) (*client)->start(shared_from_this());
}

void HttpRequest::cancel() {
    if (!running_) {
        // No transfer to stop, but a later start must not report.
        handler_ = nullptr;
        return;
    }
    if (auto client = client_.lock()) (*client)->stop(*this);
    running_ = false;
    handler_ = nullptr;
}

}  // namespace engine
