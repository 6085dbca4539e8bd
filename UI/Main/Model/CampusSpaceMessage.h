// A campus post with the post fields of a feed item and nothing else.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class CampusSpaceContent;
class RealTimeInfo;

class CampusSpaceMessage : public base::Object {
  BASE_DECLARE_CLASS(CampusSpaceMessage)

 public:
  std::string deleteState;
  std::string enterprise_id;
  std::string message;  // the post id
  std::string message_type;
  std::string owner;
  std::string space_type;
  base::Value commentArray;
  std::shared_ptr<CampusSpaceContent> spaceContent;
  std::shared_ptr<RealTimeInfo> realTimeInfo;
  std::string thumbnailWidth;
  std::string thumbnailHeight;
};
