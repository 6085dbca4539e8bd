// The organisation page's reading of a realtime_info reply and of a reply's request URL: the
// live figures copied from "groupRealTimeInfo", the three tab titles they give, and the path
// parts that name the reply's group. Never a crash; the figures are always a dictionary, each
// title starts with its tab's name, and a path part never holds a "/" or the query.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/Group/Controllers/GroupDetailLiveFigures.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const base::Value reply = base::Json::parse(text);
  const base::Value figures = GroupDetailLiveFigures::figuresOfReply(reply);
  if (!figures.isDictionary()) std::abort();
  static const std::string kNames[] = {"帖子", "活动", "成员"};
  for (int i = 0; i < 3; ++i) {
    if (GroupDetailLiveFigures::tabTitle(i, kNames[i], figures).rfind(kNames[i], 0) != 0) std::abort();
  }
  const std::string url = reply.isDictionary() ? reply["VxUploadModule_url"].stringValue() : text;
  for (std::size_t n = 0; n < 5; ++n) {
    const std::string part = GroupDetailLiveFigures::pathPartFromEnd(url, n);
    if (part.find('/') != std::string::npos || part.find('?') != std::string::npos) std::abort();
  }
  return 0;
}
