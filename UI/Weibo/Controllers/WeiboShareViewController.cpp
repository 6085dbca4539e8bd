/*
 * Keeps one selected flag per share type, mirrors the flags on the card, and turns them into posts
 * when the user sends. The manager and data source have to be set before the view loads, because
 * viewDidLoad shows the flags and asks the data source which targets to switch off. actionSend
 * reads the flags and goes on to doSend, either directly or after the link request has been
 * answered in handleMessage. Results still awaited are held in one counter: raiseWaiting adds to
 * it, lowerWaiting takes from it, and reaching zero closes the screen.
 */
#include "UI/Weibo/Controllers/WeiboShareViewController.h"

#include <algorithm>

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/UIPlaceHolderTextView.h"
#include "UI/Common/Views/ControlsKeepTheirTaps.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Main/Controller/SelectAtFriendListController.h"
#include "UI/PersonalMessage/Controllers/FriendPickerController.h"
#include "UI/Weibo/Controllers/WechatConnector.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"
#include "UI/Weibo/Controllers/WeiboManager.h"
#include "UI/Weibo/Controllers/WeiboPostTask.h"
#include "UI/Weibo/Views/WeiboEditView.h"

BASE_REGISTER_CLASS(WeiboShareViewController, TabrinContainerController)

namespace {

constexpr double kShareAvatarSize = 40;
constexpr double kShareAvatarPitch = 45;
constexpr int kShareAvatarsPerRow = 5;

// Share types 2 to 4 are the manager's weibo types 1 to 3 moved up by one, which is why calls to
// the manager pass the share type less one.
bool shareIsOutside(int shareType) { return shareType >= 2 && shareType <= 4; }

// The answer of the link request is a web address, or a path on the download host.
std::string shareLinkFromResponse(const std::string& response) {
  // Searching backwards from position 0 can match only at the very start, so a path that contains
  // an address further on still goes through convertNeedPath.
  if (response.rfind("http://", 0) == 0 || response.rfind("https://", 0) == 0) return response;
  return CampusSingleton::convertNeedPath(response);
}

void shareLoadAvatar(ui::ImageView& view, const std::string& avatar) {
  auto placeholder = gfx::Image::named("defaultAvatar");
  // Without an avatar the placeholder is set directly and no load is started.
  if (avatar.empty()) {
    view.setImage(placeholder);
    return;
  }
  ButtonImageLoader::setImageWithURL(view, CampusSingleton::convertNeedPath(avatar), placeholder);
}

}  // namespace

WeiboShareViewController::WeiboShareViewController() = default;

WeiboShareViewController::~WeiboShareViewController() = default;

void WeiboShareViewController::initWithWeiboManager(std::shared_ptr<WeiboManager> manager) {
  weiboManager_ = std::move(manager);
  authoringWeiboType_ = -1;
  shareFlags_.fill(false);
  // The weibo type is one below the index: flag 2 asks about type 1, flag 4 about type 3. Without
  // a manager the three flags stay false.
  for (int type = 2; type <= 4; ++type) shareFlags_[type] = weiboManager_ && weiboManager_->isAuthValidForWeiboType(type - 1);
}

void WeiboShareViewController::initWithWeiboManager(std::shared_ptr<WeiboManager> manager,
                                                    std::shared_ptr<WeiboDataSource> dataSource) {
  // The flags are filled before the data source is known; viewDidLoad later clears those of the
  // targets it disables.
  initWithWeiboManager(std::move(manager));
  dataSource_ = std::move(dataSource);
}

void WeiboShareViewController::initWithJS(const base::Value& argument) {
  // The cast gives null when the argument holds no object or one that is no WeiboDataSource, and
  // the screen then works without an item.
  initWithWeiboManager(WeiboManager::current(),
                       std::dynamic_pointer_cast<WeiboDataSource>(argument["dataSource"].object()));
}

int WeiboShareViewController::shareTypeForWeiboType(int weiboType) {
  // Weibo type 3 gives share type 4, while 0 or 4 gives -1, which must not be used as a flag
  // index.
  return weiboType >= 1 && weiboType <= 3 ? weiboType + 1 : -1;
}

bool WeiboShareViewController::shareFlag(int shareType) const {
  // An index outside 0 to 8 reads as not selected.
  return shareType >= 0 && shareType < kShareTypeCount && shareFlags_[shareType];
}

