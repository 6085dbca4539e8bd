// base::Clock: the two clocks everything time-related reads.
//
//   now()        wall time, seconds since 1970 (an instant, as stored and sent to servers);
//   monotonic()  seconds on a clock that never jumps: due times of delayed calls and timers,
//                spacing between events, elapsed time since a server's Date header.
//
// Tests install virtual time (see base::test::TaskEnvironment): both clocks then stand still
// and move only through advanceVirtualTime(), together and by the same amount, so a 120-second
// timer is tested exactly and instantly. Both calls are safe from any thread.
#pragma once

namespace base {

class Clock {
 public:
  // The instant virtual wall time starts at (2014-05-13 16:53:20 UTC).
  static constexpr double kVirtualWallStart = 1400000000.0;
  // Where virtual monotonic time starts; any positive value, so differences stay positive.
  static constexpr double kVirtualMonotonicStart = 1000.0;

  static double now();
  static double monotonic();

  // Switches the process to virtual time starting at the given readings.
  static void installVirtualTime(double wallStart = kVirtualWallStart,
                                 double monotonicStart = kVirtualMonotonicStart);
  // Back to the system clocks.
  static void uninstallVirtualTime();
  static bool isVirtual();

  // Moves both virtual clocks forward. A negative amount, or a call while the real clocks are
  // in use, is refused with a logged error.
  static void advanceVirtualTime(double seconds);
  // Moves virtual monotonic time to `monotonicTarget` (and wall time by the same amount) when
  // it lies ahead; otherwise does nothing.
  static void advanceVirtualTimeTo(double monotonicTarget);
  // Sets the virtual wall clock alone, as a user changing the device time would; monotonic
  // time does not move. Refused while the real clocks are in use.
  static void setVirtualWallTime(double wall);
};

}  // namespace base
