// The transport alone, over clients without sockets.
#include <gtest/gtest.h>

#include <vector>

#include "core/net/SocketProtocol.h"
#include "core/socket/SocketService.h"
#include "core/utils/PushCenter.h"
#include "support/FakeTcpNetwork.h"
#include "support/HeadlessApp.h"
#include "testpeer/PeerCodec.h"

using rdv::Json;
using rdv::PacketParser;
using rdv::PacketProtocol;
using rdv::SocketProtocol;
using rdv::SocketService;
using testpeer::PeerCodec;

TEST(SocketService, AParserClassSetOnTheServiceDecodesWhatArrivesFromThenOnByItsOwnRows) {
    testsupport::HeadlessApp app;
    testsupport::FakeTcpNetwork net;
    SocketService service("GameSocket", rdv::SOCKET_PROTOCOL, net.factory<SocketService::ClientFactory>());
    std::vector<Json> packets;
    rdv::PushCenter::addListener(SocketService::EVT_PACKET_RECEIVED, [&](const Json& p) { packets.push_back(p); },
                                 &packets);
    service.connect("10.0.0.1", "9000");
    net.last()->succeed();
    // A login as the server reads it: laid out by the request row, which no reply row matches.
    const Json login = {{"uid", 7}, {"token", "t"}, {"version", "1.0.2"}, {"channel", "2004102"}, {"deviceId", 2}};
    const auto bytes = PeerCodec::buildReply(SocketProtocol::CLI_LOGIN, PeerCodec::requestRow(SocketProtocol::CLI_LOGIN), login);

    net.last()->deliver(bytes);
    EXPECT_TRUE(packets.empty()) << "the app's parser has no row for it";

    std::vector<std::string> madeFor;
    service.setParserClass([&](const PacketProtocol& protocol, const std::string& name) {
        madeFor.push_back(name + (&protocol == &rdv::SOCKET_PROTOCOL ? " with its table" : ""));
        return PacketParser([&protocol](int cmd) { return protocol.CONFIG.find(cmd); }, name);
    });
    EXPECT_EQ(madeFor, std::vector<std::string>{"GameSocket with its table"});
    net.last()->deliver(bytes);
    ASSERT_EQ(packets.size(), 1u);
    Json expected = login;
    expected["cmd"] = SocketProtocol::CLI_LOGIN;
    EXPECT_EQ(packets[0], expected);
    rdv::PushCenter::removeListenersByTag(&packets);
}
