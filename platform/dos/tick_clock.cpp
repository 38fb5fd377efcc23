#include "platform/dos/tick_clock.h"

#include <time.h>

namespace {

std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Counted from the first reading, so that the 32-bit count lasts for years of running.
const std::int64_t clockOrigin = monotonicNanoseconds();

}  // namespace

std::int32_t readTickClock() {
    std::int64_t elapsed = monotonicNanoseconds() - clockOrigin;
    return static_cast<std::int32_t>(static_cast<double>(elapsed) * ticksPerSecond / 1e9);
}
