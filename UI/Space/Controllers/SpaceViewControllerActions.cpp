// What the personal space page does when the user acts on it: the header's, footer's and
// recorder's callbacks, the strip buttons, the credits dialogs, the friend request, the
// alias editor, and the replies to the requests these send.

#include "Platform/Base/Clock.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/Window.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMRelation.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Views/SpaceMusicePlayerView.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/Space/Controllers/GroupListViewController.h"
#include "UI/Space/Controllers/SignatureHistoryController.h"
#include "UI/Space/Controllers/SpaceViewController.h"
#include "UI/Space/Controllers/WallPagePickController.h"
#include "UI/Space/Models/AlbumPhotoPosts.h"
#include "UI/Space/Controllers/WriteSignatureController.h"
#include "UI/Space/Controllers/ProfileViewController.h"
#include "UI/Space/Controllers/WriteSpaceController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Views/SpaceFooterView.h"
#include "UI/Space/Views/SpaceRecorderView.h"
#include "UI/FindFriend/Controllers/FriendRequestMessage.h"

namespace {

// The footer's component types.
enum FooterComponent {
  // The footer hands one of these numbers to handlePressWithComponentType, so they have to stay
  // equal to what the footer sends. 2 and 11 end in the same praise action.
  kFooterSignature = 1,
  kFooterPraise = 2,
  kFooterGroups = 3,
  kFooterPosts = 4,
  kFooterGifts = 5,
  kFooterGuestBook = 6,
  kFooterCrush = 7,
  kFooterAddFriend = 8,
  kFooterSendGift = 9,
  kFooterProfile = 10,
  kFooterPraiseToo = 11,
  kFooterPieces = 12,
};

// Outcome codes of the server. The first three are compared with the result of a crush message: 58
// and 4 when one is added, 258 when one is withdrawn. 96 and 256 are instead looked for in the
// "status" field of a credits reply.
constexpr int kCrushLimitReached = 58;
constexpr int kAlreadyCrushed = 4;
constexpr int kMutualCrush = 258;
constexpr int kNotEnoughCredits = 96;
constexpr int kCollectedEarlier = 256;

void toast(const std::string& text, bool immediately) { ResourceHandler::showToast(text, immediately); }

// The full screen width, but 20 points less than its height: a 320 x 480 screen gives 320 x 460.
gfx::Rect dialogFrame() {
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  return gfx::Rect(0, 0, screen.width(), screen.height() - 20);
}

}  // namespace

bool SpaceViewController::isGuest() const { return CampusSingleton::sharedInstance()->isGuestUser(); }

// The page passes itself as the argument, so a receiver knows which screen the guest was on.
// Callers return right after it, before any request goes out.
void SpaceViewController::guestPrompt() {
  Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
}

// Does nothing when the page is outside a navigation stack or the screen is null, so callers need
// no check of their own.
void SpaceViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
  if (auto nav = navigationController(); nav && screen) nav->pushViewController(screen, true);
}

// Finds the screen through the class registry, which spares this file the screen's header. The
// name must match a registered subclass of BaseViewController; any other name is logged and the
// tap has no effect.
void SpaceViewController::pushNamed(const char* className, const base::Value& argument) {
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(className));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  // The argument goes in before the push, so the screen already knows its student or title when
  // the navigation controller takes it.
  screen->initWithJS(argument);
  push(screen);
}

// ---- visibility -------------------------------------------------------------------------------

bool SpaceViewController::checkVisible() {
  // The owner passes whatever the setting says; the rest concerns another student's space.
  if (isMySpace()) return true;
  const std::string& visible = dmstudent_->visible;
  // An unknown setting counts as refused. This case is only logged, while the two refusals below
  // tell the user why.
  if (visible.empty()) {
    TLOG_DEBUG("<DEBUG>(%d): student.visible is nil", __LINE__);
    return false;
  }
  // The setting arrives as text. "0" shuts everybody else out, "2" admits friends, and any other
  // number, such as "1", lets the visitor through.
  const int level = base::Value(visible).intValue();
  if (level == 2) {
    // A present friend_id is what marks the student as a friend; addFriend and the alias editor
    // use the same test.
    if (dmstudent_->friend_id.has_value()) return true;
    toast("该用户空间仅对好友开放~~", true);
    return false;
  }
  if (level == 0) {
    toast("用户没有开放其空间哦~~", true);
    return false;
  }
  return true;
}

