// The master-and-disciple plug-in's reading of server input: a journey page (its status taken
// from the request's query, its rows and their partners' latest messages), a progress reply
// (its partner taken from the request's path, its counters) and a finished-task notice (the
// name cut for the pop-up, the object data's numbers). Nothing crashes,
// the ratio stays within 0..1 and a cut name never splits a character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "UI/MasterDisciple/Handlers/TaskUserInfoHandler.h"
#include "UI/MasterDisciple/MasterDiscipleExtension.h"
#include "UI/MasterDisciple/Models/DMTaskUserInfo.h"
#include "UI/MasterDisciple/Models/MasterTaskProgress.h"
#include "UI/MasterDisciple/Views/TaskFinishAlert.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value input = base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));

  (void)MasterDiscipleExtension::stateOfJourneyReply(input);
  const base::Value rows = DMTaskUserInfo::parseUserInfo(input);
  for (std::size_t i = 0; i < rows.count(); ++i) {
    auto task = base::make<DMTaskUserInfo>();
    task->convertDataFromTaskDB(rows[i]);
  }
  TaskUserInfoHandler::taskMessagesOf(input).forEachItem([](const base::Value& pm) { (void)MessageInfo::parseSinglePM(pm); });

  (void)MasterDiscipleExtension::partnerOfProgressReply(input);
  auto progress = base::make<MasterTaskProgress>();
  progress->convertFromServrDic(input["taskProgressInfo"]);
  if (!(progress->ratio >= 0 && progress->ratio <= 1)) std::abort();
  (void)progress->getMessage();

  const std::string name = TaskFinishAlert::processName(input["user_name"].stringValue());
  if (!base::utf8ToUtf16(name).empty() && base::utf16ToUtf8(base::utf8ToUtf16(name)) != name) std::abort();
  const base::Value object = base::Json::parse(input["object_data"].stringValue());
  (void)object["message"].intValue();
  (void)object["total"].intValue();
  return 0;
}
