// What --save writes, and where.
#include "app/settings_save.h"

#include <cstdio>

#include "app/command_line.h"
#include "app/display_settings.h"
#include "app/player_settings.h"
#include "platform/files/whole_file.h"
#include "platform/messages/message_box.h"

namespace {

constexpr const char* kDisplaySettingsFile = "res.cfg";

std::string formatLine(const char* format, int value) {
    char line[128];
    std::snprintf(line, sizeof line, format, value);
    return line;
}

void saveDisplaySettings() {
    std::string reason;
    if (platform::replaceFile(kDisplaySettingsFile, formatDisplaySettings(displaySettings),
                              &reason))
        return;
    platform::messageDetail((std::string("cannot write ") + kDisplaySettingsFile + " (" + reason +
                             "); --save did not remember the size, samples or background")
                                .c_str());
}

} // namespace

std::string formatDisplaySettings(const DisplaySettings& settings) {
    char resolution[128];
    std::snprintf(resolution, sizeof resolution, "%d %d %d \t// resolution, bitrate\n",
                  int(settings.width), int(settings.height), int(settings.bitsPerPixel));
    return resolution + formatLine("%d \t\t// refresh rate\n", int(settings.refreshRate)) +
           formatLine("%d \t\t// vertex buffer; 0 - off, 1 - on\n", settings.useVertexBuffers) +
           formatLine("%d \t\t// multisampling; 0 - off, 2,4,8,16,... - number of samples\n",
                      settings.multisampleSamples) +
           formatLine("%d \t\t// background, 0 - off, 1 - on\n", settings.showBackground);
}

void saveCommandLineSettings(const CommandLine& line) {
    if (commandLineChangesDisplaySettings(line))
        saveDisplaySettings();
    // Its own failure is reported where it is written.
    saveAllPlayerSettings();
}
