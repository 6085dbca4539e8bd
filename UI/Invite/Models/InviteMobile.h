// The mobile numbers an invitation can go to: 11 ASCII digits beginning with 13 to 19. The
// invitation screens check a typed or picked number with this before they send anything.
//
// Numbers from the address book are kept as the owner typed them ("138-0000 1111",
// "+86 138 0000 1111"); the invitation screens use them in the form the carrier and the server
// know: the digits alone, without the country prefix of the mainland.
#pragma once

#include <string>
#include <string_view>

namespace invite {

bool isInvitableMobile(std::string_view number);

// The number without separators (anything but digits and a leading "+") and without a leading
// "+86". A number without digits gives "".
std::string cleanAddressBookNumber(std::string_view number);

// The invitation SMS of the number searches and the older invitation screen: the fixed text
// and, with no separator, the download link of the setting "invite_short_link".
std::string smsInviteText();

}  // namespace invite
