/*
 * Lists the gifts a user has received under a header with that user's card, and loads further
 * pages from the footer. Page replies never fill the table directly: once the gifts are reported
 * saved, the controller reads the whole list back, replaces gifts_ and reloads. student_ decides
 * whose list it is, and with it the addresses, the header, the cells' send button and what a tap
 * does. It must be set before the view loads, since the header is built once from it.
 */
#include "UI/Credits/Controllers/GiftManageController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/View.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Credits/Views/CreditsView.h"
#include "UI/Credits/Views/GiftManageCell.h"
#include "UI/Credits/Views/ReceiveGiftView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GiftManageController, BaseTabrinController)

namespace {

constexpr double kAvatarFrame = 64;
constexpr double kAvatarInset = 4;
constexpr double kGenderSide = 15;

// A null student stands for the signed-in user. The page addresses and the read of saved gifts
// both take their id from here, so they refer to the same user.
std::string shownUserId(const std::shared_ptr<UserInfo>& student) {
  return student ? student->user_id : CampusSingleton::sharedInstance()->currentUserID();
}

}  // namespace

GiftManageController::GiftManageController() = default;
GiftManageController::~GiftManageController() = default;

// True both when no student was given and when the given one is the signed-in user. False
// therefore guarantees that student_ is not null, which ownerCard relies on.
bool GiftManageController::isOwnList() const {
  return shownUserId(student_) == CampusSingleton::sharedInstance()->currentUserID();
}

std::string GiftManageController::firstPageURL() const {
  return ApiURL::user("/myspace/%@/messages/%@?after=1&limit=%@",
                      {shownUserId(student_), std::to_string(kGiftMessageType), std::to_string(kPageSize)});
}

// The cursor is the time of the last gift in gifts_, so paging depends on the list's order: with a
// last gift of time 500 the address asks for `before=500`. With no gifts the value after `before=`
// is empty.
std::string GiftManageController::nextPageURL() const {
  const std::string before = gifts_.empty() ? std::string() : gifts_.back()->time;
  return ApiURL::user("/myspace/%@/messages/%@?before=%@&limit=%@",
                      {shownUserId(student_), std::to_string(kGiftMessageType), before, std::to_string(kPageSize)});
}

// The card of the user whose gifts are listed: the signed-in user's own profile on one's own
// list, else the avatar, name and (for a profile) gender the opener handed in.
GiftManageController::OwnerCard GiftManageController::ownerCard() const {
  auto session = CampusSingleton::sharedInstance();
  if (isOwnList()) {
    const base::Value me = session->student();
    return {me["avatar"].stringValue(), me["name"].stringValue(),
            CampusSingleton::parseStudentDataToDic(me)["gender"].intValue()};
  }
  // student_ is safe to dereference here because a null one would have counted as the own list.
  // Gender starts at 0, which draws no mark, and stays so unless the student is a DMStudent with
  // profile fields.
  OwnerCard card{student_->avatar, student_->displayName(), 0};
  if (auto profile = std::dynamic_pointer_cast<DMStudent>(student_)) {
    // The three raw profile fields are packed into a dictionary so that the same parser serves
    // this profile and the session's own.
    card.gender = CampusSingleton::parseStudentDataToDic(base::Value::dictionary(
                      {{"data", profile->data}, {"fdata", profile->fdata}, {"pdata", profile->pdata}}))["gender"]
                      .intValue();
  }
  return card;
}

