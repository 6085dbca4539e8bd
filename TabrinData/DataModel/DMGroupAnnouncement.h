// The row conversions of group announcements (message type 2002), kept in "_groups_announcement". Never made as an object: in memory a line
// is a plain post (DMSpace); these class operations turn server items and outgoing posts into
// rows, which screens read back as dictionaries.
#pragma once

#include <memory>

#include "TabrinData/DataModel/DMSpace.h"

class DMGroupAnnouncement : public DMSpace {
  BASE_DECLARE_CLASS(DMGroupAnnouncement)

 public:
  static constexpr const char* kTableName = "_groups_announcement";

  // The undeleted items of "myspace" "messages"; nil when there are none listed.
  static base::Value parseSpace(const base::Value& reply);
  // One server item (a list element, a "spacemessage" or a pushed line) as a row; nil for an
  // item that is no dictionary.
  static base::Value parseSingleSpace(const base::Value& item);
  // The row of a post written on the device by the signed-in user, with its status (1 while
  // it waits in the outbox); nil without a post.
  static base::Value generateGroupAnnouncementSpaceDictionary(const std::shared_ptr<DMSpace>& post, int status);
};