void WeiboShareViewController::setShareFlag(bool selected, int shareType) {
  // The index is not checked here, so callers must pass 0 to 8.
  shareFlags_[shareType] = selected;
  // Before viewDidLoad there is no card; the flag alone is kept and shown when the card is built.
  if (weiboEditView_) weiboEditView_->setSelected(selected, shareType);
}

void WeiboShareViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(kTitle);
}

void WeiboShareViewController::viewDidLoad() {
  // Opened by name without an argument: the session's manager, no data source.
  if (!weiboManager_) initWithWeiboManager(WeiboManager::current());
  TabrinContainerController::viewDidLoad();
  if (auto* binder = mainKeyboardBinder()) binder->setBoardScrollable(true);
  auto self = std::static_pointer_cast<WeiboShareViewController>(shared_from_this());
  // The screen owns the card and the card's buttons hold the closures, so a strong pointer in them
  // would form a cycle and keep the screen alive after it is popped.
  std::weak_ptr<WeiboShareViewController> weakSelf = self;

  weiboEditView_ = WeiboEditView::create();
  auto content = contentView();
  const gfx::Rect area = content->contentArea();
  // Centres the card in the content area: 40 units to spare put it 20 down. An area lower than the
  // card gives 0, so the card's top stays inside the area and not above it.
  const double y = area.minY() + std::max(0.0, (area.height() - WeiboEditView::kHeight) / 2);
  weiboEditView_->setFrame(
      gfx::Rect(area.midX() - WeiboEditView::kWidth / 2, y, WeiboEditView::kWidth, WeiboEditView::kHeight));
  content->addSubview(weiboEditView_);
  weiboEditView_->avatarImageView()->layer().setCornerRadius(4);
  weiboEditView_->avatarImageView()->layer().setMasksToBounds(true);
  if (!WechatConnector::isInstalled()) weiboEditView_->setWechatEnabled(false);
  weiboEditView_->placeButtonsUnderStrip();

  // Covers types 0 to 5. The type is handed on as a tag, and actionSelect takes the base off
  // again.
  for (int type = 0; type <= kShareFriends; ++type) {
    weiboEditView_->targetButton(type)->addTarget(
        weakSelf,
        [weakSelf, type](ui::Control&) {
          if (auto me = weakSelf.lock()) me->actionSelect(WeiboEditView::kTargetTagBase + type);
        },
        ui::kControlEventTouchUpInside);
  }
  // The inner closure copies the weak pointer and the action, since it outlives this function; the
  // outer one may use references because it runs only here.
  auto wire = [&](ui::Button* button, void (WeiboShareViewController::*action)()) {
    button->addTarget(
        weakSelf,
        [weakSelf, action](ui::Control&) {
          if (auto me = weakSelf.lock()) ((*me).*action)();
        },
        ui::kControlEventTouchUpInside);
  };
  wire(weiboEditView_->okBtn(), &WeiboShareViewController::actionSend);
  wire(weiboEditView_->cancelBtn(), &WeiboShareViewController::actionCancel);
  wire(weiboEditView_->atBtn(), &WeiboShareViewController::actionat);
  wire(weiboEditView_->weichatBtn(), &WeiboShareViewController::actionShareToWechat);

  showStudent();

  // A tap beside the controls ends the editing.
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer&) {
        if (auto me = weakSelf.lock()) me->weiboEditView_->textView()->resignFirstResponder();
      },
      std::weak_ptr<base::Object>(self));
  keepTaps_ = std::make_shared<ControlsKeepTheirTaps>();
  tap->setDelegate(keepTaps_);
  content->addGestureRecognizer(tap);

  shareFlags_[kShareCampus] = false;
  for (int type = 0; type < kShareTypeCount; ++type) {
    const bool enabled = !dataSource_ || dataSource_->isEnabledShareType(type);
    // A target preselected through its authorisation is dropped again when the data source
    // disables it; otherwise actionSend would still post to it. Without a data source each target
    // counts as enabled.
    shareFlags_[type] = shareFlags_[type] && enabled;
    weiboEditView_->setEnabled(enabled, type);
    weiboEditView_->setSelected(shareFlags_[type], type);
  }
  // Has to follow the loop, which may just have enabled this button.
  weiboEditView_->setEnabled(false, kShareSpace);

  progressView_ = ui::ProgressHUD::create(view());

  shareHtmlURL_.clear();
  linkRequestURL_.clear();
  // A ready link wins. Otherwise a message id is turned into a request address that is merely
  // stored here; actionSend asks for it when an outside post needs it. News item "15" fills the
  // pattern as /campus/link/15?type=2, a post with that id as type=1.
  if (dataSource_) {
    if (auto ready = dataSource_->shareHtmlURL()) shareHtmlURL_ = *ready;
    const std::string messageID = dataSource_->shareMessageID();
    if (shareHtmlURL_.empty() && !messageID.empty()) {
      linkRequestURL_ = ApiURL::user("/campus/link/%@?type=%@", {messageID, dataSource_->isNewsData() ? "2" : "1"});
    }
  }
}

