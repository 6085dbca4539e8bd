// One group's chat as a screen of its own, titled "群聊" in its bar. The chat is made by group
// id, so it never knows the manager: there even the manager deletes only their own lines.
// Opened by name with {"group": DMGroup} (or "groupData").
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class DMGroup;
class GroupChatViewController;

class GroupChatContainerController : public TabrinContainerController {
  BASE_DECLARE_CLASS(GroupChatContainerController)

 public:
  static constexpr const char* kTitle = "群聊";

  GroupChatContainerController();
  ~GroupChatContainerController() override;
  static std::shared_ptr<GroupChatContainerController> initWithGroupData(std::shared_ptr<DMGroup> group);
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;

  const std::shared_ptr<DMGroup>& dmGroup() const { return dmGroup_; }
  const std::shared_ptr<GroupChatViewController>& chat() const { return chat_; }

 private:
  std::shared_ptr<DMGroup> dmGroup_;
  std::shared_ptr<GroupChatViewController> chat_;
};
