#pragma once
// Listens to the connection layer's five events on the bus and writes them down in order; packets
// also by command id. A test may hook each packet's delivery.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/socket/SocketBase.h"
#include "core/utils/PushCenter.h"

namespace testsupport {

struct SocketBusLog {
    std::vector<std::string> events;
    std::vector<int> packets;
    std::vector<rdv::Json> packetValues;
    std::function<void(const rdv::Json&)> onPacket;

    SocketBusLog() {
        using rdv::SocketBase;
        for (auto name : {SocketBase::EVT_CONNECTED, SocketBase::EVT_CONNECT_FAIL, SocketBase::EVT_CLOSED,
                          SocketBase::EVT_ERROR}) {
            rdv::PushCenter::addListener(name, [this, name](const rdv::Json&) { events.emplace_back(name); }, this);
        }
        rdv::PushCenter::addListener(
            SocketBase::EVT_PACKET_RECEIVED,
            [this](const rdv::Json& p) {
                events.emplace_back(SocketBase::EVT_PACKET_RECEIVED);
                packets.push_back(p["cmd"].get<int>());
                packetValues.push_back(p);
                // A copy: the hook may replace itself.
                if (auto hook = onPacket) hook(p);
            },
            this);
    }
    ~SocketBusLog() { rdv::PushCenter::removeListenersByTag(this); }
    SocketBusLog(const SocketBusLog&) = delete;
    SocketBusLog& operator=(const SocketBusLog&) = delete;

    int count(std::string_view name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
    int countPackets(int cmd) const { return static_cast<int>(std::count(packets.begin(), packets.end(), cmd)); }
};

}  // namespace testsupport
