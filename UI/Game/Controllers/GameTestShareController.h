// GameTestShareController: the result screen of a fun test: its cover, the conclusion the server
// gave for the answer, "立即分享结果" (the share pad), and the comments users left on the test
// ("测友评论"), newest first as the local store holds them, with paging and a send box.
// GameTestResultController is the variant without the share button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/StroageControllerDelegate.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/PersonalMessage/Views/SendMessageAPIDelegate.h"
#include "UI/PersonalMessage/Views/SendMessageBoxDelegate.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui
class DMGame;
class DMPersonalSpace;
class DMSpaceComments;
class GameTestSendBox;
class TouchBackgroudView;

class GameTestShareController : public TabrinContainerController,
                                public LoadMoreTableFooterDelegate,
                                public SendMessageBoxDelegate,
                                public SendMessageAPIDelegate,
                                public WeiboDataSource,
                                public StroageControllerDelegate {
  BASE_DECLARE_CLASS(GameTestShareController)

 public:
  static constexpr const char* kTitle = "趣味测试";
  static constexpr const char* kShareTitle = "立即分享结果";
  static constexpr const char* kCommentTitle = "测友评论";
  // The box's height, and how long the box takes to move.
  static constexpr double kBoxHeight = 45;
  static constexpr double kBoxDuration = 0.2;
  // Where the conclusion starts in the header, and the cover's height while nothing pulls it.
  static constexpr double kResultTop = 170;
  static constexpr double kCoverHeight = 160;

  GameTestShareController();
  ~GameTestShareController() override;
  // Reads the stored comments of the test's post and asks for the first page.
  virtual void initWithGameTest(std::shared_ptr<DMGame> game);

  void setAnswer(std::string answer) { answer_ = std::move(answer); }
  const std::string& answer() const { return answer_; }
  void setTestResult(std::shared_ptr<DMPersonalSpace> result) { testResult_ = std::move(result); }
  const std::shared_ptr<DMPersonalSpace>& testResult() const { return testResult_; }
  const std::shared_ptr<DMGame>& game() const { return game_; }

  // ---- the send box and its send API ----
  void frameUpOffset(float offset, bool triggerdByKeyboard) override;
  void resetFrame() override;
  void openCamera(const std::string& kind) override;
  void openSyncFile() override;
  void openMusic() override;
  void openPushToTallk() override;
  void passSyncFile(const std::string& path, int type, float duration) override;
  void sendMessage(const std::string& text) override;
  // The cloud-store picker's choice: the frame saved when it opened comes back, and the row
  // becomes a content item of pickedFiles(); nothing is sent or attached.
  void passFile(const base::Value& row) override;
  const base::Value& pickedFiles() const { return pickedFiles_; }

  // ---- comment paging ----
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- screen ----
  void setUpTabrinContainer() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;
  // Lays the conclusion out under the cover and pushes the button, title and line below it.
  virtual void calculateFrameForResult();
  // Shows stored comment rows (nothing changes for a missing list); the table reloads.
  void updateData(const base::Value& rows);
  // Asks for the page of comments older than those shown.
  void getMore();
  // The share button: the share pad over this screen.
  void shareandSendAnswer();

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- share pad ----
  std::shared_ptr<ShareObject> shareObject() override;
  // Only the outside services, WeChat and the link: not the own space, the hall or friends.
  bool isEnabledShareType(int shareType) override;

  // ---- what the screen shows ----
  const std::vector<std::shared_ptr<DMSpaceComments>>& gameCommentArr() const { return gameCommentArr_; }
  const std::shared_ptr<GameTestSendBox>& messageBox() const { return messageBox_; }
  const std::shared_ptr<ui::View>& clipView() const { return clipView_; }
  const std::shared_ptr<ui::View>& headerView() const { return headerView_; }
  const std::shared_ptr<ui::ImageView>& coverView() const { return coverView_; }
  const std::shared_ptr<ui::Button>& actionBtn() const { return actionBtn_; }
  const std::shared_ptr<ui::Label>& contentLb() const { return contentLb_; }
  const std::shared_ptr<ui::Label>& commentTitleL() const { return commentTitleL_; }
  const std::shared_ptr<ui::Label>& dashL() const { return dashL_; }
  const std::shared_ptr<TouchBackgroudView>& touchBgView() const { return touchBgView_; }
  const std::string& before() const { return before_; }
  bool isShowResult() const { return isShowResult_; }

 protected:
  std::shared_ptr<DMGame> game_;
  std::string answer_;
  std::shared_ptr<DMPersonalSpace> testResult_;

 private:
  std::string commentsURL(bool older) const;
  void reloadComments();
  void moreCommentsArrived(int result, const base::Value& reply);
  // The box's resting place: at the bottom of the screen.
  double boxRestY() const;
  // Moves the box to `y` with that height over the box's time.
  void moveBox(double y, double height);

  std::vector<std::shared_ptr<DMSpaceComments>> gameCommentArr_;
  std::shared_ptr<GameTestSendBox> messageBox_;
  std::shared_ptr<ui::View> clipView_;
  std::shared_ptr<ui::View> headerView_;
  std::shared_ptr<ui::ImageView> coverView_;
  std::shared_ptr<ui::Button> actionBtn_;
  std::shared_ptr<ui::Label> contentLb_;
  std::shared_ptr<ui::Label> commentTitleL_;
  std::shared_ptr<ui::Label> dashL_;
  std::shared_ptr<TouchBackgroudView> touchBgView_;
  gfx::Rect parentViewFrame_;
  base::Value pickedFiles_;
  std::string before_;
  bool isShowResult_ = false;
  bool clipTapAdded_ = false;
  bool olderPending_ = false;
};

// The result screen without the share button: a sample line stands where the conclusion goes.
class GameTestResultController : public GameTestShareController {
  BASE_DECLARE_CLASS(GameTestResultController)

 public:
  static constexpr const char* kSampleText = "abcdefghijklmno";

  GameTestResultController();
  ~GameTestResultController() override;
  // No test and no requests.
  void initWithGameTest(std::shared_ptr<DMGame> game) override;
  void setUpTabrinContainer() override;
  void calculateFrameForResult() override;

  const std::shared_ptr<ui::Label>& sampleLb() const { return sampleLb_; }

 private:
  std::shared_ptr<ui::Label> sampleLb_;
};
