#pragma once
// The running scene's name, which decides the message rows a packet is built and decoded by. The
// name belongs to the application object; core cannot see the app, so the app hands over a
// function that answers it, once at boot. Until then the name is empty.
#include <functional>
#include <string>

namespace rdv {

class RunningScene {
public:
    using NameSource = std::function<const std::string&()>;

    // An empty function makes the name empty again.
    static void setNameSource(NameSource source);
    // Asked when a builder is made and each time a received packet is decoded.
    static const std::string& name();
    static bool isRedorevRoom();
};

}  // namespace rdv
