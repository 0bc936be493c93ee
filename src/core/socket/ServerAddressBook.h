#pragma once
// Where a connection reads and moves the app's game-server address after a failed attempt: the
// current address with its place in the rotation, and the login reply's hall and backup addresses.
// The app owns all of these; core only moves them on.
#include <optional>
#include <string>
#include <vector>

namespace rdv {

class ServerAddressBook {
public:
    virtual ~ServerAddressBook() = default;

    // 1 stands for the hall address, 2 for the first backup, and so on.
    virtual int getIpIndex() const = 0;
    virtual void setIpIndex(int index) = 0;
    // The address the next connection goes to, both parts as texts.
    virtual void setAddress(const std::string& ip, const std::string& port) = 0;
    // Host and port joined by a colon; empty when the login reply gave none.
    virtual std::string getHallIP() const = 0;
    // Entries of the same form, in the order they are tried; none when the reply had no list.
    virtual std::optional<std::vector<std::string>> getBackupIp() const = 0;
};

}  // namespace rdv
