// ActivityPlayerListController: the players of an official activity. While the activity runs
// they are grouped under A to Z and "#" by the first letter of their pinyin, with an index bar
// and a search by name (ignoring case and accents) or pinyin; while voting is open every row
// has a vote and a gift button; the organiser adds friends as players and removes one by a
// long press. Once the activity has ended the list is one ranking by votes, with no buttons.
// The players arrive page by page (80 at a time) into the players store; the screen shows only
// what the store holds, reading it again whenever the store reports a write. It answers NO to
// every result so older screens and the root (which saves the pages) see them too. The hub
// opens it by name with {"activity"}.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Group/InviteFriendDelegate.h"

namespace ui {
class Button;
class ProgressHUD;
}  // namespace ui
class ActivityPlayerActions;
class DMActivity;
class DMActivityPlayer;
class SendGiftView;

class ActivityPlayerListController : public TabrinContainerController,
                                     public ui::SearchBarDelegate,
                                     public ui::AlertViewDelegate,
                                     public ui::GestureRecognizerDelegate,
                                     public InviteFriendDelegate {
  BASE_DECLARE_CLASS(ActivityPlayerListController)

 public:
  static constexpr int kGroupCount = 27;  // a to z, then "#"
  static constexpr int kOtherGroup = 26;
  static constexpr int kPageLimit = 80;
  static constexpr std::int32_t kVotingBit = 0x4000;
  static constexpr const char* kTitle = "选手列表";
  static constexpr const char* kCellIdentifier = "UserInfoCell";

  ActivityPlayerListController();
  ~ActivityPlayerListController() override;

  void initWithActivity(std::shared_ptr<DMActivity> activity);
  // Opened by name: {"activity": a DMActivity}.
  void initWithJS(const base::Value& argument) override;

  // The letter group of a player: 0..25 by the first pinyin letter, else 26.
  static int indexOfPlayer(const DMActivityPlayer& player);
  // The section an index title leads to: "" 0, a letter its place after "A", "#" or anything
  // above "Z" the last.
  static std::size_t sectionForIndexTitle(const std::string& title);
  // The name contains `text` ignoring case and accents, or the pinyin contains it exactly.
  static bool playerMatches(const DMActivityPlayer& player, const std::string& text);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestLatest();
  void requestMore();
  void requestRemainVoteCount();
  void updatePlayerList();
  void reloadPlayerList();
  std::shared_ptr<DMActivityPlayer> playerAtIndexPath(const ui::IndexPath& indexPath) const;
  std::shared_ptr<DMActivityPlayer> userWithRecordID(const std::string& recordID) const;

  void actionVote(const ui::View& button);
  void actionGiveGift(const ui::View& button);
  void actionLongPress(ui::GestureRecognizer& recognizer);
  void voteUserWithSelectUserId(const std::string& recordID);
  void deletePlayer(const std::string& recordID);
  void showPlayerSelector();

  // ---- table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::vector<std::string> sectionIndexTitlesForTableView(ui::TableView& tableView) override;
  std::size_t sectionForSectionIndexTitle(ui::TableView& tableView, const std::string& title,
                                          std::size_t index) override;

  // ---- search bar, alert, gestures, friend picker ----
  void searchBarTextDidBeginEditing(ui::SearchBar& bar) override;
  void searchBarTextDidChange(ui::SearchBar& bar, const std::string& text) override;
  void searchBarCancelButtonClicked(ui::SearchBar& bar) override;
  void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
  void confirmInviteFriend(const base::Value& dic) override;

  bool expired() const { return expired_; }
  bool canVote() const { return canVote_; }
  bool canEdit() const { return canEdit_; }
  bool allLoaded() const { return allLoaded_; }
  int userInfoCellStyle() const { return userInfoCellStyle_; }
  const std::array<std::vector<std::shared_ptr<DMActivityPlayer>>, kGroupCount>& playerList() const {
    return playerList_;
  }
  const std::vector<std::shared_ptr<DMActivityPlayer>>& rawList() const { return rawList_; }
  const std::vector<std::shared_ptr<DMActivityPlayer>>& displayList() const { return displayList_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<SendGiftView>& giftView() const;
  const std::shared_ptr<ui::ProgressHUD>& progressHUD() const { return progressHUB_; }

 private:
  std::string playersURL(const char* query) const;
  std::string activityID() const;
  // The row under the centre of `view`, a subview of a row.
  std::optional<ui::IndexPath> indexPathForSubview(const ui::View& view) const;
  void handlePageReply(int result, const base::Value& arg);
  // A vote the server accepted: the player's new count into the store.
  void storeVote(const std::string& recordID, int votes);

  std::array<std::vector<std::shared_ptr<DMActivityPlayer>>, kGroupCount> playerList_;
  int userInfoCellStyle_ = 1;
  bool expired_ = false;
  bool canVote_ = false;
  bool canEdit_ = false;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  bool allLoaded_ = false;
  bool searchMode_ = false;
  std::shared_ptr<DMActivity> activity_;
  std::string searchText_;
  std::vector<std::shared_ptr<DMActivityPlayer>> rawList_;
  std::vector<std::shared_ptr<DMActivityPlayer>> displayList_;

  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::TableView> tableView_;
  std::unique_ptr<ActivityPlayerActions> actions_;
};
