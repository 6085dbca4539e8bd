// The privileged side of the broadband kit as the kit sees it: start this link's pppd for an
// account, or end it. PkexecLauncher asks the launcher program through pkexec; tests hand the
// kit a launcher of their own.
#pragma once

#include <string>

class DialLauncher {
 public:
  virtual ~DialLauncher();
  // Starts the link; true when the launcher reports it up. Blocks until the launcher answers.
  virtual bool dial(const std::string& name, const std::string& password) = 0;
  // Ends this link's pppd (the launcher ends nothing else).
  virtual void hangup() = 0;
};
