// The tap rule over `keyState`: a release is held back only for a press no controls pass saw.
#include "app/key_taps.h"

#include "app/app_window.h"

namespace {

constexpr std::uint32_t kKeyCount = sizeof keyState;
bool pressUnseen[kKeyCount];
bool releaseWaiting[kKeyCount];

} // namespace

void recordKeyDown(std::uint32_t virtualKey) {
    // Codes come from outside; one beyond the table must not write past it.
    if (virtualKey >= kKeyCount)
        return;
    // Auto-repeats of a key the controls already see down are not new presses.
    if (!keyState[virtualKey])
        pressUnseen[virtualKey] = true;
    releaseWaiting[virtualKey] = false;
    keyState[virtualKey] = 1;
}

void recordKeyUp(std::uint32_t virtualKey) {
    if (virtualKey >= kKeyCount)
        return;
    if (pressUnseen[virtualKey])
        releaseWaiting[virtualKey] = true;
    else
        keyState[virtualKey] = 0;
}

void controlsSawKeys() {
    for (std::uint32_t key = 0; key < kKeyCount; ++key) {
        pressUnseen[key] = false;
        if (releaseWaiting[key]) {
            releaseWaiting[key] = false;
            keyState[key] = 0;
        }
    }
}
