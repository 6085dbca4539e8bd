// The standard library's <regex> (base::Regex, Regex.h, is ICU's) for the project's own code.
// GCC 12 warns, in every unit that compiles a pattern, that a std::function inside std::regex's
// own automaton may be used uninitialised: a known false positive of its libstdc++ regex code.
// The warning is off for that header only; the code that uses it keeps it.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
