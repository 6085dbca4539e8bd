// base::TerminationSignal: SIGTERM, SIGINT and SIGHUP (a desktop session ending, Ctrl-C, a
// closed terminal) as a request to end in order instead of at once, so that what the user did
// is stored before the process goes.
//
//   base::TerminationSignal::install([&](int) { shell.quit(); });
//   ...                                  // the program ends its work: outbox, database
//   base::TerminationSignal::endAsReceived();  // ends by the signal that asked, if one did
//
// After install(), the first of these signals runs `onRequest` once, with the signal's number,
// as a task on the main loop (the handler itself only notes the signal and wakes a thread of
// ours, the one thing a signal handler may safely do). A second one while the program is
// ending ends it at once, with the signal's default action. endAsReceived() then ends the
// process by the signal received, with its default action, so that whoever started the program
// still sees how it ended (an exit status of 128 + the signal's number); it returns when none
// was received. Programs started later begin with the default actions (an exec resets caught
// signals), so the handlers reach no child.
#pragma once

#include <functional>

namespace base {

class TerminationSignal {
 public:
  // Installs the handlers, once per process (later calls change nothing and return false).
  static bool install(std::function<void(int signal)> onRequest);
  // The signal that asked the program to end, 0 while none did. Any thread.
  static int received();
  // Ends the process by the received signal (default action); returns when there is none.
  static void endAsReceived();
};

}  // namespace base
