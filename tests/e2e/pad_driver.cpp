// The program played with pads made in software: the program's own start-up and main loop, with a
// second thread that takes pad commands from standard input, one a line:
//   plug                      a new pad (answers "pad N" on standard output)
//   unplug N
//   press N BUTTON, release N BUTTON
//   axis N AXIS VALUE         sticks -1 to 1 (right, down positive), triggers 0 to 1
// BUTTON is a b x y back guide start leftstick rightstick leftshoulder rightshoulder dpup dpdown
// dpleft dpright; AXIS is leftx lefty rightx righty lefttrigger righttrigger. Send commands only
// once the window is there: the controller support starts with it.
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "app/main_loop.h"
#include "platform/input/virtual_pad.h"

namespace {

// In the order of PadButton and PadAxis.
const char kButtonNames[] = "a b x y back guide start leftstick rightstick leftshoulder "
                            "rightshoulder dpup dpdown dpleft dpright";
const char kAxisNames[] = "leftx lefty rightx righty lefttrigger righttrigger";

int indexOf(const char* names, const std::string& name) {
    std::istringstream words(names);
    std::string word;
    for (int i = 0; words >> word; ++i)
        if (word == name)
            return i;
    return -1;
}

void runCommand(const std::string& line) {
    std::istringstream words(line);
    std::string command, name;
    int pad = -1;
    words >> command;
    if (command == "plug") {
        std::cout << "pad " << platform::attachVirtualPad() << std::endl;
        return;
    }
    words >> pad;
    if (command == "unplug") {
        platform::detachVirtualPad(pad);
    } else if (command == "press" || command == "release") {
        words >> name;
        const int button = indexOf(kButtonNames, name);
        if (button >= 0)
            platform::setVirtualPadButton(pad, platform::PadButton(button), command == "press");
        else
            std::cerr << "pad driver: no button " << name << std::endl;
    } else if (command == "axis") {
        float value = 0.0f;
        words >> name >> value;
        const int axis = indexOf(kAxisNames, name);
        if (axis >= 0)
            platform::setVirtualPadAxis(pad, platform::PadAxis(axis), value);
        else
            std::cerr << "pad driver: no axis " << name << std::endl;
    } else if (!command.empty()) {
        std::cerr << "pad driver: unknown command " << command << std::endl;
    }
}

void readCommands() {
    std::string line;
    while (std::getline(std::cin, line))
        runCommand(line);
}

} // namespace

int main() {
    std::thread(readCommands).detach();
    return runProgram();
}
