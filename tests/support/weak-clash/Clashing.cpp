// A test file of the fixture program, made twice: as First_test.cpp (@name@ "first", @value@ 1)
// and as Second_test.cpp ("second", 2). Built with -DCLASH each defines, outside its own
// namespace, names the other defines too: an inline function, a class with an implicit
// constructor and destructor, a template instance and an inline variable.
#include "Shared.h"

namespace @name@_test {
struct Own : SharedThing {
  int value() const override { return 10 * @value@; }
};
SharedThing* make() { return new Own; }
}  // namespace @name@_test

// Taken by address, so an optimised build keeps them out of line too.
SharedThing* @name@Shared() { return new SharedThing; }
int (*@name@Twice)(int) = &sharedTwice;
int (*@name@Copy)(int) = &sharedCopy<int>;

#ifdef CLASH
inline int helperValue() { return @value@; }
struct Fixture : SharedThing {
  std::string extra = "@name@";
};
template <typename T> int scaled(T t) { return static_cast<int>(t) * @value@; }
inline int counter = @value@;

int (*@name@Helper)() = &helperValue;
int (*@name@Scaled)(int) = &scaled<int>;
SharedThing* @name@Fixture() { return new Fixture; }
int* @name@Counter = &counter;
#endif
