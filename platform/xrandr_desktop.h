// Internal to platform/: the desktop's mode over XRandR, as the mode guardian sees and sets it.
#pragma once

#include <memory>

#include "platform/mode_guardian.h"

namespace platform {

// Connects to the X display in DISPLAY and remembers the screen's mode as it is now; null when
// there is no display or it cannot switch modes (no XRandR 1.2).
std::unique_ptr<DesktopModes> openXrandrDesktop();

} // namespace platform
