/*
 * Reads a search reply into a total and a list of DMStudent objects, and gives the total back
 * capped as text or as a number.
 */
#include "UI/FindFriend/Models/StudentSearchReply.h"

#include <algorithm>

#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMStudent.h"

StudentSearchReply StudentSearchReply::parse(const base::Value& reply) {
  StudentSearchReply page;
  const base::Value body = reply["students"];
  if (!body.isDictionary() || !body["sum"].isPresent()) return page;
  page.sum = std::max(0LL, body["sum"].longLongValue());
  const base::Value list = body["students"];
  // A list that is no array runs the loop zero times, and the sum read above still stands.
  for (std::size_t i = 0; list.isArray() && i < list.count(); ++i) {
    const base::Value entry = list[i];
    if (!entry.isDictionary()) continue;
    auto student = base::make<DMStudent>();
    student->convertFromDic(entry);
    page.students.push_back(std::move(student));
  }
  return page;
}

std::string StudentSearchReply::shownSum() const {
  return sum >= kShownLimit ? std::string("99+") : std::to_string(sum);
}

// A sum of 99 stays 99, and 250 becomes 99.
int StudentSearchReply::shownCount() const { return static_cast<int>(std::min<long long>(sum, kShownLimit - 1)); }
