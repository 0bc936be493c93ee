/*
 * Sends each SDL event through one switch that acts on the director, its event dispatcher or the
 * focused text handlers and returns true, or returns false for events it has no use for. pump runs
 * the queue through that switch and ignores the answer. Two things carry over between events:
 * mouseDown_, which ties a press to its moves and release, and the window size, which designPoint
 * uses to undo stretching.
 */
#include "engine/platform/SdlInput.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/platform/TextInput.h"

namespace engine {

Vec2 SdlInput::designPoint(int x, int y) const {
    // A window resized away from the frame's size shows the frame stretched: back to frame pixels
    // first, then through the same mapping the renderer draws with.
    float px = windowW_ > 0 ? static_cast<float>(x) * width_ / windowW_ : static_cast<float>(x);
    // With a frame 600 high in a window 1200 high, a click at y 300 becomes 300 * 600 / 1200 =
    // 150. A size of 0, the value until setWindowSize is called, skips the scaling and so the
    // division by zero.
    float py = windowH_ > 0 ? static_cast<float>(y) * height_ / windowH_ : static_cast<float>(y);
    return director_.getViewport().toDesign({px, py}, static_cast<float>(height_));
}

bool SdlInput::handle(const SDL_Event& e) {
    auto& events = director_.getEventDispatcher();
    switch (e.type) {
        case SDL_QUIT:
            director_.end();
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            mouseDown_ = true;
            events.touchBegan(0, designPoint(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (!mouseDown_) return false;
            events.touchMoved(0, designPoint(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release with no press seen before it is ignored, so the dispatcher gets no
            // touchEnded without an earlier touchBegan.
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return false;
            mouseDown_ = false;
            events.touchEnded(0, designPoint(e.button.x, e.button.y));
            return true;
        case SDL_TEXTINPUT:
            if (!TextInput::hasFocus()) return false;
            TextInput::deliverText(e.text.text);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode k = e.key.keysym.sym;
            // Only presses are diverted to the edit box. Keys it does not edit with leave the
            // inner switch and are tried as engine keys below.
            if (TextInput::hasFocus() && down) {
                switch (k) {
                    case SDLK_BACKSPACE: TextInput::deliverKey(TextEditKey::Backspace); return true;
                    case SDLK_DELETE: TextInput::deliverKey(TextEditKey::Delete); return true;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: TextInput::deliverKey(TextEditKey::Enter); return true;
                    case SDLK_LEFT: TextInput::deliverKey(TextEditKey::Left); return true;
                    case SDLK_RIGHT: TextInput::deliverKey(TextEditKey::Right); return true;
                    case SDLK_HOME: TextInput::deliverKey(TextEditKey::Home); return true;
                    case SDLK_END: TextInput::deliverKey(TextEditKey::End); return true;
                    default: break;
                }
            }
            // Reached with the text focus held too, so Escape still means Back while typing.
            // Letter keys return false here; their text arrives separately as SDL_TEXTINPUT.
            KeyCode code;
            if (k == SDLK_ESCAPE || (k == SDLK_BACKSPACE && !TextInput::hasFocus())) code = KeyCode::Back;
            else if (k == SDLK_F1) code = KeyCode::Menu;
            else return false;
            // Held keys repeat on the desktop; a phone's back key does not.
            if (down && e.key.repeat) return true;
            if (down) events.keyPressed(code);
            else events.keyReleased(code);
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Hiding and minimising can both be reported for one change, so the state
                    // check keeps the director from being told twice.
                    if (!director_.isInBackground()) director_.applicationDidEnterBackground();
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (director_.isInBackground()) director_.applicationWillEnterForeground();
                    // Runs even when the director was not in the background, since the window's
                    // picture may need showing again either way.
                    if (onExpose_) onExpose_();
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (onExpose_) onExpose_();
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

void SdlInput::pump() {
    // SDL_PollEvent does not wait, so this returns once the queue is empty. SDL wants it called on
    // the thread that started video.
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

}  // namespace engine
