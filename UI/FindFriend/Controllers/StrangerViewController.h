// The strangers list "陌生人": the friend list's rows of the people the user asked to be friends
// with who have not agreed yet (the store's strangers, 100025), online people first, with the
// friend list's search bar and add button; a tap opens the person's space, not a chat, since a
// chat needs a friendship.
#pragma once

#include "UI/PersonalMessage/Controllers/FriendListViewController.h"

class StrangerViewController : public FriendListViewController {
  BASE_DECLARE_CLASS(StrangerViewController)

 public:
  static constexpr const char* kTitle = "陌生人";
  static constexpr const char* kSpaceScreen = "SpaceContainerController";

  StrangerViewController();
  ~StrangerViewController() override;

  void updateData() override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
};
