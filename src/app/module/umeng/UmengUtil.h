#pragma once
// Named events for the phone's analytics service, through the native bridge. The desktop bridge
// sends nothing. Texts given here carry no password, token, signature or whole request.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rdv {

class NativeBridge;

#define RDV_UMENG_EVENTS(X)                                                                              \
    X(kUmengLineClicked) X(kUmengFbMessagerClicked) X(kUmengFbClicked) X(kUmengSmsClicked)               \
    X(KUmengWinShareClicked) X(KUmengRotateClicked) X(KUmengTurntableToRoom) X(KUmengLoginOk)            \
    X(KUmengLoginTimeOut) X(KUmengServerLoginOk) X(KUmengServerLoginFail) X(KUmengGetGoldToRoom)          \
    X(KUmengInvitePlayClicked) X(KUmengSendInvitePlay) X(KUmengReceivePlayInvite) X(KUmengActIconClick)  \
    X(KLoginOutTime) X(KSeeVideoFinish)

class UmengUtil {
public:
    // The event names; each value is its own name.
#define RDV_UMENG_EVENT_FIELD(name) static constexpr std::string_view name = #name;
    RDV_UMENG_EVENTS(RDV_UMENG_EVENT_FIELD)
#undef RDV_UMENG_EVENT_FIELD
#define RDV_UMENG_EVENT_ITEM(name) std::string_view(#name),
    static constexpr std::array ALL = {RDV_UMENG_EVENTS(RDV_UMENG_EVENT_ITEM)};
#undef RDV_UMENG_EVENT_ITEM

    explicit UmengUtil(NativeBridge& native) : native_(native) {}

    // Nothing without a name.
    void report(std::optional<std::string_view> name);
    // Nothing without a text.
    void error(std::optional<std::string_view> text);

private:
    NativeBridge& native_;
};
static_assert(UmengUtil::ALL.size() == 18);

#undef RDV_UMENG_EVENTS

}  // namespace rdv
