// The common phone numbers "常用号码": three tabs (快递服务, 生活常用, 银证保险) over a paged
// list of the category's stored numbers, by name. Each category shows what is stored at once
// and asks for its newest page (1300001); pulling the list asks for the next older page
// (1300002) once a newest page has arrived, until a page says "phoneInfos.all". The root
// stores the pages; the list is read again when a write is announced (1300003, 1300004).
// Tapping a row hands "telprompt://<number>" to the application.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class PhoneInfo;
class SwitchButton;

class PublicPhoneNumberController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(PublicPhoneNumberController)

 public:
  static constexpr int kPageLimit = 20;
  static constexpr double kTabBarHeight = 60;
  static constexpr double kListTop = 65;
  static constexpr double kRefusedLoadMoreDelay = 1.0;
  static constexpr const char* kCellIdentifier = "PublicPhoneCell";
  static constexpr const char* kFailedTip = "数据请求失败！";

  PublicPhoneNumberController();
  ~PublicPhoneNumberController() override;
  // Asks for category 1's newest page at once, before the view exists.
  void didInit() override;

  // The page addresses of a category.
  static std::string newestPageURL(int type);
  static std::string olderPageURL(int type);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void requestPhoneNumbers();
  void requestPhoneNumbersBefore();
  void reloadData();
  void actionSwitch(SwitchButton& button);
  bool handleMessage(int type, int result, base::Value arg) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;

  int phoneType() const { return phoneType_; }
  const std::vector<std::shared_ptr<PhoneInfo>>& phoneInfoList() const { return phoneInfoList_; }
  const std::shared_ptr<SwitchButton>& selectedSwitchBtn() const { return selectedSwitchBtn_; }
  void setSelectedSwitchBtn(std::shared_ptr<SwitchButton> button) { selectedSwitchBtn_ = std::move(button); }
  const std::vector<std::shared_ptr<SwitchButton>>& switchButtons() const { return switchButtons_; }

 private:
  bool isCurrentCategory(const base::Value& arg) const;
  void handlePageReply(int type, int result, const base::Value& arg);
  void endFooterLoading();

  std::vector<std::shared_ptr<PhoneInfo>> phoneInfoList_;
  int phoneType_ = 1;
  std::shared_ptr<SwitchButton> selectedSwitchBtn_;
  std::vector<std::shared_ptr<SwitchButton>> switchButtons_;
};