void WeiboShareViewController::showStudent() {
  const base::Value student = CampusSingleton::sharedInstance()->student();
  shareLoadAvatar(*weiboEditView_->avatarImageView(), student["avatar"].stringValue());
  ui::Label* name = weiboEditView_->nameLabel();
  name->setFont(gfx::Font::systemFont(17));
  name->setText(student["name"].stringValue());
  gfx::Rect frame = name->frame();
  // The name takes its measured width up to 130, and the icon follows 12 beyond it. A name at x 60
  // measuring 80 puts the icon at 152; one measuring 200 is cut to 130 and puts it at 202.
  frame.size.width = std::min(130.0, name->sizeThatFits(gfx::Size(130, 30)).width);
  name->setFrame(frame);
  ui::ImageView* sex = weiboEditView_->sexImageView();
  gfx::Rect sexFrame = sex->frame();
  sexFrame.origin.x = frame.maxX() + 12;
  sex->setFrame(sexFrame);
  const int gender = CampusSingleton::parseStudentDataToDic(student)["sdatas"][0]["gender"].intValue();
  // A gender other than 1 or 2 clears the icon.
  sex->setImage(gender == 1 ? gfx::Image::named("common_male") : gender == 2 ? gfx::Image::named("common_female") : nullptr);
}

void WeiboShareViewController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  takeUpAuthorisation();
}

// While the account is not yet valid the pending type is left in place, so a later appearance or
// broadcast can still complete it.
void WeiboShareViewController::takeUpAuthorisation() {
  if (authoringWeiboType_ < 0 || !weiboManager_ || !weiboManager_->isAuthValidForWeiboType(authoringWeiboType_)) return;
  setShareFlag(true, shareTypeForWeiboType(authoringWeiboType_));
  // Forgotten once taken up; otherwise the next appearance would select the service again after
  // the user had turned it off.
  authoringWeiboType_ = -1;
}

// Returns true when the caller must stop. The message carries this screen as its argument.
bool WeiboShareViewController::stopGuest() {
  if (!CampusSingleton::sharedInstance()->isGuestUser()) return false;
  Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
  return true;
}

void WeiboShareViewController::actionSelect(int tag) {
  if (stopGuest()) return;
  const int type = tag - WeiboEditView::kTargetTagBase;
  if (type < 0 || type > kShareFriends) return;
  if (type == kShareSpace || type == kShareCampus) {
    selectForShareType(type);
  } else if (shareIsOutside(type)) {
    selectForShareType(type, type - 1);
  } else {
    // Types 0 to 4 are handled above, so this is the friends target. It opens the picker with the
    // previous choice instead of toggling; the flag follows from what is picked.
    auto picker = base::make<FriendPickerController>();
    picker->initWithIdList(pickedIdList_, kMaxFriends);
    picker->setDelegate(std::weak_ptr<FriendPickerDelegate>(
        std::static_pointer_cast<WeiboShareViewController>(shared_from_this())));
    if (auto nav = navigationController()) nav->pushViewController(picker, true);
  }
}

void WeiboShareViewController::selectForShareType(int shareType) { setShareFlag(!shareFlags_[shareType], shareType); }

// A selected service is turned off, an authorised one turned on. Otherwise the sign-in starts and
// the flag stays off until takeUpAuthorisation finds the account valid.
void WeiboShareViewController::selectForShareType(int shareType, int weiboType) {
  if (shareFlags_[shareType]) {
    setShareFlag(false, shareType);
  } else if (weiboManager_ && weiboManager_->isAuthValidForWeiboType(weiboType)) {
    setShareFlag(true, shareType);
  } else if (weiboManager_) {
    // Set before the sign-in starts, so that a result arriving at once finds it. One type is
    // remembered at a time: starting a second service's sign-in replaces the first.
    authoringWeiboType_ = weiboType;
    weiboManager_->authoriseForWeiboType(weiboType, std::static_pointer_cast<ui::ViewController>(shared_from_this()));
  }
}

