// The content one message cell shows, built by the records of posts, comments and messages.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class MContent : public base::Object {
  BASE_DECLARE_CLASS(MContent)

 public:
  std::string content;        // message body in message markup
  base::Value attachmentArr;  // array of ContentInfo objects
  std::string time;           // milliseconds since 1970 as decimal text
  std::string status;         // "1" sending, "2" deleting, "201"/"202" failed, else stored
  std::string tiltle;
  std::string contentId;
};
