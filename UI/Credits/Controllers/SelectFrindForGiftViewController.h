// The friend picker of a gift: the friend list with a single choice. Tapping a friend chooses
// that friend alone; tapping the chosen one again clears the choice. "确定" hands {friend id:
// friend row} to the delegate and goes back, and with nobody chosen asks for a friend; leaving
// by the back item tells the delegate willPopController first.
#pragma once

#include "UI/Group/InviteFriendViewController.h"

class SelectFrindForGiftViewController : public InviteFriendViewController {
  BASE_DECLARE_CLASS(SelectFrindForGiftViewController)

 public:
  SelectFrindForGiftViewController();
  ~SelectFrindForGiftViewController() override;

  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  bool handleTabrinBarActionItem(TabrinBarActionItem& item) override;
  void confirm() override;

  static constexpr const char* kNobodyChosenToast = "请选择好友";
};
