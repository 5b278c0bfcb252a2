// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/SdlKeys.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

namespace engine {

// Folds SDL key codes and controller buttons into one set of key names, so a pad button and the
// key it stands for give the same string. Letters and digits need no table because their key codes
// are their ASCII values: 97 becomes "a". Letter codes stay lower case with Shift held, and
// `modifiers` matters only for Tab. Neither function keeps state.
std::string SdlKeyName(int keycode, int modifiers) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return std::string(1, static_cast<char>(keycode));
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return std::string(1, static_cast<char>(keycode));
    switch (keycode) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "escape";
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "return";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_TAB:
            // KMOD_SHIFT covers both the left and the right Shift bit.
            return (modifiers & KMOD_SHIFT) ? "shift+tab" : "tab";
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return "plus";
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return "minus";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        // Keypad digits end here too: their codes lie outside the SDLK_0 to SDLK_9 range.
        default:
            return {};
    }
}

std::string SdlPadButtonName(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "right";
        case SDL_CONTROLLER_BUTTON_A:
            return "return";
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START:
            return "escape";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            // The modifier is part of the name, just as SdlKeyName writes it for Tab with Shift.
            return "shift+tab";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "tab";
        case SDL_CONTROLLER_BUTTON_X:
            return "minus";
        case SDL_CONTROLLER_BUTTON_Y:
            return "plus";
        default:
            return {};
    }
}

}  // namespace engine
