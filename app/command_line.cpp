// Options are looked up in one table; each takes its value either as the next argument or after
// '=' ("--size 800x600", "--size=800x600").
#include "app/command_line.h"

#include "app/display_settings.h"
#include "app/typed_values.h"

// Written only when a parse succeeds, because parseCommandLine builds into a local copy first;
// after a failed parse it keeps its defaults.
CommandLine commandLine;

namespace {

// A value the parse refuses returns false before anything is stored, and that failure ends the
// whole command line.
bool takeSize(const std::string& value, CommandLine* line) {
    int width = 0;
    int height = 0;
    if (!parseSizeText(value, int(kLargestPictureSide), &width, &height))
        return false;
    line->size = PictureSize{std::uint32_t(width), std::uint32_t(height)};
    return true;
}

bool takeSamples(const std::string& value, CommandLine* line) {
    int samples = 0;
    if (!parseWholeNumber(value, 0, kMostSamples, &samples))
        return false;
    line->samples = samples;
    return true;
}

bool takeVolume(const std::string& value, CommandLine* line) {
    int percent = 0;
    if (!parseWholeNumber(value, 0, 100, &percent))
        return false;
    line->volumePercent = percent;
    return true;
}

// Each row of kOptions fills exactly one of takeValue and set, and parseCommandLine chooses the
// path by whether takeValue is null.
struct Option {
    const char* name;
    // For an option with a value: what it accepts, for the error line; null for a switch.
    const char* accepts;
    bool (*takeValue)(const std::string& value, CommandLine* line);
    void (*set)(CommandLine* line);
};

// Names are matched whole by findOption, so an abbreviation such as "--vol" is an unknown option.
const Option kOptions[] = {
    {"--help", nullptr, nullptr, [](CommandLine* l) { l->help = true; }},
    {"-h", nullptr, nullptr, [](CommandLine* l) { l->help = true; }},
    {"--window", nullptr, nullptr, [](CommandLine* l) { l->show = ShowMode::Window; }},
    {"--fullscreen", nullptr, nullptr, [](CommandLine* l) { l->show = ShowMode::FullScreen; }},
    {"--size", "WIDTHxHEIGHT, each from 1 to 16384 (as 1024x768)", takeSize, nullptr},
    {"--samples", "a number of samples from 0 (none) to 32", takeSamples, nullptr},
    {"--no-background", nullptr, nullptr, [](CommandLine* l) { l->noBackground = true; }},
    {"--list-modes", nullptr, nullptr, [](CommandLine* l) { l->listModes = true; }},
    {"--mute", nullptr, nullptr, [](CommandLine* l) { l->mute = true; }},
    {"--volume", "a level from 0 to 100", takeVolume, nullptr},
    {"--invert-y", nullptr, nullptr, [](CommandLine* l) { l->invertY = true; }},
    {"--save", nullptr, nullptr, [](CommandLine* l) { l->save = true; }},
};

// A linear scan that returns the first row whose name equals the text, or null when there is none.
const Option* findOption(const std::string& name) {
    for (const Option& option : kOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

// Cut to 40 characters, so a very long argument cannot flood the one-line error.
std::string quoted(const std::string& text) {
    return "\"" + text.substr(0, 40) + "\"";
}

} // namespace

// Index 0, the program's own name, is skipped. A repeated option is applied again, so "--volume 20
// --volume 50" ends with 50.
bool parseCommandLine(int argc, const char* const argv[], CommandLine* result, std::string* error) {
    CommandLine line;
    bool windowGiven = false;
    bool fullScreenGiven = false;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        // For "--size=800x600", name becomes "--size" and the value is the text after the first
        // '='. Without '=', find gives npos and name is the whole argument.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        // Only text starting with '-' is looked up, so a bare "800x600" is reported as unknown.
        const Option* option = argument.rfind("-", 0) == 0 ? findOption(name) : nullptr;
        if (!option) {
            *error = "unknown option " + quoted(argument) + "; kavo-ship --help lists the options";
            return false;
        }
        if (!option->takeValue) {
            // Rejects a switch given a value, as "--mute=1".
            if (equals != std::string::npos) {
                *error = std::string(option->name) + " takes no value";
                return false;
            }
            option->set(&line);
            // Recorded rather than refused on the spot, since the conflict can appear in either
            // order.
            windowGiven |= name == "--window";
            fullScreenGiven |= name == "--fullscreen";
            continue;
        }
        // Without '=', the next argument is taken as the value whatever it looks like. "--size
        // --mute" therefore fails with "--mute" quoted as the size.
        const bool valueFollows = equals == std::string::npos;
        if (valueFollows && index + 1 >= argc) {
            *error = std::string(option->name) + " needs a value: " + option->accepts;
            return false;
        }
        const std::string value = valueFollows ? argv[++index] : argument.substr(equals + 1);
        if (!option->takeValue(value, &line)) {
            *error =
                std::string(option->name) + " takes " + option->accepts + ", not " + quoted(value);
            return false;
        }
    }
    // Both given is an error, not last-one-wins, even though each only sets `show`.
    if (windowGiven && fullScreenGiven) {
        *error = "--window and --fullscreen exclude each other; give one";
        return false;
    }
    *result = line;
    return true;
}

const char* commandLineHelp() {
    return "Options (each for this run only, unless --save is given):\n"
           "  --window            show the game in a window (Alt+Enter or F11 switches)\n"
           "  --fullscreen        show the game full screen\n"
           "  --size WxH          the picture's size, as 1024x768 (res.cfg's first line)\n"
           "  --samples N         multisampling: 0 for none, or 2, 4, 8, ... samples\n"
           "  --no-background     no star-field background\n"
           "  --volume N          the sound's volume, 0 to 100 (and the sound on)\n"
           "  --mute              no sound\n"
           "  --invert-y          the game controller's left stick flipped up and down\n"
           "  --save              remember these settings (res.cfg and settings.cfg)\n"
           "  --list-modes        print the screen's modes, one a line, and end\n"
           "  -h, --help          this text\n";
}

void applyCommandLineToPlayerSettings(const CommandLine& line, PlayerSettings* settings) {
    // Only choices actually given are laid over the file's values; an empty optional leaves that
    // setting as read.
    if (line.show)
        settings->show = *line.show;
    // Asking for a level means wanting to hear it, unless --mute is given as well.
    if (line.volumePercent) {
        // The volume unmutes first and --mute is checked after it, so "--volume 50 --mute" and
        // "--mute --volume 50" both end muted at 50.
        settings->volumePercent = *line.volumePercent;
        settings->muted = false;
    }
    if (line.mute)
        settings->muted = true;
    if (line.invertY)
        settings->invertY = true;
}

void applyCommandLineToDisplaySettings(const CommandLine& line, DisplaySettings* settings) {
    if (line.size) {
        settings->width = line.size->width;
        settings->height = line.size->height;
    }
    if (line.samples)
        settings->multisampleSamples = *line.samples;
    // The switch can only turn the background off; nothing on the command line turns it back on.
    if (line.noBackground)
        settings->showBackground = 0;
}

// Only the res.cfg fields count. --window, --fullscreen, --volume, --mute and --invert-y belong to
// settings.cfg, per the help text.
bool commandLineChangesDisplaySettings(const CommandLine& line) {
    return line.size || line.samples || line.noBackground;
}
