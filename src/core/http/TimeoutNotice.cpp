#include "core/http/TimeoutNotice.h"

#include "core/util/LangUtil.h"
#include "engine/net/HttpRequest.h"

namespace rdv {

bool TimeoutNotice::isTimeoutCode(int code) {
    return code == engine::HttpRequest::ERROR_TIMEOUT || code == engine::HttpRequest::ERROR_COULDNT_CONNECT;
}

bool TimeoutNotice::onFailure(int code) {
    if (!isTimeoutCode(code)) return false;
    if (m_canceled) {
        m_canceled = false;
        return false;
    }
    m_canceled = true;
    if (presenter_.hideSpinner) presenter_.hideSpinner();
    if (presenter_.showTopTip) {
        Json text = presenter_.lang ? presenter_.lang->getText("HTTP", "TIMEOUT") : Json("");
        presenter_.showTopTip(text.is_string() ? text.get<std::string>() : std::string());
    }
    return true;
}

}  // namespace rdv
