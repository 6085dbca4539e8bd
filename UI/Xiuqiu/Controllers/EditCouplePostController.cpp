/*
 * Builds the form that answers a caught ball and sends the finished post. The ball must be set
 * before the view loads, because viewDidLoad reads its photo and clip once and lays out the form
 * from them. A clip in the ball decides two things: whether a record box or a footer button
 * publishes, and whether the user owes a clip in return. The photo view reports taps back through
 * its delegate methods, and passSyncFile delivers the chosen picture. Publishing checks the form,
 * then post sends it and closes the editor.
 */
#include "UI/Xiuqiu/Controllers/EditCouplePostController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Xiuqiu/Views/AddPhotoView.h"
#include "UI/Xiuqiu/Views/PartnerInfoView.h"

BASE_REGISTER_CLASS(EditCouplePostController, XiuqiuEditorBase)

EditCouplePostController::EditCouplePostController() = default;
EditCouplePostController::~EditCouplePostController() = default;

void EditCouplePostController::initWithSpaceMessage(const std::shared_ptr<DMPersonalSpace>& ball) { spaceMessage = ball; }

void EditCouplePostController::initWithJS(const base::Value& argument) {
  initWithSpaceMessage(argument["spaceMessage"].objectAs<DMPersonalSpace>());
}

void EditCouplePostController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void EditCouplePostController::viewDidLoad() {
  XiuqiuEditorBase::viewDidLoad();
  if (spaceMessage) {
    const base::Value items = spaceMessage->contentArray;
    // Entries that are not ContentInfo are skipped. If the ball holds several items of one type,
    // the last one is kept.
    for (std::size_t i = 0; i < items.count(); ++i) {
      auto c = items[i].objectAs<ContentInfo>();
      if (!c) continue;
      if (c->itemType == "3") otherPhotoContent = c;
      else if (c->itemType == "6") otherVoiceContent = c;
    }
  }
  std::weak_ptr<EditCouplePostController> weakSelf = std::static_pointer_cast<EditCouplePostController>(shared_from_this());
  // The box appears just when the ball has a clip, matching publish, which then insists on the
  // user's own.
  if (otherVoiceContent) buildRecordBox(kPublishTitle);
  // The box overlaps the table by 15 points: a box 100 high gives 85 here. Without a box nothing
  // is held back.
  buildTable(otherVoiceContent ? RecordBox::viewHeight() - 15 : 0);
  // Read after buildTable, as the table does not exist before it; the header, footer and slot
  // views take this width.
  const double tableWidth = editTable()->bounds().width();
  if (!otherVoiceContent) {
    // No clip to answer: no record box, a publish button under the form instead.
    auto footer = ui::View::create(gfx::Rect(0, 0, tableWidth, 50));
    // Centres a button 200 wide: in a table 300 wide it starts at 50.
    footerButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect((tableWidth - 200) / 2, 6, 200, 37));
    footerButton_->setBackgroundImage(gfx::Image::named("common_btn_cyan"), ui::kControlStateNormal);
    footerButton_->setTitle(kFooterTitle, ui::kControlStateNormal);
    // The handler holds the controller weakly because the controller itself keeps the button.
    footerButton_->addTarget(weakSelf, [weakSelf](ui::Control&) {
      if (auto me = weakSelf.lock()) me->publish();
    }, ui::kControlEventTouchUpInside);
    footer->addSubview(footerButton_);
    editTable()->setTableFooterView(footer);
  }
  // Ten points taller than the photo view, which leaves a gap above the first slot.
  auto header = ui::View::create(gfx::Rect(0, 0, tableWidth, 210));
  couplePhotoView_ = base::make<CouplePhotoView>(gfx::Rect(0, 0, tableWidth, 200));
  couplePhotoView_->setDelegate(std::static_pointer_cast<CouplePhotoViewDelegate>(weakSelf.lock()));
  // The left half is the thrower's photo; the right half stays for the user's own, filled by
  // passSyncFile.
  if (otherPhotoContent) couplePhotoView_->loadLeftImageWithURL(CampusSingleton::convertNeedPath(otherPhotoContent->itemSubURL));
  header->addSubview(couplePhotoView_);
  editTable()->setTableHeaderView(header);

  const std::string content = spaceMessage ? spaceMessage->content() : std::string();
  // The length is counted in UTF-16 units, not in bytes: "绣球" counts as 2.
  const base::Value split = CampusSingleton::getSplitBeginAtStr(content, static_cast<int>(base::utf16Length(content)));
  // The post's time is divided by 1000 to get seconds, so 1500 becomes 1.5. Without a ball it is
  // 0.
  const double seconds = spaceMessage ? base::Value(spaceMessage->time()).doubleValue() / 1000 : 0;
  partnerInfoView_ = PartnerInfoView::create(spaceMessage ? spaceMessage->publisherInfo() : nullptr, tableWidth, seconds,
                                             otherVoiceContent, split["netConstantStr"].stringValue());
  partnerInfoView_->layer().setCornerRadius(8);
  // Slots 0 to 3 are filled in this method. Slots 4 and 5, for the clip and the mentioned friends,
  // are named to the base class through voiceSlot and atSlot.
  addView(partnerInfoView_, kPartnerSlot);
  lineView_ = ui::ImageView::create(gfx::Rect(0, 0, tableWidth, 15));
  lineView_->setImage(gfx::Image::named("activity_couple_post_separator"));
  lineView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  addView(lineView_, kLineSlot);
  buildAddAtView(50);
  addView(addAtSlotView(), kAddAtSlot);
  buildTextView(kPlaceholder);
  addView(textSlotView(), kTextSlot);
}

