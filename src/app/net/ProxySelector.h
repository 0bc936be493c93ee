#pragma once
// The address chooser beside the game-server connection (socket group of the app registry). The
// connection always connects directly; the chooser's list comes with the connection.
namespace rdv {

class ProxySelector {};

}  // namespace rdv
