// base::SymbolTaker: fills a table of function pointers from an opened shared library, for the
// libraries the program opens when first needed instead of linking them (libcurl, FFmpeg,
// libnice). Every slot is filled (null when missing); missing() names the first one not found.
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

}  // namespace base
