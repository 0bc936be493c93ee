#include "app/bridge/BridgeAdapter.h"

#include <fstream>
#include <random>

#include "core/util/Printf.h"
#include "engine/FileUtils.h"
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

}  // namespace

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

}  // namespace rdv
