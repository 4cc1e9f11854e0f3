// Numbers and sizes as a player types them, on the command line and in settings.cfg: plain
// decimal digits only (no sign, no blanks, no exponent), so that nothing odd slips through.
#pragma once

#include <string>

// A whole number within [low, high]; false, with `value` untouched, for anything else.
bool parseWholeNumber(const std::string& text, int low, int high, int* value);
// "WIDTHxHEIGHT", each side within [1, largestSide]; false, with nothing written, otherwise.
bool parseSizeText(const std::string& text, int largestSide, int* width, int* height);
