/*
 * Points the overlay's text sink at the newest HudLines object, recording each drawn line with its
 * position until that object is destroyed and unhooks it.
 */
#include "support/hud_lines.h"

#include "game/overlay.h"

namespace {
HudLines* capture = nullptr;
} // namespace

std::ostream& operator<<(std::ostream& out, const HudLine& line) {
    return out << "(" << line.x << ", " << line.y << ") \"" << line.text << "\"";
}

HudLines::HudLines() {
    capture = this;
    textLineSink = [](float x, float y, const char* text) {
        capture->lines.push_back({x, y, text});
    };
}

HudLines::~HudLines() {
    textLineSink = nullptr;
    capture = nullptr;
}
