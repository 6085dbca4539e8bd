// The grab list's reply (the recommended juniors with the list's total and renewal time) and a
// grab-board offer as they arrive: never a crash; one row per junior dictionary listed plus the
// offer, none empty, the offer on top; the countdown never below zero; each row's grab line and
// the success alert's tip stay well-formed markup whatever the counts and the names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/MasterDisciple/Controllers/GrabDiscipleController.h"
#include "UI/MasterDisciple/Models/MARecommendUser.h"
#include "UI/MasterDisciple/Views/GrabSuccessAlert.h"
#include "UI/MasterDisciple/Views/RecommandDiscipleCell.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  auto list = base::make<GrabDiscipleController>();
  const base::Value offer = reply["offer"];
  list->insertUser(offer);
  list->handleMessage(kTaskMsgRecommendDisciples, 0, reply);

  std::size_t listed = 0;
  reply["maRecommendUsers"]["list"].forEachItem([&](const base::Value& item) { listed += item.isDictionary() ? 1 : 0; });
  const std::size_t offered = offer.isDictionary() ? 1 : 0;
  if (list->userList().size() > listed + offered) std::abort();
  if (list->userList().size() + offered < listed) std::abort();
  if (!list->cachedUserList().empty()) std::abort();
  if (list->remain_seconds() < 0) std::abort();
  for (const auto& user : list->userList()) {
    if (!user) std::abort();
    if (!TTTabrinStyledTextLabel::textFromXHTML(RecommandDiscipleCell::grabLineMarkup(list->total_count(), user->task_count)))
      std::abort();
    const std::string shown = GrabSuccessAlert::shortName(user->name);
    if (base::utf16Length(shown) > GrabSuccessAlert::kNameLimit + 3) std::abort();
    if (!TTTabrinStyledTextLabel::textFromXHTML(base::format(GrabSuccessAlert::kTipFormat, base::escapeHtml(shown))))
      std::abort();
  }
  if (offered && !list->userList().empty()) {
    auto top = base::make<MARecommendUser>();
    top->convertFromDictionary(offer);
    if (list->userList().front()->user_id != top->user_id) std::abort();
  }
  // A grab answer without a grab under way changes nothing.
  const std::size_t before = list->userList().size();
  list->handleMessage(kTaskMsgGrabDisciple, reply["status"].intValue(), reply);
  if (list->userList().size() != before) std::abort();
  return 0;
}
