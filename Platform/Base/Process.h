// base::startProgram: starts another program with its own argument list and lets it run.
//
// The program gets `args` as its arguments exactly as given: no shell sees them, so nothing in
// them is split, expanded or run. A program name without a slash is looked up on PATH. The
// child is reaped on a thread of its own when it ends, so none is left behind as a zombie, and
// the caller never waits for it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace base {

// False (logged under `what`, without the arguments, which may be private) when the program
// could not be started.
bool startProgram(const std::string& program, const std::vector<std::string>& args, const char* what);
// The same, with `input` on the program's standard input (then its end): what may not stand on
// a command line, which any local user can read. At most kMaxProgramInput bytes.
inline constexpr std::size_t kMaxProgramInput = 32 * 1024;
bool startProgram(const std::string& program, const std::vector<std::string>& args, const char* what,
                  const std::string& input);

}  // namespace base
