// The text of an "objc" link a web page loads (after the scheme, percent-decoded), read into
// what the page asks of the root screen:
//   "to=<recipient>&content=<body>"    a text message (the recipient ends at the first "&")
//   "module=<class name>"              a screen opened by its class name ("homepage": home)
//   "json={"module":..,"argArr":[..]}" a screen (or the web action module) with an argument:
//                                      the last element of "argArr"
// Anything else, a text with more or fewer than one "=" outside a text message, a JSON text
// that does not parse, and a recipient without its "&" are Unknown: the page goes home.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Base/Value.h"

class WebClickCommand {
 public:
  enum class Form { TextMessage, Module, Json, Unknown };

  static WebClickCommand parse(std::string_view text);

  Form form = Form::Unknown;
  std::string recipient;  // TextMessage
  std::string body;       // TextMessage
  std::string module;     // Module, Json ("" when the JSON names none)
  base::Value argument;   // Json: nil without one
};
