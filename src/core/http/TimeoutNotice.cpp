#include "core/http/TimeoutNotice.h"

#include "engine/net/HttpRequest.h"

namespace rdv {

bool TimeoutNotice::isTimeoutCode(int code) {
    return code == engine::HttpRequest::ERROR_TIMEOUT || code == engine::HttpRequest::ERROR_COULDNT_CONNECT;
}

bool TimeoutNotice::onFailure(int code) {
    if (!isTimeoutCode(code)) return false;
    m_canceled = !m_canceled;
    return m_canceled;
}

}  // namespace rdv
