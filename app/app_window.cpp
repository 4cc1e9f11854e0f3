// The full-screen window: the display mode from "res.cfg", then a borderless window covering the
// screen in that mode. Also home of the window and context globals the other parts read.
#include "app/app_window.h"

#include <string>

#include "app/display_settings.h"
#include "platform/display/display.h"
#include "platform/messages/message_box.h"

bool vboSupported = false;
PFNGLGENBUFFERSARBPROC glGenBuffersARB = nullptr;
PFNGLBINDBUFFERARBPROC glBindBufferARB = nullptr;
PFNGLBUFFERDATAARBPROC glBufferDataARB = nullptr;
PFNGLDELETEBUFFERSARBPROC glDeleteBuffersARB = nullptr;
bool multisampleOn = false;
std::int32_t chosenPixelFormat = 0;
std::int32_t sampleCount = 0;
bool renderingContextExists = false;

namespace {

std::string offeredModes() {
    std::string list;
    for (const platform::DisplayMode& mode : platform::screenModes()) {
        if (!list.empty())
            list += ", ";
        list += std::to_string(mode.width) + "x" + std::to_string(mode.height);
    }
    return list.empty() ? "none that could be read" : list;
}

// Beside the message box, which names nothing: what was asked, where, and what there is.
void reportRefusedMode(const char* what) {
    const std::string detail = std::string(what) + " " + displaySizeAsWritten() +
                               ", asked for in " + settingsFilePath() +
                               ". The screen offers: " + offeredModes() + ".";
    platform::messageDetail(detail.c_str());
}

} // namespace

bool createAppWindow() {
    readDisplaySettings();
    // A mode the screen refuses ends start-up: the user is told to change "res.cfg".
    if (!platform::changeDisplayMode(displayMode)) {
        reportRefusedMode("the screen has no mode of");
        return false;
    }
    // The size the screen really has in the new mode, which is what the window must cover.
    int width = 0;
    int height = 0;
    platform::screenSize(&width, &height);
    return platform::createWindow(kWindowTitle, width, height);
}

bool showAppWindow() {
    if (platform::showWindow())
        return true;
    reportRefusedMode("the screen did not switch to");
    return false;
}
