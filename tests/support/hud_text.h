// The lines of text the overlay draws, read as text for as long as this lives: one line each,
// "x y text", positions in the overlay's units.
#pragma once

#include <string>

class HudText {
  public:
    HudText();
    ~HudText();
    HudText(const HudText&) = delete;
    HudText& operator=(const HudText&) = delete;

    std::string lines;
};
