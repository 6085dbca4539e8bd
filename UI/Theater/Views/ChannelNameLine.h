// ChannelNameLine: the name line a channel's chat rows and member rows share: the real-name
// badge before a verified user's name, the name (escaped, cut when long) and the red "主播" box
// after the channel owner's, as markup for a styled-text label.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace gfx {
class StyledText;
}
class UserInfo;

class ChannelNameLine {
 public:
  static constexpr const char* kHostMark = "<span class=\"redBox\">主播</span>";
  static constexpr const char* kVerifiedMark =
      "<img src=\"bundle://realname_verified@2x.png\" width=\"22\" height=\"20\"/>";
  // Names of more UTF-16 units than this are cut to kShortNameLength and "...".
  static constexpr std::size_t kWholeNameLimit = 9;
  static constexpr std::size_t kShortNameLength = 8;

  // A name of up to kWholeNameLimit units as it is; a longer one as its first
  // kShortNameLength and "...", never cutting a character in two.
  static std::string displayName(const std::string& name);
  // The badge, the escaped short name and the host mark; hostId is the channel owner's id.
  static std::string markup(const UserInfo& user, const std::string& hostId);
  // The markup parsed for a label (nil when it does not parse).
  static std::shared_ptr<gfx::StyledText> styledText(const std::string& markup);
};
