// The event pump: SDL events become the window messages the program's window procedure handles.
// Our own posted messages come first, as they were queued before anything the pump finds.
#include "platform/input/events.h"

#include <SDL.h>

#include <deque>

#include "platform/display/video_state.h"
#include "platform/display/window_state.h"
#include "platform/input/game_pad_events.h"
#include "platform/input/key_map.h"
#include "platform/input/show_mode_keys.h"

namespace platform {
namespace {

std::deque<WindowMessage> postedMessages;

// A flood of events the program has no use for (mouse motion) must not keep one call busy; the
// rest waits for the next call.
constexpr int kMaxEventsPerPeek = 64;
// The longest a wait for a message sleeps before SDL is pumped again.
constexpr int kLongestWaitMs = 100;

WindowMessage makeMessage(MessageType type, std::uint32_t wParam) {
    WindowMessage message;
    message.type = type;
    message.wParam = wParam;
    return message;
}

bool translateKey(const SDL_KeyboardEvent& key, MessageType type, WindowMessage* message) {
    switch (showModeKey(key.keysym.scancode, key.keysym.sym, key.keysym.mod,
                        type == MessageType::KeyDown, key.repeat != 0)) {
    case ShowModeKey::Toggle:
        *message = makeMessage(MessageType::ToggleShowMode, 0);
        return true;
    case ShowModeKey::Ignore:
        return false;
    case ShowModeKey::None:
        break;
    }
    std::uint32_t virtualKey = virtualKeyForScancode(key.keysym.scancode, key.keysym.sym);
    if (virtualKey == 0)
        return false;
    *message = makeMessage(type, virtualKey);
    return true;
}

// Events still queued for a window the program has destroyed (focus leaving it for its
// successor, say) are not about the program's window.
bool aboutOurWindow(const SDL_WindowEvent& event) {
    SDL_Window* window = videoWindow();
    return window && event.windowID == SDL_GetWindowID(window);
}

bool translateWindowEvent(const SDL_WindowEvent& event, WindowMessage* message) {
    if (!aboutOurWindow(event))
        return false;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        *message = makeMessage(MessageType::Close, 0);
        return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // The screen saver and monitor power-down stay off only while the user is with us.
        SDL_DisableScreenSaver();
        *message = makeMessage(MessageType::ActivateApp, 1);
        return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SDL_EnableScreenSaver();
        *message = makeMessage(MessageType::ActivateApp, 0);
        return true;
    case SDL_WINDOWEVENT_EXPOSED:
        *message = makeMessage(MessageType::Paint, 0);
        return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        windowResizedBySystem(event.data1, event.data2);
        return false;
    default:
        return false;
    }
}

// False for events the program does not handle; they are dropped.
bool translate(const SDL_Event& event, WindowMessage* message) {
    switch (event.type) {
    case SDL_KEYDOWN: // auto-repeats arrive here too, as repeated key-downs
        return translateKey(event.key, MessageType::KeyDown, message);
    case SDL_KEYUP:
        return translateKey(event.key, MessageType::KeyUp, message);
    case SDL_QUIT: // also SIGINT and SIGTERM, so the close handling restores the desktop
        *message = makeMessage(MessageType::Close, 0);
        return true;
    case SDL_WINDOWEVENT:
        return translateWindowEvent(event.window, message);
    default:
        return translateGamePadEvent(event, message);
    }
}

} // namespace

bool peekMessage(WindowMessage* message) {
    if (!postedMessages.empty()) {
        *message = postedMessages.front();
        postedMessages.pop_front();
        return true;
    }
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    SDL_Event event;
    for (int i = 0; i < kMaxEventsPerPeek && SDL_PollEvent(&event); ++i) {
        if (translate(event, message))
            return true;
    }
    return false;
}

void waitMessage() {
    if (!postedMessages.empty() || !SDL_WasInit(SDL_INIT_EVENTS))
        return;
    // Not forever: SDL holds some events back for a while itself (on X11, a focus that returns
    // just after a mode change) and only lets them go when it is pumped again.
    SDL_WaitEventTimeout(nullptr, kLongestWaitMs);
}

void postMessage(const WindowMessage& message) {
    postedMessages.push_back(message);
}

} // namespace platform
