// Which group a result of a group request is about, read from the request's URL that the
// engine puts into every result ("VxUploadModule_url", paging parameters removed): the path
// segment after "/enterprise/1/group/". Screens of several groups are open at once and see each
// other's results; each acts only on its own group's.
#pragma once

#include <string>

#include "Platform/Base/Value.h"

class GroupResultURL {
 public:
  // "" when the result has no such URL.
  static std::string groupIdOfResult(const base::Value& result);
  static std::string groupIdOfURL(const std::string& url);
};
