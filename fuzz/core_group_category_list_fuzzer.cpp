// A category-list reply as the server sends it ("groupOwnTags.list"), read into categories:
// never a crash, never more categories than entries, no category that its entry marks
// disabled.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "UI/Group/Controllers/SelectCategoryViewController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const auto tags = SelectCategoryViewController::tagsOfReply(reply);
  const base::Value list = reply.isDictionary() ? reply["groupOwnTags"]["list"] : base::Value();
  std::size_t entries = 0;
  std::size_t enabled = 0;
  list.forEachItem([&](const base::Value& entry) {
    ++entries;
    if (entry.isDictionary() && !entry["disabled"].boolValue() && entry["disabled"].stringValue() != "true") ++enabled;
  });
  if (tags.size() > entries || tags.size() != enabled) std::abort();
  for (const auto& tag : tags)
    if (!tag) std::abort();
  return 0;
}
