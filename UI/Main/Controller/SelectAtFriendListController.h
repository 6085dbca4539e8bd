// The friend picker of mentions and players: the friend list whose choice comes back as
// friend records in the order they were chosen, under "FriendArr". In mode 0 (mentions) at
// most 10 friends can be chosen; mode 1 (players) has no limit.
//
// selectedDic() and selectedFriendArr() stay in step: an id is a key of the one exactly when a
// record with that serverId is in the other. An opener that pre-selects fills both.
#pragma once

#include <memory>
#include <vector>

#include "UI/Group/InviteFriendViewController.h"

class DMFriend;
class InviteFriendDelegate;

class SelectAtFriendListController : public InviteFriendViewController {
  BASE_DECLARE_CLASS(SelectAtFriendListController)

 public:
  static constexpr int kMentionMode = 0;
  static constexpr int kPlayerMode = 1;
  static constexpr std::size_t kMentionLimit = 10;
  static constexpr const char* kLimitToastFormat = "最多只能选择%d人";
  static constexpr const char* kResultKey = "FriendArr";

  SelectAtFriendListController();
  ~SelectAtFriendListController() override;

  void viewDidLoad() override;
  // Chooses or gives up the tapped friend.
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // The chosen records to the delegate under "FriendArr", and the screen closes.
  void confirm() override;

  std::vector<std::shared_ptr<DMFriend>>& selectedFriendArr() { return selectedFriendArr_; }
  void setSelectedFriendArr(std::vector<std::shared_ptr<DMFriend>> friends) {
    selectedFriendArr_ = std::move(friends);
  }
  int mode() const { return mode_; }
  void setMode(int mode) { mode_ = mode; }

  // A mention picker with `chosen` already ticked (in order), answering `delegate`.
  static std::shared_ptr<SelectAtFriendListController> mentionPicker(
      const std::vector<std::shared_ptr<DMFriend>>& chosen, std::weak_ptr<InviteFriendDelegate> delegate);
  // The friends a confirmation (the delegate's dictionary) carries, in the order chosen.
  static std::vector<std::shared_ptr<DMFriend>> chosenFriends(const base::Value& confirmation);

 private:
  std::vector<std::shared_ptr<DMFriend>> selectedFriendArr_;
  int mode_ = kMentionMode;
};
