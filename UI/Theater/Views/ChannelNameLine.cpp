/*
 * Makes a name line in two steps: markup joins the badge, the name and the host mark into a
 * string, and styledText parses that string for a label.
 */
#include "UI/Theater/Views/ChannelNameLine.h"

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/StyledText.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TTTabrinStyledTextParser.h"
#include "UI/Space/Models/UserInfo.h"

// Nine units stay whole; "abcdefghij", with ten, becomes "abcdefgh...". The name is an argument
// and not the format, so a percent sign in it stays text.
std::string ChannelNameLine::displayName(const std::string& name) {
  if (base::utf16Length(name) <= kWholeNameLimit) return name;
  return base::format("%@...", base::cutToUtf16Limit(name, kShortNameLength));
}

// The name is shortened before it is escaped: the other way round, an ampersand would count as
// five characters and the cut could fall inside its escape.
std::string ChannelNameLine::markup(const UserInfo& user, const std::string& hostId) {
  std::string line;
  if (CampusSingleton::sharedInstance()->isVerifiedAvata(user.user_id)) line += kVerifiedMark;
  // Whatever the user calls themselves is text, never markup.
  line += base::escapeHtml(displayName(user.displayName()));
  // A row without an owner to compare marks nobody as the host.
  if (!hostId.empty() && hostId == user.user_id) line += kHostMark;
  return line;
}

std::shared_ptr<gfx::StyledText> ChannelNameLine::styledText(const std::string& markup) {
  auto parser = base::make<TTTabrinStyledTextParser>();
  parser->parseLineBreaks = false;
  parser->parseURLs = false;
  return parser->parseXHTML(markup) ? gfx::StyledText::make(parser->rootNodes()) : nullptr;
}
