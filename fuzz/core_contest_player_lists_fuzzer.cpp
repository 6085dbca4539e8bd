// A contestant's fans page and gift page as the server sends them: never a crash; a page is
// taken only from its own object ("followUsers", "myspace"), never with more rows than it
// listed, every fan with a user record; a giver's shown name is never longer than 9
// characters and "..." when cut.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "UI/SingerCompetition/Controllers/SingerDetailGiftListTabController.h"
#include "UI/SingerCompetition/Views/SingerFansCell.h"
#include "UI/SingerCompetition/Views/SingerGiftCell.h"
#include "UI/Space/Models/UserInfo.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::size_t listed(const base::Value& list) { return list.isArray() ? list.count() : 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));

  const SingerFansPage fans = SingerFansPage::parse(reply);
  const base::Value users = reply.isDictionary() ? reply["followUsers"] : base::Value();
  if (fans.listed != users.isDictionary()) std::abort();
  if (fans.members.size() > (fans.listed ? listed(users["members"]) : 0)) std::abort();
  if ((fans.after && fans.after->empty()) || (fans.before && fans.before->empty())) std::abort();
  for (const auto& fan : fans.members) {
    if (!fan || !fan->entity) std::abort();
  }

  const SingerGiftsPage gifts = SingerGiftsPage::parse(reply);
  const base::Value myspace = reply.isDictionary() ? reply["myspace"] : base::Value();
  if (gifts.listed != myspace.isDictionary()) std::abort();
  if (gifts.gifts.size() > (gifts.listed ? listed(myspace["messages"]) : 0)) std::abort();
  for (const auto& gift : gifts.gifts) {
    if (!gift) std::abort();
    if (!gift->student) continue;
    const std::string shown = SingerGiftCell::displayNameForUser(*gift->student);
    if (base::utf16Length(shown) > SingerGiftCell::kNameLimit + 2) std::abort();
  }
  return 0;
}