// ---- footer -----------------------------------------------------------------------------------

void SpaceViewController::handlePressWithComponentType(int type) {
  // A value carries objects as base::Object pointers, hence the cast. The screen that receives it
  // shares this page's student object.
  const base::Value owner(std::static_pointer_cast<base::Object>(dmstudent_));
  // Signature, groups and guest book are guarded by checkVisible here. The guest check sits inside
  // the praise, crush, friend and send-gift methods instead, so praise from the header, which
  // bypasses this switch, meets it as well.
  switch (type) {
    case kFooterSignature:
      if (checkVisible()) actionSignature();
      break;
    case kFooterPraise:
    case kFooterPraiseToo:
      actionPraise();
      break;
    case kFooterGroups:
      if (!checkVisible()) break;
      if (isMySpace()) {
        // The figure counts the owner's own groups: their list comes first, not every group.
        pushNamed("MyGroupContainerController", base::Value::dictionary({{"defaultBarItemIndex", base::Value(1)}}));
      } else {
        push(base::make<GroupListViewController>(dmstudent_));
      }
      break;
    case kFooterPosts:
      // The figure counts the posts the timeline below holds: the tap brings the timeline up.
      if (auto table = loadMoreTableView(); table && !spaceInfoArr_.empty()) {
        table->scrollToRowAtIndexPath(ui::IndexPath(0, 0), ui::TableViewScrollPosition::Top, true);
      }
      break;
    case kFooterGifts:
      enterGift();
      break;
    case kFooterGuestBook:
      if (checkVisible()) pushNamed("LeaveMessageListController", base::Value::dictionary({{"student", owner}}));
      break;
    case kFooterCrush:
      crushOn();
      break;
    case kFooterAddFriend:
      addFriend();
      break;
    case kFooterSendGift:
      sendGiftToFriend();
      break;
    case kFooterProfile:
      ProfileSetting();
      break;
    case kFooterPieces: {
      auto page = base::make<HelpInfoWebContainer>();
      // The id is escaped because it becomes part of a query. For the student "42" seen by
      // somebody else the address is the download host followed by
      // /jigsaw/detail.html?user_id=42&self=false& and the version mark.
      page->setUrlStr(base::Settings::getString("download_host") +
                      base::format("/jigsaw/detail.html?user_id=%@&self=%@&%@",
                                   base::escapeQueryComponent(dmstudent_->user_id),
                                   std::string(isMySpace() ? "true" : "false"),
                                   UpLoadResource::sharedInstance()->version_mark()));
      page->setTitleStr(isMySpace() ? "我的碎片" : "Ta的碎片");
      page->setFullContent(true);
      push(page);
      break;
    }
    default:
      break;
  }
}

// ---- header -----------------------------------------------------------------------------------

void SpaceViewController::showPhotoWall() { tapPhoto(); }

void SpaceViewController::tapPhoto() {
  pushNamed("PicManageController",
            base::Value::dictionary({{"student", base::Value(std::static_pointer_cast<base::Object>(dmstudent_))}}));
}

void SpaceViewController::showPhotoWallFromPhotoIndex(int index) {
  if (!checkVisible()) return;
  // The wall's rows are turned into posts because the comment screen works on posts. The index
  // goes on unchanged and so has to fit the order of that list.
  const base::Value photos = AlbumPhotoPosts::postsOfRows(photoWallArray_, *dmstudent_);
  pushNamed("PhotoCommentViewController", base::Value::dictionary({{"imageArray", photos}, {"index", base::Value(index)}}));
}

