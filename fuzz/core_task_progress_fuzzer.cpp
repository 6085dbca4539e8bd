// The conquest records as the chat, the journey and the grab list read server replies and
// stored rows ({"taskProgressInfo": {...}}, {"taskUserInfos": {"infos": [...]}}, offers). Reading
// them never crashes and the ratio stays within 0..1, whatever the counts are (negative, huge,
// texts).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/MasterDisciple/Models/DMTaskUserInfo.h"
#include "UI/MasterDisciple/Models/MARecommendUser.h"
#include "UI/MasterDisciple/Models/MasterTaskProgress.h"
#include "fuzz/FuzzSupport.h"

namespace {

void checkRatio(const MasterTaskProgress& progress) {
  if (!(progress.ratio >= 0 && progress.ratio <= 1)) std::abort();
  (void)progress.getMessage();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value input = base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  auto progress = base::make<MasterTaskProgress>();
  if (input.isDictionary()) progress->convertFromServrDic(input["taskProgressInfo"]);
  progress->convertFromServrDic(input);
  checkRatio(*progress);
  const base::Value rows = DMTaskUserInfo::parseUserInfo(input);
  for (std::size_t i = 0; i < rows.count(); ++i) {
    auto task = base::make<DMTaskUserInfo>();
    task->convertDataFromTaskDB(rows[i]);
    if (task->taskProgess) checkRatio(*task->taskProgess);
  }
  auto junior = base::make<MARecommendUser>();
  junior->convertFromDictionary(input);
  (void)junior->userInfo();
  return 0;
}
