/*
 * Implements the platform's display, window and context functions against the one global
 * fake::Display. Each call that changes something first appends its name and arguments to
 * apptest::callLog(), then checks the refuse fields and the current window and context flags
 * before it updates them. Tests set the answers, drive the shell, and then read back both the
 * flags and the log; callsStartingWith filters the log. The window context is only flags: making
 * it current forwards to the offscreen GL context, and getProcAddress serves entry points from
 * that context. Call order matters: a window, then a pixel format before it is shown, then a
 * context.
 */
#include "context/fake_display.h"

#include <algorithm>

#include "app_test_objects.h"
#include "platform/display/display.h"
#include "platform/display/video_state.h"
#include "platform/display/window_mode.h"
#include "platform/display/window_state.h"
#include "platform/offscreen/offscreen_context.h"
#include "platform/offscreen/offscreen_state.h"

namespace fake {

// The shared fake state; every platform function below reads or writes it, so tests must reset it
// between cases.
Display display;

void resetDisplay() {
    // A default-constructed Display clears both the answers a test chose and what earlier calls
    // left. The offscreen context is then made current again, since makeCurrent(false) may have
    // released it.
    display = Display();
    platform::makeOffscreenContextCurrent(true);
}

// compare(0, size, prefix) skips calls shorter than the prefix. An empty prefix returns the whole
// log.
std::vector<std::string> callsStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& call : apptest::callLog())
        if (call.compare(0, prefix.size(), prefix) == 0)
            found.push_back(call);
    return found;
}

namespace {

constexpr int kDesktopWidth = 1024;
constexpr int kDesktopHeight = 768;
constexpr int kPlainFormat = 1;
// The last mode accepted; screenSize reports it only while modeChanged is set, so a stale value
// left here is never read after a reset.
platform::DisplayMode currentMode;

void record(const std::string& call) {
    apptest::callLog().push_back(call);
}

// Either way of showing the window counts a first show once.
void markShown() {
    // shown goes back to false in createWindow and destroyWindow, so each new window can count
    // once more.
    if (!display.shown)
        ++display.windowsShown;
    display.shown = true;
}

} // namespace
} // namespace fake