std::shared_ptr<ui::View> GiftManageController::makeHeader(double width) {
  auto session = CampusSingleton::sharedInstance();
  const OwnerCard owner = ownerCard();
  auto header = ui::View::create(gfx::Rect(0, 0, width, kHeaderPictureHeight + kStripHeight));
  header->setBackgroundColor(gfx::Color::clear());

  // Added first so that the badge, avatar and name lie above it. Aspect fill with clipping lets
  // scrollViewDidScroll change its height without distorting the picture. The pointer is kept for
  // that purpose.
  headBackGround_ = ui::ImageView::create(gfx::Rect(0, 0, width, kHeaderPictureHeight));
  headBackGround_->setImage(gfx::Image::named("credits_background.jpg"));
  headBackGround_->setContentMode(ui::ContentMode::ScaleAspectFill);
  headBackGround_->setClipsToBounds(true);
  headBackGround_->layer().setCornerRadius(6);
  header->addSubview(headBackGround_);

  // The badge holds the signed-in user's own credits: it heads only one's own list.
  if (isOwnList()) {
    creditsView_ = CreditsView::create(gfx::Rect(0, kHeaderPictureHeight - 30, width, 30));
    // Without a credits record in the session the badge is still added, just not updated.
    if (auto info = base::cast<DMCreditsInfo>(session->creditInfo())) creditsView_->update(*info);
    header->addSubview(creditsView_);
  }

  auto frame = ui::ImageView::create(gfx::Rect(15, 30, kAvatarFrame, kAvatarFrame));
  frame->setImage(gfx::Image::named("rear_view_head_image_bg"));
  // The avatar sits inside its frame with a 4-point border on each side: 64 - 2 * 4 gives a
  // 56-point square.
  auto avatar = ui::ImageView::create(
      gfx::Rect(kAvatarInset, kAvatarInset, kAvatarFrame - 2 * kAvatarInset, kAvatarFrame - 2 * kAvatarInset));
  avatar->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatar->setClipsToBounds(true);
  ButtonImageLoader::setImageWithURL(*avatar, CampusSingleton::convertNeedPath(owner.avatar),
                                     gfx::Image::named("defaultAvatar"));
  frame->addSubview(avatar);
  header->addSubview(frame);

  auto name = ui::Label::create();
  name->setFont(gfx::Font::boldSystemFont(17.5));
  name->setTextColor(gfx::Color::white());
  name->setBackgroundColor(gfx::Color::clear());
  name->setText(owner.name);
  const double nameX = frame->frame().maxX() + 12;
  // The name's width leaves room for the gender mark. At a width of 320, nameX is 15 + 64 + 12 =
  // 91, so the name may take 320 - 91 - 15 - 20 = 194. A name that wide ends at 285, and the mark,
  // 5 further on, ends at 305, still 15 short of the edge.
  const gfx::Size fits = name->sizeThatFits(gfx::Size(width - nameX - kGenderSide - 20, 24));
  name->setFrame(gfx::Rect(nameX, 40, fits.width, 24));
  header->addSubview(name);

  const int gender = owner.gender;
  // Only 1 and 2 have a picture. Any other value, including the default 0, gives null and no mark
  // is added.
  const char* mark = gender == 2 ? "common_female_clear" : gender == 1 ? "common_male_clear" : nullptr;
  if (mark) {
    // The mark is centred on the 24-point name line: 40 + (24 - 15) / 2 = 44.5.
    auto sex = ui::ImageView::create(gfx::Rect(name->frame().maxX() + 5, 40 + (24 - kGenderSide) / 2, kGenderSide,
                                               kGenderSide));
    sex->setImage(gfx::Image::named(mark));
    header->addSubview(sex);
  }

  auto strip = ui::View::create(gfx::Rect(0, kHeaderPictureHeight, width, kStripHeight));
  strip->setBackgroundColor(gfx::Color::fromRGB255(245, 240, 235));
  auto icon = ui::ImageView::create(gfx::Rect(10, (kStripHeight - 16) / 2, 16, 16));
  icon->setImage(gfx::Image::named("GIft_icon"));
  strip->addSubview(icon);
  auto text = ui::Label::create(gfx::Rect(0, 0, width, kStripHeight));
  text->setFont(gfx::Font::boldSystemFont(14));
  text->setTextColor(gfx::Color::fromRGB255(90, 70, 60));
  text->setBackgroundColor(gfx::Color::clear());
  text->setText(kStripText);
  strip->addSubview(text);
  header->addSubview(strip);
  return header;
}

void GiftManageController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  view()->setClipsToBounds(true);
  // Stored before the table gets its delegate, because scrollViewDidScroll sizes the header
  // picture with it and would otherwise use a stale width.
  headerwidth_ = size.width;
  auto self = std::static_pointer_cast<GiftManageController>(shared_from_this());
  tableview_ = LoadMoreFooteredView::create(gfx::Rect(0, 0, size.width, size.height));
  tableview_->setBackgroundColor(gfx::Color::clear());
  tableview_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableview_->fixLoadMoreFooter();
  // The table receives weak references to the controller. The controller owns the table, so strong
  // ones would form a cycle that keeps both alive.
  tableview_->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  tableview_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableview_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableview_->setTableHeaderView(makeHeader(size.width));
  view()->addSubview(tableview_);
  setLoadMoreTableView(tableview_);
  // Sent last, when the table and its footer are in place for the answer. Without the flag no
  // first page is requested and the table shows the gifts it was given.
  if (shouldRequestGiftList_) sendMessage(kTaskMsgGiftsReceived, base::Value(firstPageURL()));
}

// The next page goes out under its own message type, but handleMessage treats both page types
// alike. The footer keeps waiting until the saved gifts are read back, the page fails or the list
// proves complete.
void GiftManageController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  sendMessage(kTaskMsgGiftsReceivedMore, base::Value(nextPageURL()));
}

