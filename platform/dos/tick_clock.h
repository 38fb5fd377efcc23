#pragma once
// The tick clock: a monotonic count of ticks of 1/18.2 second.
#include <cstdint>

constexpr double ticksPerSecond = 18.2;

std::int32_t readTickClock();
