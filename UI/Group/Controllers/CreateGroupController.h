// "创建小组": the form on which a user founds a group: a logo, a name, the fixed member limit
// (20), a category, a place, the join mode and an introduction, with the terms to accept.
// Opened by GroupExtension::launchCreateGroupFromController with {"groupTag": GroupTag or nil};
// a given category shows as chosen at once.
//
// "完成创建" checks, in order, the name, the category, the place and the accepted terms (the
// first failure is the one toast), then sends 700153 with a new placeholder group (a new UUID
// each send). The core stores nothing the lists show until the server accepts; on status 0 the
// form pops itself, on anything else it stays with its values. The result always goes on to
// the root screen, which shows the outcome.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Controllers/TextEditController.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/Group/Controllers/SelectCategoryViewDelegate.h"
#include "UI/Group/Controllers/SelectLocationViewDelegate.h"

class DMGroup;
class GroupLoc;
class GroupSettingCellContext;
class GroupTag;
class RoundAvatarView;
class TinySheet;
namespace ui {
class Button;
class Label;
class ProgressHUD;
}  // namespace ui

class CreateGroupController : public TabrinContainerController,
                              public SelectCategoryViewDelegate,
                              public SelectLocationViewDelegate,
                              public FieldInputDelegate,
                              public TextEditDelegate,
                              public DLCImagePickerDelegate {
  BASE_DECLARE_CLASS(CreateGroupController)

 public:
  static constexpr const char* kTitle = "创建小组";
  static constexpr const char* kMemberLimit = "20";
  static constexpr const char* kSubmittingText = "正在提交...";
  static constexpr const char* kDescPlaceholder = "请写上一段描述小组的文字";
  static constexpr const char* kPlaceHint = "填写小组地点，其他人可以从附近列表中找到您的小组";
  static constexpr const char* kTermsTitle = "使用条款";
  static constexpr const char* kTermsPage = "/grouptag/rule.html";
  static constexpr const char* kLabelCellIdentifier = "GroupSettingLabelCell";
  static constexpr const char* kViewCellIdentifier = "GroupSettingCell";
  // The refusals.
  static constexpr const char* kNoNameText = "小组名称不能为空";
  static constexpr const char* kEmojiNameText = "小组名称不能包含表情字符";
  static constexpr const char* kEmojiDescText = "小组介绍不能包含表情字符";
  static constexpr const char* kNoCategoryText = "请选择小组分类";
  static constexpr const char* kNoPlaceText = "请选择小组地理位置";
  static constexpr const char* kTermsRefusedText = "您未同意使用条款，无法创建";
  static constexpr std::uint32_t kDescMaxLength = 250;
  static constexpr double kRowHeight = 27;
  static constexpr double kDescMaxWidth = 180;
  static constexpr double kDescMaxHeight = 480;

  // The rows, one per section, in this order.
  enum Row : int { kName = 0, kSize = 1, kCategory = 2, kPlace = 3, kJoinMode = 4, kIntroduction = 5 };
  static constexpr std::size_t kRowCount = 6;

  CreateGroupController();
  ~CreateGroupController() override;

  // {"groupTag": GroupTag or nil}.
  void initWithJS(const base::Value& argument) override;
  void initWithGroupTag(const std::shared_ptr<GroupTag>& tag);
  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  // ---- the pickers' and editors' answers ----
  void selectCategoryViewControllerDidSelectWithGroupTag(SelectCategoryViewController& picker,
                                                         const std::shared_ptr<GroupTag>& tag) override;
  void didSelectLocation(const gfx::Point& point, const std::string& tag) override;
  bool fieldInputShouldEndInputting(FieldInputController& screen) override;
  void fieldInputDidEndInputting(FieldInputController& screen) override;
  bool textEditShouldEndEditing(TextEditController& editor) override;
  void textEditDidEndEditing(TextEditController& editor) override;
  void passSyncFile(const std::string& path, int type, float duration) override;

  // ---- the buttons ----
  void actionChangeLogo();
  void actionToggleTerms();
  void actionShowTerms();
  void actionCreate();
  // The first failing check's text, "" when the form may be sent.
  std::string checkOnCreate() const;
  // The group a send would carry (a new UUID each call).
  std::shared_ptr<DMGroup> makeGroup() const;
  // The join-mode sheet (shown in the screen's view).
  void showJoinModeSheet();

  // 700153 while a send runs: hides the overlay, pops on 0. Never consumes it.
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- the table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ---- state (tests) ----
  const std::string& groupName() const { return groupName_; }
  const std::string& groupDesc() const { return groupDesc_; }
  const std::string& logoPath() const { return logoPath_; }
  const std::shared_ptr<GroupTag>& groupTag() const { return groupTag_; }
  const std::shared_ptr<GroupLoc>& groupLoc() const { return groupLoc_; }
  int groupType() const { return groupType_; }
  const std::array<std::string, 3>& authTypes() const { return authTypes_; }
  // The value text a row shows (its placeholder when unset).
  std::string valueOfRow(int row) const;
  const std::shared_ptr<ui::TableView>& editTable() const { return editTable_; }
  const std::shared_ptr<RoundAvatarView>& logoView() const { return logoView_; }
  const std::shared_ptr<ui::Button>& changeLogoButton() const { return changeLogoBtn_; }
  const std::shared_ptr<ui::Button>& checkBtn() const { return checkBtn_; }
  const std::shared_ptr<ui::Button>& termsButton() const { return termsBtn_; }
  const std::shared_ptr<ui::Button>& createButton() const { return createBtn_; }
  const std::shared_ptr<ui::Label>& descLabel() const { return descLabel_; }
  const std::shared_ptr<ui::ProgressHUD>& progressView() const { return progressView_; }
  const std::shared_ptr<TinySheet>& joinModeSheet() const { return joinModeSheet_; }
  bool isSending() const { return sending_; }

 private:
  void buildHeader();
  void buildFooter();
  void resizeDescLabel();
  void reload();
  std::shared_ptr<CreateGroupController> self();

  std::shared_ptr<ui::TableView> editTable_;
  std::shared_ptr<GroupSettingCellContext> cellContext_;
  std::shared_ptr<RoundAvatarView> logoView_;
  std::shared_ptr<ui::Button> changeLogoBtn_;
  std::shared_ptr<ui::Label> descLabel_;
  std::shared_ptr<ui::Button> checkBtn_;
  std::shared_ptr<ui::Button> termsBtn_;
  std::shared_ptr<ui::Button> createBtn_;
  std::shared_ptr<ui::ProgressHUD> progressView_;
  std::shared_ptr<TinySheet> joinModeSheet_;

  std::string logoPath_;
  std::shared_ptr<GroupTag> groupTag_;
  std::shared_ptr<GroupLoc> groupLoc_;
  std::string groupDesc_;
  std::string groupName_;
  int groupType_ = 0;
  std::array<std::string, 3> authTypes_;
  bool sending_ = false;
};