void WeiboShareViewController::friendPickerDidPickFriends(FriendPickerController& picker,
                                                          const std::vector<base::Value>& friends) {
  if (auto nav = picker.navigationController()) nav->popViewControllerAnimated(true);
  // The new choice replaces the old one, and picking nobody turns the friends target off.
  pickedIdList_.clear();
  for (const auto& row : friends) pickedIdList_.push_back(row["_friends_friend"].stringValue());
  setShareFlag(!pickedIdList_.empty(), kShareFriends);
}

void WeiboShareViewController::didSelectFriend(const base::Value& row, ui::ViewController& picker) {
  if (auto nav = picker.navigationController()) nav->popViewControllerAnimated(true);
  // Leaves the friends flag and the list for the next send untouched.
  sendToFriends({row["_friends_friend"].stringValue()});
}

void WeiboShareViewController::sendToFriends(const std::vector<std::string>& ids) {
  std::vector<base::Value> list(ids.begin(), ids.end());
  // In this message a news item is type 1 and a post 0, unlike the link address, which uses 2 and
  // 1.
  const bool news = dataSource_ && dataSource_->isNewsData();
  const base::Value shareObject = dataSource_ ? dataSource_->tabrinShareObject() : base::Value();
  // Not a request of this screen: it closes at once and the share must still go out.
  Global::sendMessage(kTaskMsgSharePostWithFriends,
                      base::Value::dictionary({{"message_id", shareObject["message"]},
                                               {"ids", base::Value::array(std::move(list))},
                                               {"type", news ? 1 : 0}}));
}

