/*
 * Keeps one process-wide focus record, an owner pointer with two callbacks, and forwards typed
 * text and editing keys to the callbacks it holds.
 */
#include "engine/platform/TextInput.h"

namespace engine {

namespace {
struct Focus {
    const void* owner = nullptr;
    TextInput::TextFn onText;
    TextInput::KeyFn onKey;
};
Focus& focus() {
    static Focus f;
    return f;
}
}  // namespace

void TextInput::setFocus(const void* owner, TextFn onText, KeyFn onKey) {
    focus() = {owner, std::move(onText), std::move(onKey)};
}

void TextInput::clearFocus(const void* owner) {
    // The check lets an edit box that already lost the focus clear it late without taking it from
    // the new owner.
    if (focus().owner == owner) focus() = {};
}

bool TextInput::hasFocus() { return focus().owner != nullptr; }

const void* TextInput::focusOwner() { return focus().owner; }

void TextInput::deliverText(const std::string& utf8) {
    auto fn = focus().onText;  // a handler may move the focus
    if (fn) fn(utf8);
}

void TextInput::deliverKey(TextEditKey key) {
    // Copied for the same reason as in deliverText: replacing the record would destroy the
    // function while it runs.
    auto fn = focus().onKey;
    if (fn) fn(key);
}

}  // namespace engine
