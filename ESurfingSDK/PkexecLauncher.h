// The launcher program of the kit's folder, started through pkexec (which asks polkit for the
// kit's own action) as "<launcher> dial <name>" with the password on its standard input, or
// as "<launcher> hangup". The password is never an argument: arguments are visible to every
// user of the machine.
#pragma once

#include <string>
#include <vector>

#include "ESurfingSDK/DialLauncher.h"

class PkexecLauncher : public DialLauncher {
 public:
  // `pkexec` is the program started, with `launcher` as its first argument.
  PkexecLauncher(std::string pkexec, std::string launcher);

  bool dial(const std::string& name, const std::string& password) override;
  void hangup() override;

 private:
  // Runs pkexec with the launcher and `verb`, `input` on its standard input; its exit code,
  // or -1 when it could not be started or did not end normally.
  int run(const std::vector<std::string>& verb, const std::string& input);

  std::string pkexec_;
  std::string launcher_;
};
