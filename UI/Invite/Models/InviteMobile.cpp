/*
 * Checks and normalises mobile numbers by looking at their ASCII characters alone, and joins the
 * fixed SMS text with the link from the settings.
 */
#include "UI/Invite/Models/InviteMobile.h"

#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"

namespace invite {

namespace {

constexpr const char* kInviteSmsText =
    "亲,我最近在玩四方校园,可以到其他学校找基友、找妹纸,很有趣儿!到Appstore搜索\"四方校园\","
    "记得安装注册后加我为好友哟!";
constexpr std::string_view kMainlandPrefix = "+86";

}  // namespace

bool isInvitableMobile(std::string_view number) {
  return number.size() == 11 && base::isAsciiDigits(number) && number[0] == '1' && number[1] >= '3';
}

std::string cleanAddressBookNumber(std::string_view number) {
  std::string kept;
  for (char c : number) {
    if (c >= '0' && c <= '9') {
      kept.push_back(c);
    } else if (c == '+' && kept.empty()) {
      // A plus counts only before the first kept digit, so "+86 138-0000 1111" has become
      // "+8613800001111" when the loop ends.
      kept.push_back(c);
    }
  }
  // Runs after the separators are gone, so the prefix is found however it was spaced; the example
  // ends as "13800001111".
  if (kept.compare(0, kMainlandPrefix.size(), kMainlandPrefix) == 0) kept.erase(0, kMainlandPrefix.size());
  if (kept == "+") kept.clear();
  return kept;
}

std::string smsInviteText() {
  return std::string(kInviteSmsText) + base::Settings::getString("invite_short_link");
}

}  // namespace invite