void EditCouplePostController::showLeftPhoto() {
  actionTap();
  if (!otherPhotoContent) return;
  Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, base::Value::array({base::Value(otherPhotoContent)}));
}

// One tap target with two uses: with a photo chosen it opens that photo, without one it offers the
// photo menu.
void EditCouplePostController::showRightPhoto() {
  actionTap();
  if (myPhotoContent) {
    Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, base::Value::array({base::Value(myPhotoContent)}));
    return;
  }
  showPhotoMenu();
}

void EditCouplePostController::removeRightPhoto() {
  // Dropping the item is what counts: the next tap on the right half brings the menu again, and
  // publish sees no photo.
  myPhotoContent.reset();
  if (couplePhotoView_) couplePhotoView_->loadRightImageWithURL("");
}

void EditCouplePostController::passSyncFile(const std::string& path, int, float) {
  // Only a file of the app's own folders is the user's photo; the view reads it from there.
  if (!AddPhotoView::localImage(path)) return;
  // The item keeps the path as it came, while the view is given the converted one. A later photo
  // replaces the earlier.
  myPhotoContent = photoItem(path);
  if (couplePhotoView_) couplePhotoView_->loadRightImageWithURL(CampusSingleton::convertNeedPath(path));
}

void EditCouplePostController::publish() {
  if (!checkTextAndPhoto(myPhotoContent != nullptr)) return;
  // A ball with a clip must be answered with a clip; otherwise the toast asks for one and the form
  // stays open.
  if (otherVoiceContent && !voiceContent) {
    ResourceHandler::showToast(kVoiceOwed);
    return;
  }
  post();
}

std::string EditCouplePostController::postURL() const {
  // The caught ball's id fills the placeholder: id 42 gives "/myspace/42/break".
  return ApiURL::user("/myspace/%@/break", {spaceMessage ? spaceMessage->messageId : std::string()});
}

std::shared_ptr<DMSpace> EditCouplePostController::couplePost() const {
  // The second argument is the place for an extra content item, where a thrown ball puts its lucky
  // number; an answer has none.
  return makePost(myPhotoContent, nullptr, kCoupleMessageType);
}

void EditCouplePostController::post() {
  // The address travels with the post, in that order, because an answer goes to its ball's own
  // address. A thrown ball is sent as the bare post.
  sendMessage(kTaskMsgHomePageShowPosted, base::Value::array({base::Value(postURL()), base::Value(couplePost())}));
  closeEditor();
}
