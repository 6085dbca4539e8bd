// The mobile numbers an invitation can go to: 11 ASCII digits beginning with 13 to 19. The
// invitation screens check a typed or picked number with this before they send anything.
#pragma once

#include <string_view>

namespace invite {

bool isInvitableMobile(std::string_view number);

}  // namespace invite
