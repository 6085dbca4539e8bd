// CampusSpaceController: the campus hall of one school. A school picture with a row of four
// tabs heads a table that shows either the school's introduction or the school's campus posts
// (space kind 4, kept per school group id), under a row that opens the composer.
//
// Loading: the stored posts are read at once (700122) and the first page is asked for (700480,
// saved with 700121 in place of the school's stored posts). An older page (700481) is saved
// with 700124, which adds it to what is stored, so paging back never wipes what the user was
// reading. Every save and every change of the post table (700370) reads the stored posts again.
//
// The hall starts on the introduction when the session holds one for the user's own school,
// otherwise on the feed. Screens that open the hall by class name hand it a DMCollege under
// "college" (initWithJS); without one it shows the user's own school.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace gfx {
class Image;
}
namespace ui {
class ImageView;
class View;
}  // namespace ui
class DMCampusSpace;
class DMCollege;
class SchoolInfo;
class SwitchButton;

class CampusSpaceController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(CampusSpaceController)

 public:
  static constexpr const char* kTitle = "校园大厅";
  static constexpr int kPageLimit = 30;
  static constexpr double kTabRowHeight = 50;
  static constexpr double kPublishRowHeight = 40;
  static constexpr double kSideOverhang = 12;
  static constexpr double kLoadMoreDelay = 1.0;
  enum Tab { kTabIntroduction = 0, kTabStreetView = 1, kTabFeed = 2, kTabFreshmen = 3 };
  static constexpr const char* kNoIntroductionToast = "即将开放，敬请期待~~";
  static constexpr const char* kNoStreetViewToast = "您所在的学校3D街景暂未开放，\n敬请期待~~";
  static constexpr const char* kPostBrowserClass = "PostBrowserController";
  static constexpr const char* kFreshmenPageClass = "NovelNewsPageController";
  static constexpr int kFreshmenMessageType = 1608;

  // init: the user's own school (loading starts with initWithJS or when the view loads).
  CampusSpaceController();
  // initWithCollege: the given school (null: the user's own); loading starts at once.
  explicit CampusSpaceController(std::shared_ptr<DMCollege> college);
  ~CampusSpaceController() override;
  void didInit() override;
  // {"college": a DMCollege (or its dictionary)}; anything else opens the user's own school.
  void initWithJS(const base::Value& argument) override;
  void initWithCollege(std::shared_ptr<DMCollege> college);

  // The hall needs a logged-in user.
  unsigned needCondition() const override { return 1; }
  bool hasDescription() const;
  bool shouldShowDesc() const { return true; }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void actionSwitch(SwitchButton& button);
  void actionPublish();
  void configureTableHeaderWithMaxWidth(double width);
  void configureTableFooterWithMaxWidth(double width);
  std::shared_ptr<gfx::Image> schoolImage() const;
  void requestSchoolImage();
  void reloadWithSchoolImage(const std::shared_ptr<gfx::Image>& image);
  void updateData(const base::Value& rows);

  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<DMCollege>& college() const { return college_; }
  const std::shared_ptr<SchoolInfo>& schoolInfo() const { return schoolInfo_; }
  void setSchoolInfo(std::shared_ptr<SchoolInfo> info) { schoolInfo_ = std::move(info); }
  const std::vector<std::shared_ptr<DMCampusSpace>>& spaceInfoArr() const { return spaceInfoArr_; }
  int defaultIndex() const { return defaultIndex_; }
  bool showDesc() const { return showDesc_; }
  const std::shared_ptr<SwitchButton>& selectedSwitchBtn() const { return selectedSwitchBtn_; }
  const std::vector<std::shared_ptr<SwitchButton>>& switchButtons() const { return switchButtons_; }
  const std::shared_ptr<ui::ImageView>& schoolImageView() const { return schoolImageView_; }
  const std::shared_ptr<ui::View>& descFooter() const { return descFooter_; }
  const std::shared_ptr<ui::View>& tableHeader() const { return tableHeader_; }
  const std::shared_ptr<ui::View>& publishButton() const { return publishButton_; }

 private:
  std::string groupId() const;
  std::string schoolPictureURL() const;
  void startLoading();
  void becomeSelected(SwitchButton& button);
  void showIntroduction(bool on);
  void showTip(const std::string& tip);
  void endLoading();
  double pictureHeightForWidth(double width) const;

  std::shared_ptr<DMCollege> college_;
  std::shared_ptr<SchoolInfo> schoolInfo_;
  std::vector<std::shared_ptr<DMCampusSpace>> spaceInfoArr_;
  int defaultIndex_ = kTabFeed;
  bool showDesc_ = false;
  bool loadsAtOnce_ = false;
  bool started_ = false;
  std::shared_ptr<SwitchButton> selectedSwitchBtn_;
  std::vector<std::shared_ptr<SwitchButton>> switchButtons_;
  std::shared_ptr<ui::ImageView> schoolImageView_;
  std::shared_ptr<gfx::Image> schoolPicture_;
  std::shared_ptr<ui::View> tableHeader_;
  std::shared_ptr<ui::View> descFooter_;
  std::shared_ptr<ui::View> publishButton_;
};
