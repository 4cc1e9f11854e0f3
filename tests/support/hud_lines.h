// The lines of text the overlay draws, read as text with their positions, for as long as this
// lives.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct HudLine {
    float x = 0.0f;
    float y = 0.0f;
    std::string text;
    bool operator==(const HudLine& other) const {
        return x == other.x && y == other.y && text == other.text;
    }
};

std::ostream& operator<<(std::ostream& out, const HudLine& line);

class HudLines {
  public:
    HudLines();
    ~HudLines();
    HudLines(const HudLines&) = delete;
    HudLines& operator=(const HudLines&) = delete;

    std::vector<HudLine> lines;
};
