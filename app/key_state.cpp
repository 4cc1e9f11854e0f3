#include "app/key_state.h"

unsigned char keyState[256];

namespace {

constexpr std::uint32_t kKeyCount = sizeof keyState;
bool pressUnseen[kKeyCount];
bool releaseWaiting[kKeyCount];

} // namespace

void pressKey(std::uint32_t virtualKey) {
    // Codes come from outside; one beyond the table must not write past it.
    if (virtualKey >= kKeyCount)
        return;
    // Auto-repeats of a key the controls already see down are not new presses.
    if (!keyState[virtualKey])
        pressUnseen[virtualKey] = true;
    releaseWaiting[virtualKey] = false;
    keyState[virtualKey] = 1;
}

void releaseKey(std::uint32_t virtualKey) {
    if (virtualKey >= kKeyCount)
        return;
    if (pressUnseen[virtualKey])
        releaseWaiting[virtualKey] = true;
    else
        keyState[virtualKey] = 0;
}

void releaseTapsSeenByControls() {
    for (std::uint32_t key = 0; key < kKeyCount; ++key) {
        pressUnseen[key] = false;
        if (releaseWaiting[key]) {
            releaseWaiting[key] = false;
            keyState[key] = 0;
        }
    }
}
