/*
 * Checks that typed text is plain digits and within bounds before converting it; a size is split
 * at its first 'x', and each side is checked the same way.
 */
#include "app/typed_values.h"

#include <cstdlib>

namespace {

// More digits than any accepted value has, and few enough to fit an int.
constexpr std::size_t kMostDigits = 9;

} // namespace

bool parseWholeNumber(const std::string& text, int low, int high, int* value) {
    // The nine-digit cap keeps atoi within int range, so "1000000000" is refused before
    // conversion.
    if (text.empty() || text.size() > kMostDigits ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int number = std::atoi(text.c_str());
    if (number < low || number > high)
        return false;
    *value = number;
    return true;
}

bool parseSizeText(const std::string& text, int largestSide, int* width, int* height) {
    // With "800x600x2", the right part "600x2" fails the digit check, and "x600" gives an empty
    // left part, which is refused too.
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos)
        return false;
    int w = 0;
    int h = 0;
    if (!parseWholeNumber(text.substr(0, cross), 1, largestSide, &w) ||
        !parseWholeNumber(text.substr(cross + 1), 1, largestSide, &h))
        return false;
    *width = w;
    *height = h;
    return true;
}
