// A clock moved by hand, installed for as long as it lives: the counter (microseconds unless the
// test says otherwise), the millisecond clocks, or no counter at all.
#pragma once

#include <cstdint>

#include "platform/clock/clock.h"

class ManualClock : public platform::ClockSource {
  public:
    ManualClock() { platform::setClockSource(this); }
    ~ManualClock() override { platform::setClockSource(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    bool queryPerformanceFrequency(std::int64_t* countsPerSecond) override {
        *countsPerSecond = frequency;
        return hasCounter;
    }
    bool queryPerformanceCounter(std::int64_t* value) override {
        *value = count;
        return hasCounter;
    }
    std::uint32_t tickCount() override { return ms; }
    std::uint32_t timeGetTime() override { return ms; }

    bool hasCounter = true;
    std::int64_t frequency = 1000000;
    std::int64_t count = 0;
    std::uint32_t ms = 0;
};
