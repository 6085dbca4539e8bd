// base::SymbolTaker: fills a table of function pointers from an opened shared library, for the
// libraries the program opens when first needed instead of linking them (libcurl, FFmpeg,
// libnice). Every slot is filled (null when missing); missing() names the first one not found.
// base::openLibrary opens one such library for good and has a table filled from it.
#pragma once

#include <dlfcn.h>

#include <string>

namespace base {

class SymbolTaker {
 public:
  template <typename Slot>
  void take(void* handle, Slot& slot, const char* name) {
    void* symbol = ::dlsym(handle, name);
    if (!symbol && missing_.empty()) missing_ = name;
    slot = reinterpret_cast<Slot>(symbol);
  }
  const std::string& missing() const { return missing_; }

 private:
  std::string missing_;
};

// Opens `fileName` for the life of the process and calls fill(taker, handle) to take its
// functions. "" when every one was found; otherwise why not, as
// "<what> could not be loaded (<fileName>): <the loader's reason, or the missing function>".
template <typename Fill>
std::string openLibrary(const char* what, const std::string& fileName, Fill fill) {
  const std::string failed = std::string(what) + " could not be loaded (" + fileName + "): ";
  void* handle = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    return failed + (why ? why : "unknown error");
  }
  SymbolTaker taker;
  fill(taker, handle);
  return taker.missing().empty() ? std::string() : failed + taker.missing() + " is missing";
}

}  // namespace base
