// The friend picker of the push-to-talk screen: the user's friends as the friend list shows
// them (online friends first, with search), without editing. A tap on a row, in the list or
// in the search results, broadcasts the friend as a UserInfo (700278, which the call screen
// claims) and goes back to the call screen.
//
// It reads the friend store when its view is laid out and again when a friend's presence
// changes (700181, claimed) or the friend list was saved (700177, 700178, not claimed).
#pragma once

#include "UI/PersonalMessage/Controllers/FriendListViewController.h"

class OnlineFriendListViewController : public FriendListViewController {
  BASE_DECLARE_CLASS(OnlineFriendListViewController)

 public:
  OnlineFriendListViewController();
  ~OnlineFriendListViewController() override;
  // The base's request, then editing off.
  void didInit() override;
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
};
