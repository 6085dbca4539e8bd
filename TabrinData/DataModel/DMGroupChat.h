// The row conversions of group chat lines (message type 2005), kept in "_groups_chat". Never made as an object: in memory a line
// is a plain post (DMSpace); these class operations turn server items and outgoing posts into
// rows, which screens read back as dictionaries.
#pragma once

#include <memory>

#include "TabrinData/DataModel/DMSpace.h"

class DMGroupChat : public DMSpace {
  BASE_DECLARE_CLASS(DMGroupChat)

 public:
  static constexpr const char* kTableName = "_groups_chat";

  // The undeleted items of "myspace" "messages"; nil when there are none listed.
  static base::Value parseSpace(const base::Value& reply);
  // One server item (a list element, a "spacemessage" or a pushed line) as a row; nil for an
  // item that is no dictionary.
  static base::Value parseSingleSpace(const base::Value& item);
  // The row of a post written on the device by the signed-in user, with its status (1 while
  // it waits in the outbox); nil without a post.
  static base::Value generateGroupChatSpaceDictionary(const std::shared_ptr<DMSpace>& post, int status);
};
