#pragma once
// The loudspeaker line queue (registry entry SpeakerManager). Broadcast lines from the game server
// wait here for the ticker; the scene base asks for the next one on every scene entry. So far no
// line is queued, so there is never a next one.
namespace rdv {

class SpeakerManager {
public:
    void playNext() {}
};

}  // namespace rdv