bool GiftManageController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgReceivedGiftsSaved) {
    std::vector<std::shared_ptr<DMGift>> read;
    // The read is synchronous, so `read` is filled before the next statement and the lambda may
    // capture it by reference.
    sendMessageSync(kTaskMsgReadReceivedGifts, base::Value(shownUserId(student_))).forEachItem(
        [&read](const base::Value& gift) {
          if (auto g = gift.objectAs<DMGift>()) read.push_back(g);
        });
    // The list is replaced, not extended, since the read covers pages already shown and appending
    // would duplicate them. gifts_ must be new before reloadData, which asks for the row count and
    // cells from it.
    gifts_ = std::move(read);
    setIsFirstRequest(false);
    stopLoading();
    // The message can arrive before the view has loaded. gifts_ is then already current when the
    // table is created.
    if (tableview_) tableview_->reloadData();
  } else if (type == kTaskMsgGiftsReceived || type == kTaskMsgGiftsReceivedMore) {
    // A failed page changes nothing, and the engine's answer to a list read to its end stores
    // nothing: the footer stops waiting for a store that will not answer.
    if (result != 0 || UpLoadResource::isCompleteListAnswer(arg)) stopLoading();
  } else if (type == kTaskMsgOpenFestivalItem && result == 0) {
    // The opened festival item leaves the list: its message id ends the request's address.
    const std::string url = arg["VxUploadModule_url"].stringValue();
    const std::size_t equals = url.rfind('=');
    // An address ending in `message_id=57` yields "57". One without an equals sign, or with
    // nothing after the last one, removes nothing. gifts_ is not touched here, so the row stays
    // until the list is read again.
    if (equals != std::string::npos && equals + 1 < url.size()) {
      sendMessage(kTaskMsgRemoveReceivedGift, base::Value(url.substr(equals + 1)));
    }
  }
  return false;  // older screens and the root see every result too
}

void GiftManageController::sendGiftBack(const std::shared_ptr<DMGift>& gift) {
  // A gift that carries no sender has nobody to receive one in return, so the request is dropped.
  if (!gift || !gift->student) return;
  ReceiveGiftView::pushGiftStore(navigationController().get(), gift->student);
}

std::size_t GiftManageController::numberOfRowsInSection(ui::TableView&, std::size_t) { return gifts_.size(); }

double GiftManageController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return GiftManageCell::kRowHeight;
}

std::shared_ptr<ui::TableViewCell> GiftManageController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<GiftManageCell>(tableView.dequeueReusableCellWithIdentifier(GiftManageCell::kReuseIdentifier));
  // What is set in this block is set once per cell and survives reuse. Anything that differs
  // between rows belongs below it, where it is applied to new and reused cells alike.
  if (!cell) {
    cell = GiftManageCell::loadFromNib();
    auto selected = ui::View::create(cell->bounds());
    selected->setBackgroundColor(gfx::Color::fromRGB255(250, 236, 225));
    cell->setSelectedBackgroundView(selected);
    cell->setDelegate(std::weak_ptr<GiftManageDelegate>(std::static_pointer_cast<GiftManageController>(shared_from_this())));
    cell->sendBtn()->setHidden(!isOwnList());
  }
  cell->setUser(student_);
  // The bounds check covers a row asked for after the list has shrunk. Such a cell is returned
  // without new gift data.
  if (indexPath.row < gifts_.size()) cell->updateData(gifts_[indexPath.row]);
  return cell;
}

void GiftManageController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // On another user's list a tap only clears the highlight. The index is checked as well, since
  // gifts_ may have been replaced since the row was drawn.
  if (!isOwnList() || indexPath.row >= gifts_.size()) return;
  const std::shared_ptr<DMGift> gift = gifts_[indexPath.row];
  if (gift->attribute == kFestivalAttribute) {
    // The gift is put in the session before the message goes out, so it is already there when the
    // message is handled.
    CampusSingleton::sharedInstance()->setModeSynData(base::Value(std::static_pointer_cast<base::Object>(gift)));
    Global::sendMessage(kTaskMsgRiceAndScissors,
                        base::Value(ApiURL::user("/commodity/%@/sum?message_id=%@", {gift->giftId, gift->msgId})));
    return;
  }
  ReceiveGiftView::showGift(gift);
}

void GiftManageController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  BaseTabrinController::scrollViewDidScroll(scrollView);
  // The picture is null until makeHeader runs, and the table has its delegate before that, so a
  // scroll callback may come first.
  if (!headBackGround_) return;
  // Pulling down past the top stretches the picture instead of showing a gap.
  const double pull = std::min(std::max(0.0, -scrollView.contentOffset().y), kMaxStretch);
  // Moving the top up by `pull` while adding the same amount to the height keeps the bottom edge
  // at kHeaderPictureHeight, so the strip below is not covered. A pull of 20 gives y = -20 and 20
  // points more height. Scrolling the other way makes `pull` 0 and restores the normal frame.
  headBackGround_->setFrame(gfx::Rect(0, -pull, headerwidth_, kHeaderPictureHeight + pull));
}
