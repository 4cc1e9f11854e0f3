// What --save writes, and where.
#include "app/settings_save.h"

#include "app/command_line.h"
#include "app/display_settings.h"
#include "app/player_settings.h"
#include "platform/messages/message_box.h"

namespace {

void saveDisplaySettings() {
    std::string reason;
    if (rewriteDisplaySettings(&reason))
        return;
    platform::messageDetail(("cannot write res.cfg (" + reason +
                             "); --save did not remember the size, samples or background")
                                .c_str());
}

} // namespace

void saveCommandLineSettings(const CommandLine& line) {
    if (commandLineChangesDisplaySettings(line))
        saveDisplaySettings();
    // Its own failure is reported where it is written.
    saveAllPlayerSettings();
}
