#pragma once
// The back key (registry entry KeypadManager): each scene attaches it to itself when it is built.
// A press hides the busy spinner, else closes the top popup, else acts by the running scene's name.
// So far the scene actions are those of the gold-room list (back to the lobby) and the error screen
// (the program ends); the exit dialog and leaving the table come with the dialogs and the table.
#include <memory>

namespace engine {
class Node;
}

namespace rdv {

class KeypadManager {
public:
    static constexpr const char* LAYER_NAME = "KeypadLayer";

    // Adds a full-screen layer (z 0) that handles the keys for as long as the scene lives.
    void addToScene(engine::Node* scene);
    // The back key's rule, as a press runs it.
    void onBackPressed();
};

}  // namespace rdv