void SpaceViewController::editAlias() {
  auto editor = base::make<FieldInputController>();
  editor->setTitle("修改备注名");
  // The editor reports back through fieldInputShouldEndInputting and then
  // fieldInputDidEndInputting, where the friendship is tested and the request sent. The weak
  // pointer keeps the editor from owning the page.
  editor->setDelegate(std::weak_ptr<FieldInputDelegate>(self()));
  editor->setFieldValue(dmstudent_->displayName());
  push(editor);
}

void SpaceViewController::recordVoice() { showRecorderView(); }

void SpaceViewController::showRecorderView() {
  auto nav = navigationController();
  if (!nav) return;
  auto recorder = SpaceRecorderView::create(ui::Screen::mainScreen().bounds(), dmstudent_);
  recorder->setDelegate(std::weak_ptr<SpaceRecorderViewDelegate>(self()));
  // The recorder is laid over the navigation controller's view rather than the page's own, so it
  // covers the whole stack including the bar. A finished recording comes back through
  // passSyncFile.
  nav->view()->addSubview(recorder);
}

void SpaceViewController::praiseMe() { actionPraise(); }

void SpaceViewController::viewSignature() {
  if (checkVisible()) actionSignature();
}

// The owner gets the editor, a visitor the history of signatures. It makes no visibility check
// itself: the footer and viewSignature do that before they call it.
void SpaceViewController::actionSignature() {
  if (isMySpace()) {
    auto editor = base::make<WriteSignatureController>();
    editor->initWithJS(base::Value::dictionary({{"title", base::Value("个性签名")}}));
    push(editor);
  } else {
    push(base::make<SignatureHistoryController>(dmstudent_));
  }
}

void SpaceViewController::ProfileSetting() {
  if (isMySpace()) {
    pushNamed("ProfileSettingsViewController", base::Value());
  } else {
    // The owner's card, under the title "名片".
    auto card = base::make<ProfileViewController>();
    // The card gets its student before it is wrapped, and what is pushed is the container, not the
    // card.
    card->initWithStudent(dmstudent_);
    push(ProfileViewController::containerForCard(card, ProfileViewController::kStudentTitle));
  }
}

// ---- praise, crush, friend, gift ----------------------------------------------------------------

void SpaceViewController::actionPraise() {
  // The guest test comes first, so a guest gets the prompt even where the next branch would open
  // the visitors.
  if (isGuest()) return guestPrompt();
  if (isMySpace()) {
    Global::sendMessageToControllers(kTaskMsgOpenVisitors, 0, base::Value());
    return;
  }
  // Once the flag says this student has been praised, further taps send nothing.
  if (praiseFlag_) return;
  // The count changes only with the server's answer (700175).
  sendMessage(kTaskMsgPraisePerson, base::Value(dmstudent_->user_id));
}

// One button both makes and withdraws a crush: relation_id 0 means there is none yet, any other
// value is the record to delete. The reply reaches handleCrush, which alone changes the id and the
// count.
void SpaceViewController::crushOn() {
  if (isGuest()) return guestPrompt();
  if (!relating_) return;  // one request in flight at a time
  if (dmstudent_->relation_id == 0) {
    sendMessage(kTaskMsgAddRelationWrite, base::Value(std::static_pointer_cast<base::Object>(dmstudent_)));
  } else {
    // The withdrawal names the relation record the crush made.
    auto relation = base::make<DMRelation>();
    // The student keeps the id as a number, the relation as text: 815 becomes "815".
    relation->relation_id = std::to_string(dmstudent_->relation_id);
    sendMessage(kTaskMsgDeleteRelation, base::Value(std::static_pointer_cast<base::Object>(relation)));
  }
  // Despite its name, relating_ is true while no request is pending. Clearing it here blocks
  // further taps until handleCrush sets it again.
  relating_ = false;
}

