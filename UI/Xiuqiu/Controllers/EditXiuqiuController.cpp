/*
 * Builds the form for throwing a ball and sends it with a drawn number. Publishing takes two
 * stages: publish checks the form and shows the number pop-up over it, and the pop-up's answer
 * comes back through getMyXiuQiuNumber, which posts and closes the editor. The number range and
 * the photo path are kept in the controller until then. An empty photo path means that no photo
 * has been chosen.
 */
#include "UI/Xiuqiu/Controllers/EditXiuqiuController.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Xiuqiu/Views/AddPhotoView.h"
#include "UI/Xiuqiu/Views/XiuqiuNumberView.h"

BASE_REGISTER_CLASS(EditXiuqiuController, XiuqiuEditorBase)

EditXiuqiuController::EditXiuqiuController() = default;

EditXiuqiuController::~EditXiuqiuController() { photoPath.clear(); }

// The range is stored as given and read when publish creates the pop-up, so it has to be set
// before that.
void EditXiuqiuController::initWithNumberBegin(int begin, int end) {
  beginNumber = begin;
  endNumber = end;
}

void EditXiuqiuController::initWithJS(const base::Value& argument) {
  // Both ends must be present: an argument with "begin" alone falls back to 1 to 100.
  if (argument["begin"].isPresent() && argument["end"].isPresent()) {
    initWithNumberBegin(static_cast<int>(argument["begin"].intValue()), static_cast<int>(argument["end"].intValue()));
  } else {
    init();
  }
}

void EditXiuqiuController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void EditXiuqiuController::viewDidLoad() {
  XiuqiuEditorBase::viewDidLoad();
  buildRecordBox(kPublishTitle);

  // The table's last 15 points lie under the record box.
  buildTable(RecordBox::viewHeight() - 15);
  const double tableWidth = editTable()->bounds().width();
  auto header = ui::View::create(gfx::Rect(0, 0, tableWidth, 210));
  addPhotoView_ = base::make<AddPhotoView>(gfx::Rect(0, 0, tableWidth, 200));
  // Weak, since the controller keeps the photo view and with it the button that holds this
  // handler.
  std::weak_ptr<EditXiuqiuController> weakSelf = std::static_pointer_cast<EditXiuqiuController>(shared_from_this());
  addPhotoView_->addBtn()->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto me = weakSelf.lock()) me->addPhoto();
  }, ui::kControlEventTouchUpInside);
  header->addSubview(addPhotoView_);
  editTable()->setTableHeaderView(header);

  buildTextView(kPlaceholder);
  // Slots 1 to 3 are filled here; slot 0 for the clip and slot 4 for the mentioned friends are
  // given to the base class through voiceSlot and atSlot.
  addView(textSlotView(), kTextSlot);
  lineView_ = ui::View::create(gfx::Rect(0, 0, tableWidth, 1));
  lineView_->setBackgroundColor(gfx::Color::fromRGB255(213, 213, 213));
  addView(lineView_, kLineSlot);
  buildAddAtView(30);
  addView(addAtSlotView(), kAddAtSlot);
}

void EditXiuqiuController::addPhoto() { showPhotoMenu(); }

// The load both shows the picture and judges the path. When it refuses, photoPath is left alone,
// so a photo chosen earlier still counts.
void EditXiuqiuController::passSyncFile(const std::string& path, int, float) {
  // Only a picture in the app's own folders is the ball's photo (a server path never is).
  if (!addPhotoView_ || !addPhotoView_->loadImageWithPath(path)) return;
  photoPath = path;
}

void EditXiuqiuController::publish() {
  // The keyboard goes down first: it would hide the pop-up's lower half, "确定" among it, and
  // no tap could reach the form beneath the pop-up to lower it.
  actionTap();
  if (!checkTextAndPhoto(!photoPath.empty())) return;
  const double screenW = gfx::Screen::bounds().width();
  const double screenH = gfx::Screen::bounds().height();
  // The pop-up is centred in height: on a 320 by 568 screen it starts at (568 - 20 - 320) / 2 =
  // 114 and is 340 high, so its middle lies at 284. In width it takes 290, with 14 points free on
  // the left and 16 on the right.
  numberView_ = base::make<XiuqiuNumberView>(gfx::Rect(14, (screenH - 20 - screenW) / 2, screenW - 30, screenW + 20),
                                             beginNumber, endNumber);
  // Cast in two steps: first down to this class, then to the delegate, which is a separate base
  // that the first pointer's type does not lead to.
  numberView_->setM_delegate(std::static_pointer_cast<XiuqiuNumberViewDelegate>(
      std::static_pointer_cast<EditXiuqiuController>(shared_from_this())));
  numberView_->setBackgroundColor(gfx::Color::clear());
  view()->addSubview(numberView_);
  numberView_->show();
}

// The pop-up's answer: the post goes out here, not in publish.
void EditXiuqiuController::getMyXiuQiuNumber(int number) { postWithNumber(number); }

std::shared_ptr<DMSpace> EditXiuqiuController::ballPost(int number) const {
  // The number travels as a content item of its own, with both fields as text: 7 gives type "40"
  // and item "7".
  auto lucky = base::make<ContentInfo>();
  lucky->contentType = std::to_string(kLuckyNumberContentType);
  lucky->contentItem = base::format("%d", number);
  return makePost(photoItem(photoPath), lucky, kBallMessageType);
}

void EditXiuqiuController::postWithNumber(int number) {
  sendMessage(kTaskMsgHomePageShowPosted, base::Value(ballPost(number)));
  closeEditor();
}
