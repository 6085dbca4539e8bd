#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"

#include "Platform/Graphics/Color.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/MusicPreviewControl.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/SingerCompetition/Controllers/SingerDetailTabController.h"
#include "UI/SingerCompetition/Models/DMSingerEnrollInfo.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/Space/Models/UserInfo.h"
#include "TabrinData/DataModel/DMSpace.h"

// The skeleton of the page: construction, the shared table and the list switching. The
// remaining behaviour (real-time info, photos, follows, votes, gifts, uploads, invitations,
// the music control) fills the empty bodies below.

BASE_REGISTER_CLASS(SingerDetailViewController, TabrinContainerController)

namespace singer_detail_page {
namespace {
std::shared_ptr<DMSpace>& playingMusic() {
  static std::shared_ptr<DMSpace> space;
  return space;
}
}  // namespace
}  // namespace singer_detail_page

SingerDetailViewController::SingerDetailViewController() = default;
SingerDetailViewController::~SingerDetailViewController() = default;

void SingerDetailViewController::initWithTelecomUser(std::shared_ptr<DMTelecomUser> user, const std::string& activityID) {
  telecomMessageDict_.clear();
  telecomUser_ = user ? std::move(user) : base::make<DMTelecomUser>();
  if (!telecomUser_->entity) telecomUser_->entity = base::make<UserInfo>();
  editMode_ = telecomUser_->entity->user_id == CampusSingleton::sharedInstance()->currentUserID();
  tabControllerArray_ = {};
  updatedWorkCount_ = 0;
  activityID_ = activityID;
  currentTabIndex_ = -1;
  if (editMode_) {
    singerRecordUploadController_ = base::make<SingerRecordUploadController>();
    singerRecordUploadController_->initwithData(base::make<DMSingerEnrollInfo>());
  }
}

void SingerDetailViewController::initWithUser(std::shared_ptr<UserInfo> user, const std::string& userRecordID,
                                              const std::string& activityID) {
  auto player = base::make<DMTelecomUser>();
  player->entity = user ? std::move(user) : base::make<UserInfo>();
  player->activity_user_id = userRecordID;
  initWithTelecomUser(std::move(player), activityID);
}

void SingerDetailViewController::initWithUserID(const std::string& userID, const std::string& activityID) {
  initWithUser(UserInfo::userInfoWithUserID(userID, "", ""), activityID);
}

void SingerDetailViewController::initWithJS(const base::Value& argument) {
  initWithUser(UserInfo::userInfoWithUserID(argument["user_id"].description(), "", ""),
               argument["activity_id"].description());
}

void SingerDetailViewController::requestPhotoList() {}

std::shared_ptr<ui::View> SingerDetailViewController::createDetailHeaderWithPhotoOutMargin(double margin) {
  (void)margin;
  return nullptr;
}

std::shared_ptr<ui::View> SingerDetailViewController::createDetailFooter() {
  auto footer = ui::View::create(gfx::Rect());
  footer->setBackgroundColor(gfx::Color::clear());
  return footer;
}

void SingerDetailViewController::setUpTabrinContainer() { TabrinContainerController::setUpTabrinContainer(); }

bool SingerDetailViewController::handleMessage(int type, int result, base::Value arg) {
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}

void SingerDetailViewController::didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) {
  (void)actionSheet;
  (void)buttonIndex;
}

void SingerDetailViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  const gfx::Rect area = contentView()->contentArea();
  tableView_ = LoadMoreFooteredView::create(gfx::Rect(area.minX(), 0, area.width(), area.maxY()), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(gfx::Color::clear());
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->fixLoadMoreFooter();
  contentView()->addSubview(tableView_);
  singerDetailHeader_ = createDetailHeaderWithPhotoOutMargin(area.minX());
  if (singerDetailHeader_) tableView_->setTableHeaderView(singerDetailHeader_);
  tableView_->setTableFooterView(createDetailFooter());
  updateHeader();
}

void SingerDetailViewController::viewDidAppear(bool animated) { TabrinContainerController::viewDidAppear(animated); }

void SingerDetailViewController::didSelectTabAtIndex(int index) {
  if (index == currentTabIndex_ || index < 0 || index >= kTabCount) return;
  if (currentTabIndex_ >= 0) {
    if (auto current = tabControllerArray_[static_cast<std::size_t>(currentTabIndex_)]) current->dismissTabView();
  }
  currentTabIndex_ = index;
  if (auto tab = tabControllerAtIndex(index)) tab->displayTabView();
}