void SpaceViewController::handleCrush(int type, int result, const base::Value& reply) {
  if (relating_) return;  // not this page's request
  // Freed before the result is looked at, so a failed request also lets the user try again.
  relating_ = true;
  if (type == kTaskMsgAddRelationWrite) {
    if (result == 0) {
      // The count is adjusted locally instead of being asked for again: 12 becomes 13 here and 12
      // again after a withdrawal. A refused request leaves it alone.
      relationedCount_ += 1;
      // The id of the new record has to be kept, because the next tap reads it to decide on a
      // withdrawal and to name the record. The button is redrawn after this, from the new state.
      dmstudent_->relation_id = reply.valueForKeyPath("relation.id").intValue();
      updateBtnImg();
      updateRealtimeInfo();
    } else if (result == kCrushLimitReached) {
      toast("暗恋数已达上限~", false);
    } else if (result == kAlreadyCrushed) {
      toast("您已暗恋过Ta啦~", false);
    } else {
      toast("暗恋失败~", false);
    }
    return;
  }
  if (result == 0) {
    relationedCount_ -= 1;
    // Back to 0, so the next tap makes a new crush instead of deleting a record that is gone.
    dmstudent_->relation_id = 0;
    updateBtnImg();
    updateRealtimeInfo();
  } else if (result == kMutualCrush) {
    toast("亲,你们已互相暗恋,赶紧互相联系下吧!", true);
  } else {
    toast("亲,网络超时,请稍后再试!", true);
  }
}

void SpaceViewController::addFriend() {
  if (isGuest()) return guestPrompt();
  // For a friend the same button opens the chat; the request popup is for students who are not
  // friends yet.
  if (dmstudent_->friend_id.has_value()) {
    pushNamed("ChatRoomContainerController",
              base::Value::dictionary({{"userInfo", base::Value(std::static_pointer_cast<base::Object>(dmstudent_))}}));
    return;
  }
  showInviteFriendMask();
}

void SpaceViewController::showInviteFriendMask() {
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  auto popup = InviteFriendMaskView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20));
  // The popup answers through sendInviteFriendData. It is given its delegate and the student's
  // data before it is shown.
  popup->setDelegate(std::weak_ptr<InviteFriendMaskViewDelegate>(self()));
  view()->addSubview(popup);
  popup->loadData(dmstudent_);
  popup->show();
}

void SpaceViewController::sendInviteFriendData(const base::Value& data) {
  // "content" may be missing or of another type; the text is then empty rather than a converted
  // value.
  const std::string text = data["content"].isString() ? data["content"].stringValue() : std::string();
  // The popup's text and file become content items once, and both messages below use the same
  // list.
  const ContentInfo::List items = friendrequest::contentItems(data);
  sendMessage(kTaskMsgAddRecommendedFriend, friendrequest::addFriendArgument(dmstudent_->user_id, items));
  toast("正在发送好友请求...", false);
  // The second message goes out in addition to the friend request, and only if the user ticked
  // this choice in the popup.
  if (data["closedFriend"].boolValue()) {
    base::Value contents = base::Value::array();
    for (const auto& item : items) contents.append(base::Value(std::static_pointer_cast<base::Object>(item)));
    sendMessage(kTaskMsgSmsInviteRequest, base::Value::dictionary({{"type", base::Value("1")},
                                                                   {"mobile", base::Value(dmstudent_->user_id)},
                                                                   {"text", base::Value(text)},
                                                                   {"mContents", contents}}));
  }
}

void SpaceViewController::enterGift() {
  pushNamed("GiftManageContainer",
            base::Value::dictionary({{"student", base::Value(std::static_pointer_cast<base::Object>(dmstudent_))},
                                     {"shouldRequestGiftList", base::Value(true)}}));
}

void SpaceViewController::sendGiftToFriend() {
  // Sending a gift needs an account, so guests are stopped before the store opens.
  if (isGuest()) return guestPrompt();
  pushNamed("ItemStoreContainer",
            base::Value::dictionary({{"title", base::Value("请选择礼物")},
                                     {"afriend", base::Value(std::static_pointer_cast<base::Object>(dmstudent_))}}));
}

// ---- alias --------------------------------------------------------------------------------------

