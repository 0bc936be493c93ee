#pragma once
// The app's way to the device's own services: device facts, permissions, sign-in, push token and
// launch notification, analytics and attribution, store purchases, sharing, clipboard, web pages,
// the rating prompt, picture picking, video ads and quitting. One bridge lives in the app registry
// as Native; callers never ask which kind they hold.
//
// Results are texts; yes/no states are "0" and "1" as each operation says. Results that take time
// come back through callbacks on the engine's thread. No operation throws to its caller, and no
// bridge writes an access token or a purchase receipt to the log: it hands them to the callback.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/util/Json.h"

namespace rdv {

class NativeBridge {
public:
    // The sign-in text: an access token, "canceled", "failed", or no value.
    using FacebookCallback = std::function<void(const std::optional<std::string>& result)>;
    using TextCallback = std::function<void(const std::string& text)>;
    // success, and the picked file's path or the reason ("nosdcard", "error", ...).
    using PickCallback = std::function<void(bool success, const std::string& pathOrReason)>;
    using PayCallback = std::function<void(const std::string& productId, const std::string& receipt)>;
    using ResultCallback = std::function<void(const Json& result)>;
    using DoneCallback = std::function<void()>;

    // ---- the phone's own classes, reached by class name, method and signature ----
    // One argument of a static call: a text, or a callback that the native class keeps and later
    // calls with one text (on the engine's thread, as every callback).
    using StaticArg = std::variant<std::string, TextCallback>;
    struct StaticCall {
        // The native layer's failure codes.
        static constexpr int UNSUPPORTED_TYPE = -1;
        static constexpr int INVALID_SIGNATURE = -2;
        static constexpr int METHOD_NOT_FOUND = -3;
        static constexpr int METHOD_THREW = -4;
        static constexpr int VM_ERROR = -5;
        static constexpr int VM_ERROR_2 = -6;
        // There is no such class on this platform at all.
        static constexpr int NO_SUCH_CLASS = -100;

        int code = 0;  // 0: the method ran
        Json value;    // its answer: a boolean for "()Z", null for "()V"

        bool ok() const { return code == 0; }
        // The words for a failure code, for a log line.
        static const char* reason(int code) {
            switch (code) {
            case 0: return "no failure";
            case UNSUPPORTED_TYPE: return "unsupported argument or result type";
            case INVALID_SIGNATURE: return "invalid signature";
            case METHOD_NOT_FOUND: return "method not found";
            case METHOD_THREW: return "the method threw";
            case VM_ERROR:
            case VM_ERROR_2: return "virtual machine error";
            case NO_SUCH_CLASS: return "no such class";
            default: return "unknown failure";
            }
        }
    };

    virtual ~NativeBridge() = default;

    // Calls the static method of the class with the arguments, as its signature ("(I)V", "()Z",
    // "(Ljava/lang/String;)V" ...) describes them; a callback stands where the signature has "I".
    virtual StaticCall callStaticMethod(const std::string& className, const std::string& method,
                                        const std::vector<StaticArg>& args, const std::string& signature) = 0;

    // The iOS side's classes take one record of named arguments: texts, or a pay callback that the
    // class keeps and later calls (on the engine's thread). The answer's codes are those above.
    using ObjcArg = std::variant<std::string, PayCallback>;
    using ObjcArgs = std::vector<std::pair<std::string, ObjcArg>>;
    virtual StaticCall callObjcStaticMethod(const std::string& className, const std::string& method,
                                            const ObjcArgs& args) = 0;

    // ---- device facts and state ----
    // Device details: a JSON text (or a decoded record) with imei, osv, net, mac, version, appid,
    // model; the desktop answers "".
    virtual Json getInitThings() = 0;
    virtual std::string getGameVersion() = 0;
    virtual std::string getDeviceUuid() = 0;
    virtual std::string getAndroidId() = 0;
    virtual std::string getGoogleAdvertisingId() = 0;
    virtual std::string getGPReferrer() = 0;
    virtual void clearGPReferrer() = 0;
    virtual std::string getCurrentTimeZone() = 0;
    // The device language code; no value when the platform does not say.
    virtual std::optional<std::string> getLanguage() = 0;
    // "0" when there is no network.
    virtual std::string getNetworkState() = 0;
    virtual std::string getScreenState() = 0;
    // The text as the native side fits it into `width` pixels.
    virtual std::string getFixedWidthText(const std::string& font, int size, const std::string& text, int width) = 0;
    virtual std::string encodeURI(const std::string& text) = 0;

    // ---- permissions: "0" when granted ----
    virtual std::string getPermission() = 0;
    virtual void openPermission() = 0;
    virtual std::string getReadSdPermission() = 0;
    virtual void openReadSdPermission() = 0;

    // ---- sign-in, push token and launch notification ----
    virtual void facebookLogin(FacebookCallback callback) = 0;
    virtual void facebookLogout() = 0;
    virtual void googleLogin(TextCallback callback) = 0;
    virtual void gcm(TextCallback callback) = 0;
    // The JSON text of the notification that opened the app (to, gameid, aid, notifyid, date).
    virtual std::optional<std::string> getNotifyId() = 0;

    // ---- analytics and attribution; texts carry no password, token or signature ----
    virtual void umengReport(const std::string& eventName) = 0;
    virtual void umengError(const std::string& text) = 0;
    virtual void AFTrackEvent(const std::string& eventType, const std::string& eventData) = 0;

    // ---- purchases through the phone's store ----
    // Apple's store, on iOS only (elsewhere nothing, and no call back): iosPay starts the purchase
    // of the product; the store reports each paid transaction as (product id, receipt) to the one
    // pay callback, which iosPay and registerPayDelegate both set (the last set gets every later
    // report). verifyIosPay has the store report every unfinished transaction again; finishPay
    // closes the transaction of that product and receipt.
    virtual void iosPay(const std::string& productId, PayCallback callback) = 0;
    virtual void registerPayDelegate(PayCallback callback) = 0;
    virtual void verifyIosPay() = 0;
    virtual void finishPay(const std::string& productId, const std::string& receipt) = 0;
    virtual void setIosPayEnv(const std::string& mode) = 0;
    virtual void paySDK(const Json& payConfiguration, const Json& payTexts) = 0;

    // ---- sharing, clipboard, web view and rating ----
    virtual void socialShare(const std::string& title, const std::string& message) = 0;
    virtual void setClipData(const std::string& text) = 0;
    virtual std::string getClipData() = 0;
    virtual void openURL(const std::string& address, const std::string& type, const std::string& title) = 0;
    virtual void openRate(const std::vector<std::string>& texts) = 0;

    // ---- pictures ----
    virtual std::string pickImage(PickCallback callback) = 0;
    virtual void pickupPic(PickCallback callback) = 0;

    // ---- ads, archive and process ----
    virtual void showRewardVideoAd(ResultCallback callback) = 0;
    virtual void getFacebooAdState(ResultCallback callback) = 0;
    virtual void unzip(DoneCallback callback) = 0;
    virtual void exit() = 0;
    virtual void restartApplication() = 0;
};

}  // namespace rdv