void SingerDetailViewController::browsePhotos() {}
void SingerDetailViewController::inviteFans() {}
void SingerDetailViewController::canvassVotes() {}
void SingerDetailViewController::editSignature() {}
void SingerDetailViewController::uploadNewSong() {}
void SingerDetailViewController::popularityGuide() {}
void SingerDetailViewController::watchSinger() {}
void SingerDetailViewController::voteSinger() {}
void SingerDetailViewController::helpCanvassVote() {}

bool SingerDetailViewController::isMyself() const {
  return telecomUser_ && telecomUser_->entity &&
         telecomUser_->entity->user_id == CampusSingleton::sharedInstance()->currentUserID();
}

void SingerDetailViewController::selectedTheEnrollInfo(const std::shared_ptr<DMSingerEnrollInfo>& enrollInfo) {
  (void)enrollInfo;
}

void SingerDetailViewController::okClick(const base::Value& data, MaskView& view) {
  (void)data;
  (void)view;
}

void SingerDetailViewController::handleTimer(TabrinTimerWrapper& wrapper, base::Timer& timer) {
  (void)wrapper;
  (void)timer;
}

void SingerDetailViewController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  (void)alertView;
  (void)buttonIndex;
}

void SingerDetailViewController::actionBack() {}

TelecomUserDetailHeaderProtocol* SingerDetailViewController::headerProtocol() const {
  return dynamic_cast<TelecomUserDetailHeaderProtocol*>(singerDetailHeader_.get());
}

std::shared_ptr<SingerDetailTabController> SingerDetailViewController::tabControllerAtIndex(int index) {
  if (index < 0 || index >= kTabCount) return nullptr;
  auto& slot = tabControllerArray_[static_cast<std::size_t>(index)];
  if (slot) return slot;
  const base::Class* cls = tabControllerClassAtIndex(index);
  if (!cls) return nullptr;
  auto tab = std::dynamic_pointer_cast<SingerDetailTabController>(cls->createInstance());
  if (!tab) return nullptr;
  slot = tab;
  addChildViewController(tab);
  tab->initWithDetailController(std::static_pointer_cast<SingerDetailViewController>(shared_from_this()));
  return slot;
}

void SingerDetailViewController::updateHeader() {
  if (auto* header = headerProtocol(); header && telecomUser_) header->updateWithTelecomUser(*telecomUser_);
  updateWorkCount();
}

void SingerDetailViewController::updateWorkCount() {
  if (auto* header = headerProtocol(); header && telecomUser_)
    header->updateWithWorkCount(updatedWorkCount_ + telecomUser_->workCountForCapblility(activityCapbility()));
}

void SingerDetailViewController::addWorkSuccess() {
  ++updatedWorkCount_;
  updateWorkCount();
}

void SingerDetailViewController::deleteWorkSuccess() {
  --updatedWorkCount_;
  updateWorkCount();
}

bool SingerDetailViewController::isWorkResourceWithMessageType(int messageType) const {
  const int caps = activityCapbility();
  switch (messageType) {
    case 200:
    case 210: return (caps & DMTelecomUser::kPhotoWorks) != 0;
    case 201:
    case 211: return (caps & DMTelecomUser::kMusicWorks) != 0;
    case 205:
    case 212: return (caps & DMTelecomUser::kVideoWorks) != 0;
    default: return false;
  }
}

void SingerDetailViewController::updatePhotoList() {}
void SingerDetailViewController::startUploading() {}
void SingerDetailViewController::showProgressWithTip(const std::string& tip) { (void)tip; }
void SingerDetailViewController::hideProgress() {}
void SingerDetailViewController::showProgress(int percent) { (void)percent; }
void SingerDetailViewController::requestRealTimeInfo() {}

void SingerDetailViewController::loadCurrentTab() {
  if (auto* header = headerProtocol()) didSelectTabAtIndex(header->currentTabIndex());
}

void SingerDetailViewController::didRequestTelecomMessage() {}
void SingerDetailViewController::showPeoplePicker() {}
void SingerDetailViewController::showThirdPartyFriends() {}

const std::shared_ptr<DMSpace>& SingerDetailViewController::playingMusicSpace() { return singer_detail_page::playingMusic(); }

void SingerDetailViewController::setPlayingMusicSpace(std::shared_ptr<DMSpace> space) {
  if (singer_detail_page::playingMusic() != space) singer_detail_page::playingMusic() = std::move(space);
}

void SingerDetailViewController::showMusicControl(bool show) { (void)show; }

bool SingerDetailViewController::handleTelecomMessage(int result, const base::Value& arg) {
  (void)result;
  (void)arg;
  return false;
}

bool SingerDetailViewController::handleInviteSheet(ui::ActionSheet& actionSheet, int buttonIndex) {
  (void)actionSheet;
  (void)buttonIndex;
  return false;
}

bool SingerDetailViewController::guestRefused() { return false; }
