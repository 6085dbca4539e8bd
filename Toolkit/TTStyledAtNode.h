// A mention inside a styled text: an element of class "atBox:" whose one child is the text
// "@" + the display name. Tapped, it posts "ATTTNodeNotification" with the user info
// {"name": name, "userId": userId}; the home screen opens that user's space.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/StyledNode.h"

class TTStyledAtNode : public gfx::StyledNode {
  BASE_DECLARE_CLASS(TTStyledAtNode)

 public:
  static constexpr const char* kClassName = "atBox:";
  static constexpr const char* kNotification = "ATTTNodeNotification";

  TTStyledAtNode();
  ~TTStyledAtNode() override;

  void performDefaultAction() override;

  std::string name;
  std::string userId;
};
