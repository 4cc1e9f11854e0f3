// Writes an RGBA picture as a PNG file (8 bits a channel, with alpha) through libpng.
#pragma once

#include <string>

#include "tools/icon_image.h"

// False when the file could not be written.
bool writePng(const std::string& path, const RgbaImage& image);
