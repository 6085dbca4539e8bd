// base::format: printf with the Objective-C format grammar, so that formats written in double
// quotes ("%@/ios/%@", "<WARN>(%d): ", "%02x") are used exactly as they stand.
//
// Supported: %@ (a Value's description, "(null)" for nil), %d %i %u %ld %lld %lu %llu %hd %hu
// %hhd %x %X %o %f %F %e %E %g %G %a %c %C (one UTF-16 unit) %s %p %%, positional "%1$@", with
// flags (- + space 0 #), widths and precisions (including *). Length modifiers size the integer
// as printf would on a 64-bit ABI ("%d" keeps the low 32 bits, "%u" of -1 is "4294967295",
// "%hu" keeps the low 16 bits). Numbers convert between integer and floating directives; a
// Value converts with intValue / longLongValue / doubleValue. Widths of %s and %@ count bytes.
// An unknown directive, a missing argument, or an argument whose kind does not fit (text to
// "%d", a number to "%s") is written out as it stands, never a crash. Details in Format.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "Platform/Base/Value.h"

namespace base {

class Object;

// One argument of a format call, captured by value.
class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Double, Text, CText, Value, Pointer };

  template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
  FormatArg(T v) : kind_(Kind::Signed), i_(static_cast<std::int64_t>(v)) {}
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_signed_v<T>, int> = 0>
  FormatArg(T v) : kind_(Kind::Unsigned), u_(static_cast<std::uint64_t>(v)) {}
  template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
  FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}
  FormatArg(float v) : kind_(Kind::Double), d_(v) {}
  FormatArg(const char* s) : kind_(Kind::CText), c_(s) {}
  FormatArg(const std::string& s) : kind_(Kind::Text), text_(&s) {}
  FormatArg(std::string_view s) : kind_(Kind::Value), value_(std::string(s)) {}
  FormatArg(const Value& v) : kind_(Kind::Value), value_(v) {}
  template <class T, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
  FormatArg(const std::shared_ptr<T>& o) : kind_(Kind::Value), value_(Value(o)) {}
  FormatArg(const void* p) : kind_(Kind::Pointer), p_(p) {}

  Kind kind() const { return kind_; }
  std::int64_t asSigned() const;
  std::uint64_t asUnsigned() const;
  double asDouble() const;
  // The "%@" / "%s" text of the argument.
  std::string asText() const;
  const void* asPointer() const { return p_; }

 private:
  Kind kind_;
  union {
    std::int64_t i_;
    std::uint64_t u_;
    double d_;
    const char* c_;
    const std::string* text_;
    const void* p_;
  };
  Value value_;
};

std::string formatArgs(std::string_view fmt, const FormatArg* args, std::size_t count);

template <class... Args>
std::string format(std::string_view fmt, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return formatArgs(fmt, nullptr, 0);
  } else {
    const std::array<FormatArg, sizeof...(Args)> packed{FormatArg(args)...};
    return formatArgs(fmt, packed.data(), packed.size());
  }
}

}  // namespace base