namespace platform {

using fake::display;
using fake::markShown;
using fake::record;

bool changeDisplayMode(const DisplayMode& mode) {
    record("changeDisplayMode(" + std::to_string(mode.width) + "x" + std::to_string(mode.height) +
           ")");
    // The attempt is logged before the refusal, so failed calls still appear in the log.
    if (display.refuseMode)
        return false;
    display.modeChanged = true;
    fake::currentMode = mode;
    return true;
}

void restoreDisplayMode() {
    record("restoreDisplayMode");
    display.modeChanged = false;
}

void screenSize(int* width, int* height) {
    *width = display.modeChanged ? int(fake::currentMode.width) : fake::kDesktopWidth;
    *height = display.modeChanged ? int(fake::currentMode.height) : fake::kDesktopHeight;
}

bool createWindow(const char*, int, int) {
    record("createWindow");
    // windowsMade counts successful creations and never goes down. With windowsAllowed = 1 the
    // first window is made and any second one is refused, even after destroyWindow.
    if (display.window || display.windowsMade >= display.windowsAllowed)
        return false;
    display.window = true;
    // A new window starts unshown and with no format, so setPixelFormat and then createContext
    // must follow.
    display.shown = false;
    display.windowFormat = 0;
    ++display.windowsMade;
    return true;
}

bool showWindow() {
    record("showWindow");
    if (!display.window || display.refuseShow)
        return false;
    markShown();
    return true;
}

void destroyWindow() {
    record("destroyWindow");
    display.window = false;
    display.shown = false;
    display.inWindow = false;
}

bool windowExists() {
    return display.window;
}

void clientSize(int* width, int* height) {
    *width = 0;
    *height = 0;
    // Without a window the size stays 0x0. With one it follows screenSize, for example 800x600
    // after changeDisplayMode(800x600).
    if (display.window)
        screenSize(width, height);
}

void showCursor(bool visible) {
    record(visible ? "showCursor(1)" : "showCursor(0)");
    display.cursorVisible = visible;
}

int choosePixelFormat(const PixelFormatRequest&) {
    record("choosePixelFormat");
    return display.window ? fake::kPlainFormat : 0;
}

// Formats with samples are numbered 100 + their sample count.
int chooseMultisampleFormat(const PixelFormatRequest& request) {
    record("chooseMultisampleFormat(" + std::to_string(request.samples) + ")");
    // With maxSamples 4, a request for 16 or 8 gives 0, 4 gives 104 and 2 gives 102.
    return request.samples <= display.maxSamples ? 100 + request.samples : 0;
}

bool setPixelFormat(int format) {
    record("setPixelFormat(" + std::to_string(format) + ")");
    // A format is refused once the window has been shown or a context exists.
    if (!display.window || display.shown || display.context)
        return false;
    display.windowFormat = format;
    return true;
}

bool createContext() {
    record("createContext");
    // A context needs a window whose format is nonzero.
    if (display.refuseContext || !display.window || display.windowFormat == 0)
        return false;
    display.context = true;
    return true;
}

bool makeCurrent(bool current) {
    record(current ? "makeCurrent(1)" : "makeCurrent(0)");
    // Releasing is always allowed; making current needs a context. The result is the offscreen
    // context's answer.
    if (current && !display.context)
        return false;
    display.contextCurrent = current;
    return makeOffscreenContextCurrent(current);
}

void deleteContext() {
    record("deleteContext");
    display.context = false;
}

void swapBuffers() {}

void* getProcAddress(const char* name) {
    const auto& missing = display.missingEntryPoints;
    // Null while no context is current or while the name is listed as missing; otherwise the
    // offscreen context's entry point is returned.
    if (!display.contextCurrent || std::find(missing.begin(), missing.end(), name) != missing.end())
        return nullptr;
    return offscreenProcAddress(name);
}

const char* windowSystemExtensions() {
    return display.extensions;
}

const char* multisampleExtensionName() {
    return display.multisampleExtension;
}

bool hasMultisampleFormats() {
    return display.window && display.maxSamples > 1;
}

WindowSize desktopWorkArea() {
    return WindowSize{fake::kDesktopWidth, fake::kDesktopHeight};
}

WindowSize largestScreen() {
    return WindowSize{fake::kDesktopWidth, fake::kDesktopHeight};
}

WindowSize windowFrameAllowance() {
    return WindowSize{};
}

// A show in a window counts as a show and clears modeChanged, so screenSize falls back to the
// desktop's 1024x768.
bool showInWindow(WindowSize inside) {
    record("showInWindow(" + std::to_string(inside.width) + "x" + std::to_string(inside.height) +
           ")");
    if (!display.window)
        return false;
    markShown();
    display.inWindow = true;
    display.modeChanged = false;
    return true;
}

bool showFullScreen() {
    record("showFullScreen");
    display.inWindow = false;
    // This sets modeChanged even when there is no window; the result only tells whether a window
    // exists.
    display.modeChanged = true;
    return display.window;
}

bool shownInWindow() {
    return display.window && display.inWindow;
}

void windowResizedBySystem(int, int) {}

WindowSize windowInsideSize() {
    return display.inWindow ? WindowSize{800, 600} : WindowSize{};
}

// Clears window, shown, context and modeChanged without logging; inWindow, contextCurrent and
// cursorVisible are left as they were.
void closeDisplay() {
    display.window = false;
    display.shown = false;
    display.context = false;
    display.modeChanged = false;
}

// The message box asks for the window to own it; the fake has no real one.
SDL_Window* videoWindow() {
    return nullptr;
}

} // namespace platform
