// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The task clock's arithmetic. A task's time and hint time are stored in seconds and
// stretched by the complexity factor of its level.
namespace task_clock {

// 1000 for a level above 2, 10 for a level above 1, otherwise 1.
inline int complexityFactor(double level) {
  if (level > 2) return 1000;
  if (level > 1) return 10;
  return 1;
}

// One tick of the clock, in seconds.
constexpr double kTick = 0.1;

// The seconds left after one more tick: never below 0, and 0 when less than half a tick
// is left, which is only the rounding of the tenths taken away so far.
inline double afterTick(double left) {
  const double next = left - kTick;
  return next < kTick / 2 ? 0.0 : next;
}

// The hint is due once the elapsed time comes within a second of the hint time.
inline bool hintDue(double elapsed, double hintTime) { return elapsed - hintTime > -1; }

}  // namespace task_clock
