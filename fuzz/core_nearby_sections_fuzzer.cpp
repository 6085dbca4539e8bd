// A nearby-groups reply as the server sends it, taken twice by the nearby page as two pages of
// one list: never a crash; every section holds at least one group, two neighbouring sections
// never share a place name, only the first section is ever opened, and no more groups are
// listed than the replies held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/FoldCell/FoldSectionInfo.h"
#include "UI/Group/Controllers/TeamNearbyViewController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  // No position source: the page only takes the replies it is given.
  base::Settings::set("location_source", base::Value("off"));
  base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!reply.isDictionary()) reply = base::Value::dictionary({{"body", reply}});
  reply.set("VxUploadModule_url", base::Value("/1/group/tag/loc?recommend=0"));
  const base::Value list = reply["groups"]["groups"];
  const std::size_t entries = list.isArray() ? list.count() : 0;

  auto page = base::make<TeamNearbyViewController>();
  page->handleMessage(kTaskMsgGroupsNearby, 0, reply);
  page->handleMessage(kTaskMsgGroupsNearby, 0, reply);
  const auto& sections = page->sectionArray();
  std::size_t groups = 0;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const std::size_t n = page->groupsOfSection(i).size();
    if (n == 0 || n != sections[i]->contentList().count()) std::abort();
    groups += n;
    if (i > 0 && sections[i]->isUnfolded()) std::abort();
    if (i > 0 && !sections[i]->title().empty() && sections[i]->title() == sections[i - 1]->title()) std::abort();
  }
  if (groups > 2 * entries) std::abort();
  return 0;
}
