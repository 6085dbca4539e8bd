#include "UI/PK/Controllers/PhotoPKViewController.h"

#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/PK/Models/PKPreviewInfo.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PhotoPKViewController, TabrinContainerController)

PhotoPKViewController::PhotoPKViewController() = default;
PhotoPKViewController::~PhotoPKViewController() = default;

void PhotoPKViewController::init() {}
void PhotoPKViewController::initWithData(std::shared_ptr<DMPKSpace> space) { pkSpace_ = std::move(space); }
void PhotoPKViewController::initWithMessageID(const std::string& messageID, const std::string& owner,
                                              const std::string& ownerPic, const std::string& otherPic) {
  (void)messageID;
  (void)owner;
  (void)ownerPic;
  (void)otherPic;
}
void PhotoPKViewController::initWithJS(const base::Value& argument) { (void)argument; }
void PhotoPKViewController::setUpTabrinContainer() { TabrinContainerController::setUpTabrinContainer(); }
void PhotoPKViewController::viewDidLoad() { TabrinContainerController::viewDidLoad(); }
bool PhotoPKViewController::handleMessage(int type, int result, base::Value arg) {
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}

void PhotoPKViewController::requestDetailWithMessage_id(const std::string& messageID) { (void)messageID; }
void PhotoPKViewController::requestCommentsWithMessage_id(const std::string& messageID, const std::string& owner) {
  (void)messageID;
  (void)owner;
}
void PhotoPKViewController::requestMoreCommentsWithMessage_id(const std::string& messageID, const std::string& owner,
                                                              const std::string& lastTime) {
  (void)messageID;
  (void)owner;
  (void)lastTime;
}
void PhotoPKViewController::updateDetailData(const base::Value& reply, bool challenged) {
  (void)reply;
  (void)challenged;
}
void PhotoPKViewController::updateDetails() {}
void PhotoPKViewController::clearAttachmentSet(AttachmentSet& set) {
  for (auto& list : set) list.clear();
}
void PhotoPKViewController::constructAttachmentSet(AttachmentSet& set, const base::Value& contentArray) {
  clearAttachmentSet(set);
  (void)contentArray;
}
void PhotoPKViewController::constructAttachmentSets() {}
void PhotoPKViewController::setShowMainPageType(int type) {
  showMainPageType_ = type;
  updateTitle();
}
void PhotoPKViewController::updateTitle() {}

void PhotoPKViewController::setupAdditionalViewsIfNeeded() {}
double PhotoPKViewController::computePKViewHeight() const { return 0; }
void PhotoPKViewController::updateHeader(bool animated) { (void)animated; }
void PhotoPKViewController::updateLeft() {}
void PhotoPKViewController::updateRight() {}
void PhotoPKViewController::updateMusicView() {}
void PhotoPKViewController::updateVoiceView() {}
std::string PhotoPKViewController::ownerDescription() const { return {}; }
std::string PhotoPKViewController::challengerDescription() const { return {}; }
void PhotoPKViewController::updateDescriptionsData() {}
void PhotoPKViewController::updateDescriptions() {}

void PhotoPKViewController::refreshComment() {}
void PhotoPKViewController::updateData(const base::Value& rows) { (void)rows; }
void PhotoPKViewController::changeCommentCount(int step) { (void)step; }

std::size_t PhotoPKViewController::numberOfRowsInSection(ui::TableView& tableView, std::size_t section) {
  (void)tableView;
  (void)section;
  return commentsArray_.size();
}
std::shared_ptr<ui::TableViewCell> PhotoPKViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  return TabrinContainerController::cellForRowAtIndexPath(tableView, indexPath);
}
double PhotoPKViewController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  (void)tableView;
  (void)indexPath;
  return 44;
}
void PhotoPKViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  TabrinContainerController::scrollViewDidScroll(scrollView);
}
bool PhotoPKViewController::LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) {
  (void)footer;
  return !commentsArray_.empty();
}
void PhotoPKViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) { (void)footer; }

std::string PhotoPKViewController::musicName(TabrinMusicControl& control) {
  (void)control;
  return {};
}
std::string PhotoPKViewController::musicURL(TabrinMusicControl& control) {
  (void)control;
  return {};
}
base::Value PhotoPKViewController::musicMetaData(TabrinMusicControl& control) {
  (void)control;
  return base::Value();
}

std::string PhotoPKViewController::duelID() const { return pkSpace_ ? pkSpace_->messageId : std::string(); }
bool PhotoPKViewController::replyURLContains(const base::Value& arg, const std::string& fragment) {
  (void)arg;
  (void)fragment;
  return false;
}
void PhotoPKViewController::animateHeader(const std::function<void()>& changes) {
  if (changes) changes();
}
