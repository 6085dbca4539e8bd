#include "UI/PersonalMessage/Controllers/ChatRoomViewController.h"

#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(ChatRoomViewController, BaseTabrinController)

ChatRoomViewController::ChatRoomViewController() = default;
ChatRoomViewController::ChatRoomViewController(std::shared_ptr<UserInfo> user, int pmFlag)
    : user_(std::move(user)), pmFlag_(pmFlag) {}
ChatRoomViewController::~ChatRoomViewController() = default;

std::shared_ptr<ChatRoomViewController> ChatRoomViewController::initWithUserInfo(std::shared_ptr<UserInfo> user,
                                                                                 int pmFlag) {
  return base::make<ChatRoomViewController>(std::move(user), pmFlag);
}

std::shared_ptr<ChatRoomViewController> ChatRoomViewController::initWithUserInfo(std::shared_ptr<UserInfo> user) {
  return initWithUserInfo(std::move(user), 0);
}

std::shared_ptr<ChatRoomViewController> ChatRoomViewController::self() {
  return std::static_pointer_cast<ChatRoomViewController>(shared_from_this());
}

void ChatRoomViewController::viewDidLoad() { BaseTabrinController::viewDidLoad(); }
void ChatRoomViewController::viewWillDisappear(bool animated) { BaseTabrinController::viewWillDisappear(animated); }

void ChatRoomViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  viewDidLoadWithMaxSize(size, kTaskMsgReadConversation, base::Value(user_));
}

void ChatRoomViewController::viewDidLoadWithMaxSize(const gfx::Size& size, int type, const base::Value& arg) {
  (void)size;
  (void)type;
  (void)arg;
}

void ChatRoomViewController::refreshPM() {}
void ChatRoomViewController::scrollTableToFoot(bool animated) { (void)animated; }
void ChatRoomViewController::send(const std::shared_ptr<MessageInfo>& message) { (void)message; }
bool ChatRoomViewController::shouldShowProgress() const { return pmFlag_ == 1 || pmFlag_ == 3; }
void ChatRoomViewController::getTaskProgess() {}
std::string ChatRoomViewController::historyURL() const { return {}; }
std::shared_ptr<DMPM> ChatRoomViewController::messageAtRow(std::size_t row) const {
  if (row >= messages_.size()) return nullptr;
  return messages_[messages_.size() - row - 1];
}
bool ChatRoomViewController::handleMessage(int type, int result, base::Value arg) {
  (void)type;
  (void)result;
  (void)arg;
  return false;
}
std::size_t ChatRoomViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return messages_.size(); }
std::shared_ptr<ui::TableViewCell> ChatRoomViewController::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return nullptr;
}
double ChatRoomViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return 0; }
double ChatRoomViewController::heightForHeaderInSection(ui::TableView&, std::size_t) { return 0; }
std::shared_ptr<ui::View> ChatRoomViewController::viewForHeaderInSection(ui::TableView&, std::size_t) { return nullptr; }
void ChatRoomViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {}
void ChatRoomViewController::scrollViewDidScroll(ui::ScrollView&) {}
void ChatRoomViewController::scrollViewDidEndDragging(ui::ScrollView&, bool) {}
void ChatRoomViewController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {}
bool ChatRoomViewController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) { return reloading_; }
std::optional<double> ChatRoomViewController::egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView&) {
  return std::nullopt;
}
void ChatRoomViewController::reloadTableViewDataSource() { reloading_ = true; }
void ChatRoomViewController::doneLoadingTableViewData() { reloading_ = false; }
void ChatRoomViewController::setPullTableIsLoadingMore(bool) {}
void ChatRoomViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {}
void ChatRoomViewController::sendMessage(const std::string&) {}
void ChatRoomViewController::frameUpOffset(float, bool) {}
void ChatRoomViewController::resetFrame() {}
void ChatRoomViewController::openCamera(const std::string&) {}
void ChatRoomViewController::openSyncFile() {}
void ChatRoomViewController::openMusic() {}
void ChatRoomViewController::openPushToTallk() {}
void ChatRoomViewController::passSyncFile(const std::string&, int, float) {}
void ChatRoomViewController::cancelPicker() {}
void ChatRoomViewController::didPickMediaItems(MusicPickerController&, const std::vector<media::MusicLibrary::Item>&) {}
void ChatRoomViewController::mediaPickerDidCancel(MusicPickerController&) {}
void ChatRoomViewController::exportMusic(const media::MusicLibrary::Item&) {}
void ChatRoomViewController::passFile(const base::Value&) {}
void ChatRoomViewController::longPress(ui::GestureRecognizer&) {}
void ChatRoomViewController::copy() {}
void ChatRoomViewController::deleteMessage() {}
void ChatRoomViewController::resend() {}
void ChatRoomViewController::pushToMessageDetailWithContent(const base::Value&) {}
void ChatRoomViewController::clickedButtonAtIndex(ui::AlertView&, int) {}
void ChatRoomViewController::sendInviteFriendData(const base::Value&) {}
std::string ChatRoomViewController::draftKey() const { return {}; }
void ChatRoomViewController::handleSendReply(int, const base::Value&) {}
void ChatRoomViewController::sendContents(const base::Value&) {}
ui::View* ChatRoomViewController::containerView() const { return nullptr; }