void WeiboShareViewController::actionat() {
  auto picker = base::make<SelectAtFriendListController>();
  picker->setBtnTitle(kAtConfirmTitle);
  // The friends already mentioned go back to the picker in three forms: as rows, as a dictionary
  // keyed by server id, and as the records themselves.
  const base::Value rows = DMFriend::convertToDBDicAr(atFrindsArr_);
  std::vector<base::Value> friends;
  for (std::size_t i = 0; i < rows.count(); ++i) friends.push_back(rows[i]);
  picker->setFriends(std::move(friends));
  base::Value selected = base::Value::dictionary();
  for (const auto& f : atFrindsArr_) selected.set(f->serverId, base::Value("1"));
  picker->setSelectedDic(selected);
  if (!atFrindsArr_.empty()) picker->setSelectedFriendArr(atFrindsArr_);
  picker->setDelegate(std::weak_ptr<InviteFriendDelegate>(
      std::static_pointer_cast<WeiboShareViewController>(shared_from_this())));
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void WeiboShareViewController::confirmInviteFriend(const base::Value& dic) {
  atFrindsArr_.clear();
  const base::Value list = dic[SelectAtFriendListController::kResultKey];
  for (std::size_t i = 0; i < list.count(); ++i) {
    // Entries that are not DMFriend records are skipped.
    if (auto f = std::dynamic_pointer_cast<DMFriend>(list[i].object())) atFrindsArr_.push_back(f);
  }
  refreshAtView();
}

void WeiboShareViewController::refreshAtView() {
  if (!weiboEditView_) return;
  ui::ScrollView* strip = weiboEditView_->friendScrollView();
  // Works on a copy of the list, because removing a view changes the strip's own children during
  // the walk.
  const std::vector<std::shared_ptr<ui::View>> old = strip->subviews();
  for (const auto& v : old) v->removeFromSuperview();
  gfx::Rect frame = strip->frame();
  frame.size.height = WeiboEditView::kStripHeight;
  strip->setFrame(frame);
  weiboEditView_->placeButtonsUnderStrip();
  for (std::size_t i = 0; i < atFrindsArr_.size(); ++i) {
    // Five avatars to a row. Index 7 falls in column 2 of row 1, at x 5 + 45 * 2 = 95 and y 5 + 45
    // = 50.
    const double column = static_cast<double>(i % kShareAvatarsPerRow);
    const double row = static_cast<double>(i / kShareAvatarsPerRow);
    auto avatar = ui::ImageView::create(
        gfx::Rect(5 + kShareAvatarPitch * column, 5 + kShareAvatarPitch * row, kShareAvatarSize, kShareAvatarSize));
    shareLoadAvatar(*avatar, atFrindsArr_[i]->avatar);
    strip->addSubview(avatar);
  }
  if (!atFrindsArr_.empty()) {
    // Rounds up to whole rows: 7 friends give (7 + 4) / 5 = 2 rows and a content height of 90, so
    // a strip lower than that can scroll.
    const std::size_t rows = (atFrindsArr_.size() + kShareAvatarsPerRow - 1) / kShareAvatarsPerRow;
    strip->setContentSize(gfx::Size(frame.width(), kShareAvatarPitch * static_cast<double>(rows)));
  }
}

std::string WeiboShareViewController::commentText() const {
  return weiboEditView_ ? weiboEditView_->textView()->text() : std::string();
}

void WeiboShareViewController::actionSend() {
  if (weiboEditView_) weiboEditView_->textView()->resignFirstResponder();
  if (stopGuest()) return;
  shareToCampusMsgType_ = 0;
  // The data source is told before the flags are counted and the texts are read.
  if (dataSource_) dataSource_->willPostWeibo(*this);
  // Counts indexes 2, 3 and 4, the end being excluded; QQ and Renren selected give 2.
  postCount_ = static_cast<int>(std::count(shareFlags_.begin() + 2, shareFlags_.begin() + 5, true));
  // Comes before the early returns below, so a choice of friends alone is still sent.
  if (shareFlags_[kShareFriends] && !pickedIdList_.empty()) sendToFriends(pickedIdList_);
  if (postCount_ == 0 && !shareFlags_[kShareCampus]) {
    popIfTop();
    return;
  }
  if (dataSource_) {
    std::string text = commentText();
    std::vector<std::string> ids;
    for (const auto& f : atFrindsArr_) {
      // The comment "Hi" with friend Li of id 42 becomes "Hi @Li(42)". This text goes to the
      // campus share alone; doSend reads the comment afresh, without the mentions.
      text += " @" + f->name + "(" + f->serverId + ")";
      ids.push_back(f->serverId);
    }
    // Also called when just outside services are selected; the last argument tells whether the
    // campus hall was chosen. A positive answer is the message type to wait for.
    shareToCampusMsgType_ = dataSource_->tabrinCampusShare(text, ids, shareFlags_[kShareCampus]);
  }
  // Counted as awaited: the link's result may come after it, and closing earlier would drop
  // the link request with the screen.
  if (shareToCampusMsgType_ > 0) raiseWaiting();
  // The link serves the outside posts, so without them none is requested.
  if (postCount_ == 0) return;
  if (shareHtmlURL_.empty() && !linkRequestURL_.empty()) {
    // Set before the request goes out, so that handleMessage recognises its answer.
    linkPending_ = true;
    raiseWaiting();
    sendMessage(kTaskMsgSharePostLink, base::Value(linkRequestURL_));
    return;
  }
  doSend();
}

void WeiboShareViewController::doSend() {
  std::string text = commentText();
  const std::string itemText = dataSource_ ? dataSource_->weiboText() : std::string();
  // The user's comment comes first and the item's text after a blank: "Nice" and "Open day" give
  // "Nice Open day". Without a comment the item's text stands alone.
  if (!itemText.empty()) {
    // The mentions' removal leaves the blank that followed them.
    const std::string cut = base::trimWhitespaceAndNewlines(
        CampusSingleton::removeBeginAtStr(itemText, static_cast<int>(kWeiboTextLimit)));
    if (!cut.empty()) text = text.empty() ? cut : text + " " + cut;
  }
  const std::string image = dataSource_ ? dataSource_->weiboImageURL() : std::string();
  // The manager is used unchecked because an outside flag is set only where a manager exists. One
  // task is shared by the selected services and is told how many posts to expect; its fields are
  // filled before the first post starts.
  postTask_ = weiboManager_->postTaskWithPostCount(postCount_);
  postTask_->shareHtmlURL = shareHtmlURL_;
  if (dataSource_) {
    if (!CampusSingleton::sharedInstance()->isGuestUser()) {
      postTask_->tabrinShareObject = dataSource_->tabrinShareObject();
      postTask_->tabrinShareURL = dataSource_->tabrinShareURL();
      postTask_->tabrinShareMessageType = dataSource_->tabrinShareMessageType();
    }
    postTask_->ignoreSignText = dataSource_->ignoreSignText();
  }
  for (int type = 2; type <= 4; ++type) {
    if (shareFlags_[type]) weiboManager_->postWeiboWithText(text, image, type - 1, postTask_);
  }
  // The screen stays open for the task's own result only when friends were chosen too and the task
  // has a share address. Otherwise it closes now, if it is on top.
  if (shareFlags_[kShareFriends] && !postTask_->tabrinShareURL.empty()) {
    raiseWaiting();
    AnalyticsTracker::trackEvent("share", "buttonPress", "confirm_button", 100);
  } else {
    popIfTop();
  }
}

void WeiboShareViewController::raiseWaiting() {
  // Only the step from 0 to 1 shows the progress view; further awaited results just raise the
  // count.
  if (waitingCount_++ == 0 && progressView_) {
    progressView_->setLabelText(kWaitingText);
    progressView_->show(true);
  }
}

void WeiboShareViewController::lowerWaiting() {
  if (--waitingCount_ > 0) return;
  // Brings the count back to 0 should it have dropped below.
  waitingCount_ = 0;
  if (progressView_) progressView_->hide(true);
  popIfTop();
}

void WeiboShareViewController::popIfTop() {
  auto nav = navigationController();
  // Being on top is checked because doSend may already have popped the screen when lowerWaiting
  // gets here; a second pop would take away the screen beneath.
  if (nav && nav->topViewController().get() == this) nav->popViewControllerAnimated(true);
}

bool WeiboShareViewController::handleMessage(int type, int result, base::Value arg) {
  // While the composer is open an authorisation is its own. Its page may close before the
  // account is ready (QQ still asks for the open id), so the broadcast completes it too.
  if (type == kTaskMsgOutsideAuthorized) {
    // The result of this broadcast is the weibo type. A type other than the pending one is claimed
    // as well but selects nothing.
    if (result == authoringWeiboType_) takeUpAuthorisation();
    return true;
  }
  if (type == kTaskMsgSharePostLink && linkPending_) {
    linkPending_ = false;
    const std::string response = result == 0 ? arg["response"].stringValue() : std::string();
    // Without an answer the posts carry the services' own short links, never the request.
    shareHtmlURL_ = response.empty() ? std::string() : shareLinkFromResponse(response);
    // Must run before lowerWaiting. If doSend starts another wait, the count goes from 1 to 2 and
    // back to 1; the other order would reach 0 and close the screen too early.
    doSend();
    lowerWaiting();
    return false;
  }
  if (shareToCampusMsgType_ > 0 && type == shareToCampusMsgType_) {
    // Cleared first, so a repeated message does not lower the count twice. The result code is not
    // looked at: a failed campus share ends the wait too.
    shareToCampusMsgType_ = 0;
    lowerWaiting();
    return false;
  }
  // The count is checked so that a result nobody waits for cannot close the screen. Unlike the
  // link and campus results, this message still goes on to the base class.
  if (postTask_ && !postTask_->tabrinShareURL.empty() && postTask_->tabrinShareMessageType != 0 &&
      type == postTask_->tabrinShareMessageType && waitingCount_ > 0) {
    lowerWaiting();
  }
  return TabrinContainerController::handleMessage(type, result, arg);
}

void WeiboShareViewController::actionCancel() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
  AnalyticsTracker::trackEvent("share", "buttonPress", "cancel_button", 100);
}

WechatConnector::MediaMessage WeiboShareViewController::wechatMessage() const {
  WechatConnector::MediaMessage message;
  message.title = dataSource_ ? dataSource_->shareTitle() : std::string();
  // Carries the user's comment alone, without the item's text or the mentions.
  message.description = commentText();
  // Without the icon the message goes out with an empty thumbnail.
  if (auto icon = gfx::Image::named("Icon")) {
    const base::Bytes png = icon->pngData();
    message.thumbData.assign(png.begin(), png.end());
  }
  // Uses the link as it stands, either the data source's ready one or one fetched by an earlier
  // send; none is requested here.
  message.webpageUrl = shareHtmlURL_;
  message.scene = WechatConnector::kSceneTimeline;
  return message;
}

void WeiboShareViewController::actionShareToWechat() {
  // The button's state was set once when the view loaded, so the app's presence is asked again at
  // the tap.
  if (!WechatConnector::isInstalled()) return;
  if (!WechatConnector::sendReq(wechatMessage())) TLOG_WARN("the messaging app is gone");
}
