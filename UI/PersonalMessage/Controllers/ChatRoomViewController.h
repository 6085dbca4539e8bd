// The conversation with one friend: the stored personal messages of that friend in a table
// (oldest at the top, newest at the bottom), the input bar pinned under it in the container's
// view, a pull-down header that fetches the older history, and for a master-and-disciple
// friendship the conquest progress strip above the messages.
//
// The table never keeps its own copy: every change the personal-message plug-in reports
// (100009, 100015, 100032, 100012, 100013) reads the whole conversation again (100027).
// `messages` holds the rows newest first; table row r shows element count - r - 1.
//
// Sending: the typed text (and the special emoticons picked or copied) or one media file
// becomes a MessageInfo sent with 100001; the store shows it as "发送中..." at once. The send
// reply is matched to its row through "key_task"."_task_id": only a refusal of a row of this
// chat's party raises the not-friends alert, whose "马上建立" sends the friend request.
//
// Actions on one message (long press): copy, delete and, for a failed row (201), "重发".
// Tapping a row opens the post or page a shared link names.
//
// It is a child screen: the container creates it and shows it in its content area; the draft
// of the input bar is kept per conversation under "<me>_DraftText_<friend>". Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/EditMenu.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/StroageControllerDelegate.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/FindFriend/Views/InviteFriendMaskViewDelegate.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/PersonalMessage/Views/SendMessageAPIDelegate.h"
#include "UI/PersonalMessage/Views/SendMessageBoxDelegate.h"
#include "UI/Space/Controllers/MusicPickerControllerDelegate.h"

class DMPM;
namespace media {
class MusicExportSession;
}
class LoadMoreFooteredView;
class MasterTaskProgress;
class MessageInfo;
class SendMessageBox;
class TouchBackgroudView;
class UserInfo;
namespace ui {
class GestureRecognizer;
class View;
}

