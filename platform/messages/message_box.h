// Modal error messages. The text also goes to standard error, so a message is never lost when no
// desktop is there to show the box. Tests capture messages instead of showing boxes.
#pragma once

#include <functional>

namespace platform {

void messageBox(const char* caption, const char* text);

using MessageCapture = std::function<void(const char* caption, const char* text)>;
// While a capture is set, messages go to it instead of a box or standard error.
void setMessageCapture(MessageCapture capture);

// One line on standard error, "kavo-ship: TEXT", never a box: what a player needs to put a failure
// right (which file, and why), beside the message that reports it or where no message is shown.
void messageDetail(const char* text);

using DetailCapture = std::function<void(const char* text)>;
// While set, detail lines go to it instead of standard error. While only a message capture is
// set, they are dropped with the messages they explain.
void setDetailCapture(DetailCapture capture);

} // namespace platform
