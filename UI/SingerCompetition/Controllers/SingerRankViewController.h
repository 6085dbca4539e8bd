// SingerRankViewController: one zone's players in one paged list, twenty a page: the popular
// list (rank type 0, numbered from 1 with the place colours) or the newest players (rank type
// 1). The first page is asked for at creation. Only the reply to the last page this screen
// asked for is taken; every reply to it, failures included, ends the footer's loading. While
// open it keeps votes, gift votes and follow marks current from the broadcast results.
// Opened by name with {"telecomActivity", "activityType", "activityTemplate", "rankType"}.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMTelecomActivity;
class DMTelecomUser;

class SingerRankViewController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(SingerRankViewController)

 public:
  static constexpr int kPageLimit = 20;
  static constexpr int kPopular = 0;
  static constexpr int kNewest = 1;

  SingerRankViewController();
  ~SingerRankViewController() override;

  void initWithTelecomActivity(std::shared_ptr<DMTelecomActivity> activity, int activityType,
                               std::string activityTemplate, int rankType);
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestData();
  // The page at `index`; "" for an unknown rank type.
  std::string pageURL() const;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<DMTelecomUser>>& singerArray() const { return singerArray_; }
  const std::shared_ptr<DMTelecomActivity>& telecomActivity() const { return telecomActivity_; }
  int index() const { return index_; }
  int singerRankType() const { return singerRankType_; }
  const std::string& lastRequestURL() const { return lastRequestURL_; }
  std::string title() const;

 private:
  void endFooterLoading();
  void reload();

  std::shared_ptr<DMTelecomActivity> telecomActivity_;
  int activityType_ = 0;
  std::string activityTemplate_;
  int singerRankType_ = 0;
  std::vector<std::shared_ptr<DMTelecomUser>> singerArray_;
  int index_ = 0;
  std::string lastRequestURL_;  // the page this screen asked for last, until its reply
};
