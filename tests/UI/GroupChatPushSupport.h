// A group chat line as the push channel hands it on (the argument of the pushed group message),
// for the tests of the screens that claim their group's pushes.
#pragma once

#include <string>

#include "Platform/Base/Value.h"

namespace screen_test {

inline base::Value pushedGroupLine(const std::string& group, const std::string& id, const std::string& text,
                                   const std::string& publisher) {
  using base::Value;
  return Value::dictionary(
      {{"message", Value(id)},
       {"owner", Value(group)},
       {"message_type", Value(2005)},
       {"space_type", Value(5)},
       {"delete", Value(false)},
       {"content", Value::dictionary({{"publisher", Value(publisher)},
                                      {"name", Value("王同学")},
                                      {"avatar", Value("")},
                                      {"time", Value("4102444800000")},
                                      {"content", Value::array({Value::dictionary(
                                                      {{"type", Value(0)}, {"message", Value(text)}})})}})}});
}

}  // namespace screen_test
