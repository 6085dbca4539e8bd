// The groups plug-in (id 19, task types 1900001-1900028): it marks the group lists, counters
// and category lists as plain GETs, performs the local reads and writes of groups (stored
// groups, shields, the newest announcement, organisation activities, group chat records,
// deletes through the outbox, clearing all notices), and finishes at the root the results that
// need a store step (activity pages, cleared notices, the chat read mark, the chat records of
// all groups). It owns "_group_setting" (per-user message shield) and opens a group or the
// create-group form for any screen.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class DMGroup;
class GroupTag;
namespace ui {
class ViewController;
}

class GroupExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 19;
  // The screens the launchers open, by class name.
  static constexpr const char* kMainPageScreen = "GroupMainPageController";
  static constexpr const char* kDetailScreen = "GroupDetailController";
  static constexpr const char* kCreateGroupScreen = "CreateGroupController";
  // The group chat's read mark in the standard user defaults: user id, group id.
  static constexpr const char* kExitGroupChatKeyFormat = "%@ExitGroupChat%@";

  std::string extensionName() const override { return "GroupExtension"; }
  int extensionID() const override { return kExtensionID; }
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;

  // Pushes the group's main page for its manager and members, its detail for anybody else
  // (the user's role as the stored groups tell it). The screen gets {"group": group}.
  static std::shared_ptr<BaseViewController> launchGroup(const std::shared_ptr<DMGroup>& group,
                                                        const std::shared_ptr<ui::ViewController>& from);
  // Pushes the create-group form with the category preset (or none), {"groupTag": tag}; a
  // guest is asked to log in instead (700050).
  static std::shared_ptr<BaseViewController> launchCreateGroupFromController(
      const std::shared_ptr<ui::ViewController>& from, const std::shared_ptr<GroupTag>& groupTag);

  // The chat read mark of a group for the current user ("" when none is stored).
  static std::string exitGroupChatMark(const std::string& groupId);
};