bool SpaceViewController::fieldInputShouldEndInputting(FieldInputController& screen) {
  // The trimmed text is written back into the screen, since fieldInputDidEndInputting reads it
  // from there: " Ann " is sent as "Ann". Input of blanks alone becomes empty and is still
  // accepted.
  screen.setFieldValue(base::trimWhitespaceAndNewlines(screen.fieldValue()));
  return true;
}

void SpaceViewController::fieldInputDidEndInputting(FieldInputController& screen) {
  // The request names the friendship record, so without a friend_id there is nothing to rename.
  // This check also protects the dereference below.
  if (!dmstudent_->friend_id.has_value()) {
    toast("该用户不是您的好友~~", true);
    return;
  }
  // "id" is the friendship record, "friend" the student's user id; the two are not
  // interchangeable.
  sendMessage(kTaskMsgFriendAlias, base::Value::dictionary({{"id", base::Value(*dmstudent_->friend_id)},
                                                            {"friend", base::Value(dmstudent_->user_id)},
                                                            {"alias", base::Value(screen.fieldValue())}}));
}

// ---- voice introduction ---------------------------------------------------------------------------

void SpaceViewController::passSyncFile(const std::string& path, std::int32_t, float) {
  // Only the file goes on: the upload needs neither its type nor its length.
  sendMessage(kTaskMsgUploadStudentAudio, base::Value(path));
}

// The stored audio reference itself serves as the name; musicURL turns the same reference into an
// address the player can load.
std::string SpaceViewController::musicName(SpaceMusicePlayerView&) { return dmstudent_->audioUrl; }

std::string SpaceViewController::musicURL(SpaceMusicePlayerView&) {
  return ResourceItem::resourceProxyURLWithURI(dmstudent_->audioUrl, "", 4, "");
}

// ---- credits --------------------------------------------------------------------------------------

void SpaceViewController::getAllCredit() {
  // Asked synchronously because the dialog's text needs the figure at once. It is a percentage: a
  // fee of 10 shows as "10%" in the question and "-10%" as the price.
  const int fee = sendMessageSync(kTaskMsgActionCredits, base::Value(kCollectAllFeeAction)).intValue();
  auto dialog = CreditsAlertView::create(dialogFrame(), true, "收取积分",
                                         base::format("收取全部积分,并收%d%%手续费，\n是否继续？", fee));
  dialog->setPrice(base::format("-%d%%", fee));
  // okClick serves more than one dialog and recognises this one by its tag.
  dialog->setTag(kCollectAllCreditsTag);
  dialog->setDelegate(std::weak_ptr<MaskViewDelegate>(self()));
  dialog->show();
}

void SpaceViewController::okClick(const base::Value& data, MaskView& view) {
  // Held so that handlePromote can write the outcome into the dialog that is still open.
  alertView_ = std::static_pointer_cast<MaskView>(view.shared_from_this());
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  auto action = base::make<CreditsAction>();
  if (view.tag() == kCollectAllCreditsTag) {
    // The fee is asked for again instead of being taken from the dialog. With a fee of 10 the
    // request ends in /credit/receive/all?credit=10.
    const int fee = sendMessageSync(kTaskMsgActionCredits, base::Value(kCollectAllFeeAction)).intValue();
    action->initWithUrl(ApiURL::user("/credit/receive/all?credit=%@", {std::to_string(fee)}), "GET");
    sendMessage(kTaskMsgCreditsAction601, base::Value(std::static_pointer_cast<base::Object>(action)));
    // This dialog closes at once, as its outcome shows in the cells or in a toast. Letting go of
    // it also keeps handlePromote from taking it for its own.
    view.dismissView();
    alertView_.reset();
    return;
  }
  // A dialog without the tag carries the post to be promoted; without a post nothing is sent.
  auto post = data.objectAs<DMSpace>();
  if (!post) return;
  const int cost = sendMessageSync(kTaskMsgActionCredits, base::Value(kPushToHomeAction)).intValue();
  // For post 77 at a cost of 50 the path is /myspace/top/homepage/77?credit=50. The dialog stays
  // open until handlePromote has the answer.
  action->initWithUrl(ApiURL::user("/myspace/top/homepage/%@?credit=%@", {post->messageId, std::to_string(cost)}), "PUT");
  sendMessage(kTaskMsgPostPutOnHomePageTop, base::Value(std::static_pointer_cast<base::Object>(action)));
}

