// AmbassadorPlayerController ("参赛选手"): the entrants of an activity's photo contest in two
// tabs, girls ("女生", first) and boys ("男生"), three to a row under the contest's picture. Each
// entrant shows its photo, name, school and, while the activity's voting is open, a vote
// button with its count. Both tabs keep their lists; a tab switch shows the kept list at once
// and asks for its first page again (every first page carries a new key, the pages after it
// keep that key).
//
// A vote is the credits action 700270. Status 0 replaces the entrant's count; status 75 (today's
// vote for the entrant is used) records the entrant in the day's vote record, and its button
// becomes the inactive count until the next network day. A tap on an entrant opens its photo
// page, which may vote too: the grid claims no result, so it handles the page's votes through
// the entrant it opened and then tells the page whether the entrant is voted today.
//
// Opened by the activity page by name with {"activity": DMActivity}.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Activity/Controllers/ContestVoting.h"
#include "UI/Activity/Views/BeautyContestCell.h"
#include "UI/Common/Controllers/FreeTopTableViewController.h"

namespace ui {
class Control;
class ProgressHUD;
}  // namespace ui
class AmbassadorController;
class DailyVoteRecord;
class DMActivity;
class DMAmbassador;
class DMPersonalSpace;
class ZaZaSwithBtn;

class AmbassadorPlayerController : public FreeTopTableViewController, public BeautyContestCellDelegate {
  BASE_DECLARE_CLASS(AmbassadorPlayerController)

 public:
  static constexpr const char* kTitle = "参赛选手";
  static constexpr const char* kBackground = "Ambassador_bg.jpg";
  static constexpr double kHeaderHeight = 38;
  static constexpr double kFinishDelay = 0.1;

  AmbassadorPlayerController();
  ~AmbassadorPlayerController() override;

  void initWithActivity(std::shared_ptr<DMActivity> activity);
  // By name: {"activity": DMActivity}.
  void initWithJS(const base::Value& argument) override;

  // ---- the free-top page ----
  bool isFreeTopStyle() const override { return true; }
  std::shared_ptr<gfx::Image> headerBackgroundImage() override;
  double heightOfContentHeader() override { return kHeaderHeight; }
  void configureContentHeader(ui::View& view) override;
  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- requests ----
  void clickToUpdateLatestData();
  void requestAmbassoderPlayers();
  void requestMoreData();
  // Never claims a result: the photo page's votes and the space plug-in need them too.
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- entrants ----
  void voteHandle(const std::shared_ptr<DMPersonalSpace>& entrant, int position) override;
  void shwoAmbassdorWorksWith(int position) override;
  void actionSwitchChild(ui::Control& sender);
  bool isVotedWithRecordID(const base::Value& recordId);

  // ---- state ----
  int gender() const { return gender_; }
  int index() const { return voting_.index; }
  bool hasMore() const { return hasMore_; }
  const std::string& requestKey() const { return voting_.requestKey; }
  int voteIndex() const { return voting_.voteIndex(); }
  const std::shared_ptr<DMActivity>& activity() const { return voting_.activity(); }
  const std::vector<std::shared_ptr<DMPersonalSpace>>& girlArr() const { return girlArr_; }
  const std::vector<std::shared_ptr<DMPersonalSpace>>& boyArr() const { return boyArr_; }
  const std::vector<std::shared_ptr<DMPersonalSpace>>& currentList() const;
  const std::shared_ptr<AmbassadorController>& selectedAmbaaadorController() const { return voting_.page(); }
  const std::shared_ptr<ZaZaSwithBtn>& girlSwithBtn() const { return girlSwithBtn_; }
  const std::shared_ptr<ZaZaSwithBtn>& boySwithBtn() const { return boySwithBtn_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }
  DailyVoteRecord* voteRecord() const { return voting_.record(); }

 private:
  std::vector<std::shared_ptr<DMPersonalSpace>>& list();
  bool votingOpen() const;
  void handleListResult(int result, const base::Value& arg);
  void handleVoteResult(int result, const base::Value& arg);
  void loadMessages(std::vector<std::shared_ptr<DMAmbassador>> page);
  void reloadTable();
  void hideProgress();
  std::shared_ptr<ZaZaSwithBtn> makeTab(const gfx::Rect& frame, int tag, const std::string& title);

  ContestVoting voting_;
  int gender_ = 2;
  std::vector<std::shared_ptr<DMPersonalSpace>> girlArr_;
  std::vector<std::shared_ptr<DMPersonalSpace>> boyArr_;
  bool hasMore_ = false;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::shared_ptr<ZaZaSwithBtn> girlSwithBtn_;
  std::shared_ptr<ZaZaSwithBtn> boySwithBtn_;
};
