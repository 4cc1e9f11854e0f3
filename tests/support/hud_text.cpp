/*
 * Hooks the overlay's text sink so each drawn line is appended to the live HudText's string until
 * destruction unhooks it.
 */
#include "support/hud_text.h"

#include <sstream>

#include "game/overlay.h"

namespace {
HudText* capture = nullptr;
} // namespace

HudText::HudText() {
    capture = this;
    textLineSink = [](float x, float y, const char* text) {
        std::ostringstream line;
        line << x << " " << y << " " << text << "\n";
        capture->lines += line.str();
    };
}

HudText::~HudText() {
    textLineSink = nullptr;
    capture = nullptr;
}