void SpaceViewController::handleCollectAll(const base::Value& reply) {
  const int status = reply["status"].intValue();
  // A reply without a status counts as a failure, hence the test for presence beside the test for
  // 0. Credits collected earlier count as success, because nothing is left to collect in that case
  // either.
  if (reply["status"].isPresent() && (status == 0 || status == kCollectedEarlier)) {
    // The stored credits are emptied before the cells on screen are told, so rows that scroll in
    // later find none either.
    creditDic_ = base::Value();
    forEachVisibleCell(base::Value());
  } else {
    toast("处理失败！", false);
  }
}

void SpaceViewController::handlePromote(const base::Value& reply) {
  // Without a dialog waiting, the reply has nowhere to be shown and is dropped.
  if (!alertView_) return;
  // A missing status becomes -1, which matches neither known code and so ends as a failure.
  const int status = reply["status"].isPresent() ? reply["status"].intValue() : -1;
  if (status == 0) {
    if (auto info = std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo())) {
      // On success "response" holds the new balance, which replaces the session's figure; nothing
      // is subtracted here.
      info->setCurrentCredits(reply["response"].intValue());
    }
    alertView_->setContent("处理成功！");
  } else if (status == kNotEnoughCredits) {
    alertView_->setContent("您当前积分不足");
  } else {
    alertView_->setContent("处理失败！");
  }
  // The delay leaves time to read the outcome. The page lets go at once, so a second reply does
  // not touch this dialog.
  alertView_->dismissViewAfterDelay();
  alertView_.reset();
}

// ---- the strip and the rest -------------------------------------------------------------------------

void SpaceViewController::actionWriteMood() {
  auto composer = base::make<WriteSpaceController>();
  composer->initWithJS(base::Value::dictionary({{"title", base::Value("写日志")}}));
  push(composer);
}

void SpaceViewController::actionWallPage() {
  // The cover can be changed by its owner only; a tap in another's space is ignored.
  if (!isMySpace()) return;
  push(base::make<WallPagePickController>());
}

void SpaceViewController::addNavigationTipView() {
  // The tip points to the voice introduction, so it is left out in another's space and where a
  // recording exists.
  if (!isMySpace() || !base::isBlank(dmstudent_->audioUrl)) return;
  auto session = CampusSingleton::sharedInstance();
  if (session->currentUserDataForKey(kFirstEnterKey).isPresent()) return;
  // Marked in the current user's own data before the tip is built, so each user sees it at most
  // once.
  session->saveCurrentUserData(base::Value("1"), kFirstEnterKey);
  auto window = ui::Application::sharedApplication().keyWindow();
  if (!window) return;
  const double width = ui::Screen::mainScreen().bounds().width();
  // The height keeps the picture's 640 x 1136 proportion: a width of 320 gives 568.
  tipView_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, width, width * 1136 / 640));
  if (auto picture = gfx::Image::named("space_audio_navi_tip")) {
    auto stretched = picture->stretchable(picture->size().width / 2, picture->size().height / 2);
    tipView_->setBackgroundImage(stretched, ui::kControlStateNormal);
    tipView_->setBackgroundImage(stretched, ui::kControlStateHighlighted);
  }
  // The page owns the button and the button owns this handler, so a strong pointer to the page
  // would keep both alive for good.
  std::weak_ptr<SpaceViewController> weakSelf = self();
  tipView_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto page = weakSelf.lock()) page->removeTipView();
  }, ui::kControlEventTouchUpInside);
  // Added to the window, not to the page, so it lies over the bars too. It therefore does not
  // vanish with the page's view and has to be taken down by removeTipView.
  window->addSubview(tipView_);
}

void SpaceViewController::removeTipView() {
  // May be called when no tip is up.
  if (!tipView_) return;
  tipView_->removeFromSuperview();
  tipView_.reset();
}
