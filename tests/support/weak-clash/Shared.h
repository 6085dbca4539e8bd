// What both fixture files take from one header: one definition however many files use it.
#pragma once
#include <string>

struct SharedThing {
  virtual ~SharedThing() = default;
  virtual int value() const { return 1; }
  std::string name;
};
inline int sharedTwice(int x) { return 2 * x; }
template <typename T> T sharedCopy(T t) { return t; }