class ChatRoomViewController : public BaseTabrinController,
                               public TabrinChildViewProtocol,
                               public SendMessageBoxDelegate,
                               public SendMessageAPIDelegate,
                               public EGORefreshTableHeaderDelegate,
                               public LoadMoreTableFooterDelegate,
                               public ui::AlertViewDelegate,
                               public InviteFriendMaskViewDelegate,
                               public DLCImagePickerDelegate,
                               public MusicPickerControllerDelegate,
                               public StroageControllerDelegate,
                               public TabrinBarDelegate,
                               public ui::EditActionHandler {
  BASE_DECLARE_CLASS(ChatRoomViewController)

 public:
  static constexpr double kBarHeight = 45;
  static constexpr double kProgressHeight = 55;
  static constexpr double kAnimationDuration = 0.25;
  static constexpr const char* kCellIdentifier = "PersonalMessageCell";
  static constexpr const char* kDraftKeyFormat = "%@_DraftText_%@";
  static constexpr const char* kNotFriendsText = "你们还没建立好友关系";
  static constexpr const char* kBuildFriendship = "马上建立";
  static constexpr const char* kLeaveMeAlone = "别来烦我";
  static constexpr const char* kResendTitle = "重发";
  static constexpr const char* kProgressFallback =
      "TA每回你一句话，会增加征服值，征服值达到100%，您将会征服TA。";

  ChatRoomViewController();
  ChatRoomViewController(std::shared_ptr<UserInfo> user, int pmFlag);
  // Stores the draft and lets go of the bar's and the table's delegates.
  ~ChatRoomViewController() override;

  static std::shared_ptr<ChatRoomViewController> initWithUserInfo(std::shared_ptr<UserInfo> user, int pmFlag);
  static std::shared_ptr<ChatRoomViewController> initWithUserInfo(std::shared_ptr<UserInfo> user);

  // After the base: the conquest progress request when the strip shows.
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  // The view takes (0, 0, size) and the screen is built on the conversation's read (100027).
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  // Builds the bar, the table and the header; fills the table with the synchronous `type`.
  virtual void viewDidLoadWithMaxSize(const gfx::Size& size, int type, const base::Value& arg);

  // Reads the conversation again and reloads; scrolls to the newest unless after a pull-down.
  // What the chat then shows on screen is marked read at once (markShownRead).
  void refreshPM();
  // While the chat is the screen on top, its unread rows are seen: marked read now, in the
  // store and through the outbox on the server, so that no count shows them as new and an app
  // ended before the chat closes keeps the marks.
  void markShownRead();
  void scrollTableToFoot(bool animated);
  void send(const std::shared_ptr<MessageInfo>& message);
  bool shouldShowProgress() const;
  void getTaskProgess();
  // The history URL the pull-down sends.
  std::string historyURL() const;
  // The message a table row shows (reverse order), null past the end.
  std::shared_ptr<DMPM> messageAtRow(std::size_t row) const;

  bool handleMessage(int type, int result, base::Value arg) override;

  // Table.
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // Pull-down header and load-more footer.
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView& view) override;
  void reloadTableViewDataSource();
  void doneLoadingTableViewData();
  void setPullTableIsLoadingMore(bool loading);
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // Input bar. (The bus's sendMessage stays visible beside the bar's.)
  using BaseTabrinController::sendMessage;
  void sendMessage(const std::string& text) override;
  void frameUpOffset(float offset, bool triggerdByKeyboard) override;
  void resetFrame() override;
  void openCamera(const std::string& kind) override;
  void openSyncFile() override;
  void openMusic() override;
  void openPushToTallk() override;
  void passSyncFile(const std::string& path, int type, float duration) override;
  // The list ends where the grown input field begins, so the last message stays in sight.
  void inputGrowthChanged(double growth) override;
  void cancelPicker() override;

  // Music picker and export.
  void didPickMediaItems(MusicPickerController& picker, const std::vector<media::MusicLibrary::Item>& items) override;
  void mediaPickerDidCancel(MusicPickerController& picker) override;
  void exportMusic(const media::MusicLibrary::Item& item);

  // Cloud file picked.
  void passFile(const base::Value& row) override;

  // Edit menu of one message.
  void longPress(ui::GestureRecognizer& recognizer);
  void copy();
  void deleteMessage();
  void resend();
  // The edit menu's actions ("copy:", "delete:", "resend:") resolve here through the cell.
  bool canPerformAction(const std::string& action) override;
  void performAction(const std::string& action) override;
  // Opens the screen of a shared link item (type 54).
  void pushToMessageDetailWithContent(const base::Value& item);

  // The not-friends alert's buttons; the invitation mask's answer.
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
  void sendInviteFriendData(const base::Value& data) override;

  const std::shared_ptr<UserInfo>& user() const { return user_; }
  int pmFlag() const { return pmFlag_; }
  void setPmFlag(int flag) { pmFlag_ = flag; }
  const std::vector<std::shared_ptr<DMPM>>& messages() const { return messages_; }
  const std::shared_ptr<SendMessageBox>& messageBox() const { return messageBox_; }
  const std::shared_ptr<LoadMoreFooteredView>& tableView() const { return tableView_; }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
  const std::shared_ptr<TouchBackgroudView>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<MasterTaskProgress>& taskProgress() const { return taskProgress_; }
  bool reloading() const { return reloading_; }
  bool isLoadMore() const { return isLoadMore_; }
  bool isGroupChat() const { return isGroupChat_; }
  void setIsGroupChat(bool on) { isGroupChat_ = on; }
  int selectedRow() const { return selectedRow_; }
  void setSelectedRow(int row) { selectedRow_ = row; }
  double msgTableViewHeight() const { return msgTableViewHeight_; }
  double msgBoxY() const { return msgBoxY_; }
  double currentOffsetHeight() const { return currentOffsetHeight_; }
  double offsetYWhenKeyboardShowing() const { return offsetYWhenKeyboardShowing_; }
  void setOffsetYWhenKeyboardShowing(double offset) { offsetYWhenKeyboardShowing_ = offset; }
  const gfx::Rect& parentViewFrame() const { return parentViewFrame_; }
  const std::shared_ptr<ui::AlertView>& notFriendsAlert() const { return notFriendsAlert_; }
  // The strip's two texts: the tip for the current percentage (or the fallback) and the ring's.
  std::string progressText() const;
  std::string progressRingText() const;

 protected:
  std::shared_ptr<ChatRoomViewController> self();
  // The draft's key for this conversation.
  std::string draftKey() const;
  // Stores the bar's text as this conversation's draft, on disk before the screen shows the
  // change (the write runs later in the same main-loop turn, once for a burst of edits).
  void keepDraft();
  void handleSendReply(int result, const base::Value& arg);
  // Whether the outbox task of a send reply is a row of this chat: one sent from here or one
  // of the conversation's rows.
  bool isThisChatsRow(const std::string& taskId) const;
  // Builds and sends a message of these content items.
  void sendContents(const ContentInfo::List& contents);
  ui::View* containerView() const;
  static std::vector<std::shared_ptr<DMPM>> recordsOf(const base::Value& rows);
  // Keeps the rows of the first read (the group chat keeps rows of its own table).
  virtual void takeStoredRows(const base::Value& rows);

  std::shared_ptr<UserInfo> user_;
  int pmFlag_ = 0;
  std::vector<std::shared_ptr<DMPM>> messages_;
  std::shared_ptr<SendMessageBox> messageBox_;
  base::NotificationCenter::ObserverToken draftObserver_;
  std::shared_ptr<LoadMoreFooteredView> tableView_;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
  std::shared_ptr<TouchBackgroudView> backgroundView_;
  std::shared_ptr<MasterTaskProgress> taskProgress_;
  std::shared_ptr<ui::AlertView> notFriendsAlert_;
  bool reloading_ = false;
  bool isLoadMore_ = false;
  bool isGroupChat_ = false;
  int selectedRow_ = -1;
  gfx::Rect parentViewFrame_;
  double msgTableViewHeight_ = 0;
  double msgBoxY_ = 0;
  double currentOffsetHeight_ = 0;
  // How far the input field rises above the bar (its lines beyond the first).
  double inputGrowth_ = 0;
  double offsetYWhenKeyboardShowing_ = 0;
  // Local ids of the messages sent (or resent) from this screen.
  std::set<std::string> sentIds_;
  std::shared_ptr<media::MusicExportSession> musicExport_;
};
