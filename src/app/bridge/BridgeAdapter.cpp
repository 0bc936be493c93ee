#include "app/bridge/BridgeAdapter.h"

#include <fstream>
#include <random>
#include <vector>

#include "core/GlobalSettings.h"
#include "core/util/Logger.h"
#include "core/util/Printf.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Md5.h"

namespace rdv {

namespace {

std::string readFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

std::string randomHex32() {
    std::random_device device;
    std::string out;
    for (int i = 0; i < 4; ++i) out += rdv::sprintf("%08x", static_cast<unsigned>(device()));
    return out;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string BridgeAdapter::getFixedWidthText(const std::string&, int size, const std::string& text, int width) {
    if (size <= 0 || width <= 0) return text;
    engine::TextStyle style;
    style.fontSize = static_cast<float>(size);
    auto& measurer = engine::Label::getTextMeasurer();
    const auto fits = [&](const std::string& s) { return measurer.measure(s, style).width <= static_cast<float>(width); };
    if (fits(text)) return text;
    // The character boundaries, then the longest head that fits with the dots.
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i == text.size() || !isContinuation(static_cast<unsigned char>(text[i]))) ends.push_back(i);
    }
    std::size_t lo = 0, hi = ends.size();  // heads of ends[k - 1] bytes for k in [lo, hi)
    while (lo + 1 < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (fits(text.substr(0, ends[mid - 1]) + "...")) lo = mid;
        else hi = mid;
    }
    return (lo == 0 ? std::string() : text.substr(0, ends[lo - 1])) + "...";
}

std::string BridgeAdapter::getDeviceUuid() {
    if (!deviceUuid_.empty()) return deviceUuid_;
    // The machine id must not leave the machine as it is; a digest with this app's own prefix is
    // stable for the machine and tells the server nothing about it.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string machineId = readFirstLine(path);
        if (!machineId.empty()) return deviceUuid_ = engine::Md5::fromText("redorev-device:" + machineId);
    }
    // A machine without an id (a bare container): one made up once and kept in the writable folder,
    // so the guest account stays the same from run to run.
    auto& files = engine::FileUtils::getInstance();
    std::string kept = files.getWritablePath() + "device_id";
    if (auto stored = files.getStringFromFile(kept); stored.ok && stored.value.size() == 32) return deviceUuid_ = stored.value;
    deviceUuid_ = randomHex32();
    (void)files.writeStringToFile(deviceUuid_, kept);
    return deviceUuid_;
}

void BridgeAdapter::callApple(const char* method, const ObjcArgs& args) {
    if (settings::PLATFORM != "ios") return;
    const StaticCall call = callObjcStaticMethod(OBJC_BRIDGE_CLASS, method, args);
    if (!call.ok()) Logger("NativeBridge").errorf("%s failed: %s (%s)", method, call.code, StaticCall::reason(call.code));
}

void BridgeAdapter::iosPay(const std::string& productId, PayCallback callback) {
    callApple("iosPay", {{"id", productId}, {"callback", std::move(callback)}});
}

void BridgeAdapter::registerPayDelegate(PayCallback callback) {
    callApple("registerPayDelegate", {{"callback", std::move(callback)}});
}

void BridgeAdapter::verifyIosPay() { callApple("restoreProduct", {}); }

void BridgeAdapter::finishPay(const std::string& productId, const std::string& receipt) {
    callApple("finishPay", {{"id", productId}, {"receipt", receipt}});
}

}  // namespace rdv
