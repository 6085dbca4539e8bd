#include "UI/Invite/Models/InviteMobile.h"

#include "Platform/Base/StringUtil.h"

namespace invite {

bool isInvitableMobile(std::string_view number) {
  return number.size() == 11 && base::isAsciiDigits(number) && number[0] == '1' && number[1] >= '3';
}

}  // namespace invite
