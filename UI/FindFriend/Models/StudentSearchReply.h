// One page of a student search as the server answers it: {"students": {"sum": total,
// "students": [student objects]}}. A reply without the "students" object or its "sum" counts
// as a total of 0 with no students; entries that are no objects are left out.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace base {
class Value;
}
class DMStudent;

struct StudentSearchReply {
  static constexpr int kShownLimit = 100;

  static StudentSearchReply parse(const base::Value& reply);

  // The server's total, never negative.
  long long sum = 0;
  std::vector<std::shared_ptr<DMStudent>> students;

  // The total as the bar shows it: "99+" from kShownLimit on.
  std::string shownSum() const;
  // The total the screen pages against: 99 for "99+".
  int shownCount() const;
};
