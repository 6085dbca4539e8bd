// The post detail screen: a container with a back item, the title "帖子详情" ("话题详情" for a
// topic) and one child page, the space post page, which fetches and shows the post with its
// comments. Opened with a post (a group's post list, a dig recommendation) or with a notice
// about a post: the notice names the post by space kind, owner and id; a stored post is taken
// from its table, else a bare record of those three values is enough, because the page asks the
// server for the post anyway.
//
// By name: {"messageData": post, "student": publisher (UserInfo), "groupId": text,
// "usedForType": integer} or {"notice": DMNotice}.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"

class DMNotice;
class DMPersonalSpace;
class SpaceDetailChildController;
class UserInfo;

class SpaceMessageDetailController : public TabrinContainerController {
  BASE_DECLARE_CLASS(SpaceMessageDetailController)

 public:
  static constexpr const char* kPostTitle = "帖子详情";
  static constexpr const char* kTopicTitle = "话题详情";
  static constexpr std::int32_t kFromNotice = -1;

  SpaceMessageDetailController();
  // initWithSpaceMessage:withStudent:withGroupId:
  SpaceMessageDetailController(std::shared_ptr<DMPersonalSpace> msg, std::shared_ptr<UserInfo> student,
                               std::string groupId = {});
  ~SpaceMessageDetailController() override;

  // initWithNotice:
  void initWithNotice(const DMNotice& notice);
  void initWithJS(const base::Value& argument) override;
  void setUpTabrinContainer() override;

  // The post a notice names: the stored one when its table holds it (with its publisher), else
  // a bare personal post of that kind, owner and id.
  struct NoticedPost {
    std::shared_ptr<DMPersonalSpace> post;
    std::shared_ptr<UserInfo> publisher;
    bool stored = false;
  };
  static NoticedPost postOfNotice(const DMNotice& notice);

  std::int32_t usedForType() const { return usedForType_; }
  void setUsedForType(std::int32_t type) { usedForType_ = type; }
  const std::shared_ptr<DMPersonalSpace>& msg() const { return msg_; }
  const std::string& groupId() const { return groupId_; }
  const std::shared_ptr<UserInfo>& userInfo() const { return userInfo_; }
  // The child page, once the container is set up.
  std::shared_ptr<SpaceDetailChildController> childPage() const { return child_.lock(); }

 private:
  std::int32_t usedForType_ = 0;
  std::shared_ptr<DMPersonalSpace> msg_;
  std::string groupId_;
  std::shared_ptr<UserInfo> userInfo_;
  std::weak_ptr<SpaceDetailChildController> child_;
};
