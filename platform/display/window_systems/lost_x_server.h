// Internal to platform/: what happens when the connection to the X server breaks (the session
// ends, the server restarts, an ssh -X link drops).
#pragma once

namespace platform {

// From now on a broken connection ends the program at once, with one line on standard error and
// a failure status. Xlib's own answer, exit(), would run the exit handlers, whose tear-down then
// waits on the dead connection for ever; nothing here touches it again.
void endOnLostXServer();

} // namespace platform
