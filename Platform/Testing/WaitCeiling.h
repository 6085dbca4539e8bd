// base::test::waitCeiling: the real-time ceiling of a test that waits for an event.
//
// Tests wait for the event they need and never for a fixed time; the ceiling only ends a wait
// for an event that is not coming. It is generous on purpose and grows with one setting, the
// environment variable TABRIN_TEST_WAIT_SCALE (a factor, default 3): a sanitizer build on a
// loaded machine can be many times slower than a developer's idle one.
#pragma once

namespace base::test {

// The factor in use (TABRIN_TEST_WAIT_SCALE when it is a number of at least 1, else 3).
double waitScale();
// `seconds` times waitScale().
double waitCeiling(double seconds);

}  // namespace base::test
