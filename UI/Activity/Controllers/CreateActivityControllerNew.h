// "创建活动": the form on which a student organises an activity. Opened by name with
// {"schoolGroupId": the school group, "leagueID": the organising organisation or absent}.
//
// The table's header is the main form, its footer the home-board option and the create
// button; five sections (place, theme picture, players strip, votes per person, organiser)
// show while their option is on. The create button ends every field's editing, reads every
// field, runs the checks in order (the first failure is an alert; nothing is sent) and sends
// 700198 with the record and the home-board charge. The button stays disabled while 700198 or
// 700199 runs. With players, 700199 follows under the server's id of the new activity and the
// form closes only when it succeeds; once the activity exists, the button retries only the
// players upload, so a second activity is never created nor charged.
#pragma once

#include <array>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/GestureRecognizer.h"
#include "UI/Activity/Controllers/ActivityCreateRequest.h"
#include "UI/Activity/Views/ActivityMemberView.h"
#include "UI/Activity/Views/CreateActivityFormViews.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/Group/InviteFriendDelegate.h"

class DMActivity;
class DMFriend;
class DMGroup;
namespace ui {
class DatePicker;
class Label;
}  // namespace ui

class CreateActivityControllerNew : public TabrinContainerController,
                                    public activityViewDelegate,
                                    public loctionViewDelegate,
                                    public bottomViewDelegate,
                                    public imageContentViewDelegate,
                                    public addActivityMemberDelegate,
                                    public InviteFriendDelegate,
                                    public VoteCountViewDelegate,
                                    public DLCImagePickerDelegate,
                                    public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(CreateActivityControllerNew)

 public:
  static constexpr const char* kTitle = "创建活动";
  static constexpr const char* kSubmittingTitle = "活动创建中...";
  static constexpr const char* kHomeBoardCredit = "50000";
  static constexpr int kDateSheetTag = 1315;
  static constexpr int kDatePickerTag = 1316;
  static constexpr float kPictureRatio = 2.8853502f;
  static constexpr std::size_t kSectionCount = 5;
  enum Section : int { kPlaceSection = 0, kPictureSection = 1, kPlayersSection = 2, kVotesSection = 3, kSponsorSection = 4 };

  using Refusal = activity_create::Refusal;

  CreateActivityControllerNew();
  ~CreateActivityControllerNew() override;

  void initWithJS(const base::Value& argument) override;
  void initWithSchoolGroupID(const std::string& groupId, const std::string& leagueId = {});
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- the table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
  void addViewAtIndex(const std::shared_ptr<ui::View>& view, std::size_t index);
  void removeViewAtIndex(std::size_t index);
  bool isSectionShown(std::size_t index) const { return index < kSectionCount && viewArray_[index] != nullptr; }

  // ---- the form's answers ----
  void timeButton(ui::Button& button) override;
  void areaButton(ui::Button& button) override;
  void infoButton(ui::Button& button) override;
  void textFiledDidEndEditing(const std::string& text) override;
  void textViewDidEndEditing(const std::string& text) override;
  void locationTextFieldDidEndEditing(const std::string& text) override;
  void voteCountDidEndEditing(const std::string& text) override;
  void isShowToBlackBoard(bool on) override;
  void done() override;
  void showImageContentView() override;
  void passSyncFile(const std::string& path, int type, float duration) override;
  void pushAddFriendController() override;
  void deleteMember(const std::vector<std::shared_ptr<DMFriend>>& members) override;
  void confirmInviteFriend(const base::Value& dic) override;
  void tapAcion();

  // ---- the day sheet ----
  void selectTime();
  void doneSelectTime();
  void cancelSelectTime();
  const std::shared_ptr<ui::View>& dateSheet() const { return dateSheet_; }
  ui::DatePicker* datePicker() const;

  // The organisation chosen in the organiser chooser.
  void sponsorChosen(const std::shared_ptr<DMGroup>& group);
  // The first failing check of the record as it stands (none when the form may be sent).
  std::optional<Refusal> firstFailingCheck();

  const std::shared_ptr<DMActivity>& dmActivity() const { return dmActivity_; }
  const std::shared_ptr<CreateActivityView>& activityView() const { return activityView_; }
  const std::shared_ptr<ActivityLocationView>& locationView() const { return locationView_; }
  const std::shared_ptr<ImageContentView>& imageContentView() const { return imageContentView_; }
  const std::shared_ptr<ActivityMemberView>& activityMemberView() const { return activityMemberView_; }
  const std::shared_ptr<VoteCountView>& voteCountView() const { return voteCountView_; }
  const std::shared_ptr<ActivityBottomView>& bottomView() const { return bottomView_; }
  const std::shared_ptr<ui::Label>& sponsorLB() const { return sponsorLB_; }
  const std::shared_ptr<ui::TableView>& createTable() const { return createTable_; }
  const std::vector<std::shared_ptr<DMFriend>>& selectFriendArray() const { return selectFriendArray_; }
  const std::string& leagueID() const { return leagueID_; }
  static constexpr const char* kPlayersFailedToast = "抱歉，上传选手失败...";
  // The server's id of the activity once it exists ("" before).
  const std::string& createdActivityId() const { return createdActivityId_; }

 private:
  enum class Pending { None, Create, Players };
  void endAllEditing();
  void readAllFields();
  void completeRecord();
  void sendPlayers();
  void resetCreateButton();
  void setCreateButtonBusy();
  void closeDateSheet();
  void popSelf();

  std::shared_ptr<DMActivity> dmActivity_;
  std::shared_ptr<ui::TableView> createTable_;
  ui::Button* selectedTimeButton_ = nullptr;
  std::vector<std::string> playersList_;
  std::array<std::shared_ptr<ui::View>, kSectionCount> viewArray_{};
  std::shared_ptr<ui::Label> sponsorLB_;
  std::shared_ptr<CreateActivityView> activityView_;
  std::shared_ptr<ActivityLocationView> locationView_;
  std::shared_ptr<ImageContentView> imageContentView_;
  std::shared_ptr<ActivityMemberView> activityMemberView_;
  std::shared_ptr<VoteCountView> voteCountView_;
  std::shared_ptr<ActivityBottomView> bottomView_;
  std::vector<std::shared_ptr<DMFriend>> selectFriendArray_;
  std::shared_ptr<ui::View> dateSheet_;
  std::string groupID_;
  std::string leagueID_;
  std::string createdActivityId_;
  // The server answered the create with success: the activity is never sent again.
  bool created_ = false;
  Pending pending_ = Pending::None;
};
