#pragma once
// The keyboard focus of text entry. An edit box that takes the focus receives typed text and the
// editing keys; while no edit box has it, Backspace is the back key like Escape.
#include <functional>
#include <string>

namespace engine {

enum class TextEditKey { Backspace, Delete, Enter, Left, Right, Home, End };

class TextInput {
public:
    using TextFn = std::function<void(const std::string& utf8)>;
    using KeyFn = std::function<void(TextEditKey)>;

    // Gives the focus to `owner` (taking it from whoever had it).
    static void setFocus(const void* owner, TextFn onText, KeyFn onKey);
    // Drops the focus if `owner` has it.
    static void clearFocus(const void* owner);
    static bool hasFocus();
    static const void* focusOwner();

    // The window's event pump hands typed text and editing keys here.
    static void deliverText(const std::string& utf8);
    static void deliverKey(TextEditKey key);
};

}  // namespace engine
