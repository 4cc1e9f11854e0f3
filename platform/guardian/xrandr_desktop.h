// Internal to platform/: the X server's screen over XRandR: the desktop's mode as the mode guardian
// sees and sets it, and whether the server's modes are real.
#pragma once

#include <memory>

#include "platform/guardian/mode_guardian.h"

namespace platform {

// Connects to the X display in DISPLAY and remembers the screen's mode as it is now; null when
// there is no display or it cannot switch modes (no XRandR 1.2, or XWayland). One guardian guards
// a screen at a time: while another holds it, the screen's mode may be another game's rather than
// the desktop's, so nothing is remembered, `heldByAnother` is set and the result is null.
std::unique_ptr<DesktopModes> openXrandrDesktop(bool* heldByAnother);
// XWayland offers the modes of a real X server but only pretends to switch them (it marks the
// window for the compositor to scale, which not every compositor does). False for a real X
// server, and when the display in DISPLAY cannot be reached.
bool xDisplayIsXWayland();

} // namespace platform
