// The personal-space plug-in (id 2, second in load order): creates the space tables when the
// database opens, takes the plain GETs of timelines, posts, comments, guest books, summaries
// and contest entries, does the local work of the space messages (saving replies through the
// space handlers, reading the tables, starting publishes and deletes), and at the root chains
// fetched replies to their saves, finishes or undoes deletes and shows the moderation toast of
// a contributed topic. It keeps no state: every hook makes the handler or store it needs.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class PersonalSpaceExtension : public TabrinExtension {
 public:
  static constexpr const char* kTopicInReviewText = "您的投稿已经提交审核，请耐心等下。通过审核会获得积分奖励哦~";
  static constexpr const char* kMayNotPostText =
      "啊哦~您的发言不符合四方校园的相关规定，现在不能发言了哦~稍后才可以发言哒";
  static constexpr const char* kTopicFailedText = "提交失败";
  static constexpr int kMayNotPostResult = 23;
  static constexpr int kNoSummaryResult = 61;

  std::string extensionName() const override { return "PersonalSpaceExtension"; }
  int extensionID() const override { return 2; }

  // "_space_personal", "_space_comments", "_space_real", "_spaceinfo", "_space_topic" and
  // "_space_ambassador", in that order.
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;
};
