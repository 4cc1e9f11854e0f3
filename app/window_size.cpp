// The window's first size.
#include "app/window_size.h"

namespace {

using platform::WindowSize;

bool isRemembered(WindowSize size) {
    return size.width != 0 || size.height != 0;
}

// No window is larger than the largest screen; a size that is, was never one the player had.
bool fitsSomeScreen(WindowSize size, WindowSize largest) {
    if (size.width <= 0 || size.height <= 0)
        return false;
    if (largest.width <= 0 || largest.height <= 0)
        return true;
    return size.width <= largest.width && size.height <= largest.height;
}

// As large as fits in `room` with the shape of `size`, never larger than `size` itself. Compared
// as products, so that no rounding decides which side limits.
WindowSize shrinkToFit(WindowSize size, WindowSize room) {
    if (room.width <= 0 || room.height <= 0)
        return size;
    if (size.width <= room.width && size.height <= room.height)
        return size;
    const long long wide = static_cast<long long>(room.width) * size.height;
    const long long tall = static_cast<long long>(room.height) * size.width;
    WindowSize fitted = room;
    if (wide > tall)
        fitted.width = int(tall / size.height);
    else
        fitted.height = int(wide / size.width);
    if (fitted.width < 1)
        fitted.width = 1;
    if (fitted.height < 1)
        fitted.height = 1;
    return fitted;
}

} // namespace

WindowSize windowSizeFor(const WindowSizeInputs& inputs, bool* refused) {
    WindowSize size = inputs.picture;
    if (isRemembered(inputs.remembered)) {
        const bool usable = fitsSomeScreen(inputs.remembered, inputs.largestScreen);
        if (usable)
            size = inputs.remembered;
        if (refused)
            *refused = !usable;
    }
    WindowSize room;
    if (inputs.workArea.width > 0 && inputs.workArea.height > 0) {
        room.width = inputs.workArea.width - inputs.frame.width;
        room.height = inputs.workArea.height - inputs.frame.height;
    }
    return shrinkToFit(size, room);
}
