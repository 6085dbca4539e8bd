// The page of the user's own class (home component 108): school year, school and department
// from the own profile over a large header picture, the class group found among the user's
// groups on the server, its newest stored post, and the ways on to the discussion hall and the
// members list. The group list is paged through, 30 groups a page following the reply's
// "before" cursor, until the first enabled group of type "201" or the end; a user without one
// is told "找不到我的班级~~" and the page closes 0.5 s later, only while it is on top. The hall
// and members buttons (and the post row) wait for the group.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class DMGroupSpace;

class MyClassController : public BaseViewController,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate {
  BASE_DECLARE_CLASS(MyClassController)

 public:
  static constexpr const char* kHeadCaption = "我的班级";
  static constexpr const char* kNotFoundToast = "找不到我的班级~~";
  static constexpr const char* kClassGroupType = "201";
  static constexpr int kPostMessageType = 2004;
  static constexpr double kPopOutDelay = 0.5;
  static constexpr double kPostMaxWidth = 286;
  static constexpr double kHeaderHeight = 170;
  static constexpr double kImageY = -102.5;

  MyClassController();
  ~MyClassController() override;
  void didInit() override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestNormalGroup();
  void requestMyClassData();
  void getDataFromDB();
  void reportNotFound();
  void checkPopOut();
  void joinToDiscussion();
  void displayClassMembers();

  // The labels of a school entry: school, department, year, up to the first missing one.
  static std::vector<std::string> labelsOf(const base::Value& classInfo);
  // The first enabled class group of a group list reply ("groups"."groups"); "" for none.
  static std::string classGroupIn(const base::Value& reply);

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // ---- state ----
  const base::Value& classInfoDic() const { return classInfoDic_; }
  const std::vector<std::string>& labelArray() const { return labelArray_; }
  const std::string& classGroupId() const { return classGroupId_; }
  const std::vector<std::shared_ptr<DMGroupSpace>>& classNewsArr() const { return classNewsArr_; }
  double cellHeight() const { return cellHeight_; }
  double tempHeight() const { return tempHeight_; }
  bool shouldPopOut() const { return shouldPopOut_; }
  const std::shared_ptr<ui::TableView>& myClassTable() const { return myClassTable_; }
  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<ui::View>& headDataView() const { return headDataView_; }
  const std::shared_ptr<ui::Button>& backTomainBtn() const { return backTomainBtn_; }
  const std::shared_ptr<ui::Button>& joinDiscussion() const { return joinDiscussion_; }
  const std::shared_ptr<ui::Button>& membersButton() const { return membersButton_; }
  const std::vector<std::shared_ptr<ui::Button>>& labelButtons() const { return labelButtons_; }

 private:
  void createHeadView();
  std::shared_ptr<ui::View> createTableFootView();
  std::shared_ptr<ui::Button> makeButton(const gfx::Rect& frame, void (MyClassController::*action)());
  void refreshEnabled();
  void scheduleCheckPopOut();

  base::Value classInfoDic_;
  std::vector<std::string> labelArray_;
  std::string classGroupId_;
  // The group-list cursors the search has asked after, so that it never asks one twice.
  std::set<std::string> followedCursors_;
  std::vector<std::shared_ptr<DMGroupSpace>> classNewsArr_;
  double cellHeight_ = 0;
  double tempHeight_ = 0;
  bool shouldPopOut_ = false;
  bool appeared_ = false;
  std::shared_ptr<ui::TableView> myClassTable_;
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::View> headDataView_;
  std::shared_ptr<ui::Button> backTomainBtn_;
  std::shared_ptr<ui::ImageView> tipsImage_;
  std::shared_ptr<ui::Button> joinDiscussion_;
  std::shared_ptr<ui::Button> membersButton_;
  std::vector<std::shared_ptr<ui::Button>> labelButtons_;
};
