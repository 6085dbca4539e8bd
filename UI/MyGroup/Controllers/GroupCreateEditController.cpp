/*
 * Edits a group through a working copy, draft_, which initWithGroup must create before the view
 * loads, since viewDidLoad fills the panel from it once. Typing and the photo picker write into
 * draft_ through textChange1 and passSyncFile. Only sureBtnHanle carries the result over to
 * group_, the object shared with the opener, and then calls the delegate before closing. The
 * control callbacks hold the screen weakly, so a late event after it has gone does nothing.
 */
#include "UI/MyGroup/Controllers/GroupCreateEditController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/Touch.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/MyGroup/Controllers/GroupNameCheck.h"
#include "UI/MyGroup/Controllers/GroupPictureFiles.h"

BASE_REGISTER_CLASS(GroupCreateEditController, TabrinBoardController)

GroupCreateEditController::GroupCreateEditController() = default;
GroupCreateEditController::~GroupCreateEditController() = default;

// A null group clears both records: the screen can still open, with an empty name field, and
// confirming an accepted name then just closes it. A second call makes a new copy and drops
// unconfirmed edits.
void GroupCreateEditController::initWithGroup(const std::shared_ptr<DMGroup>& group) {
  group_ = group;
  draft_ = nullptr;
  if (!group_) return;
  draft_ = group_->copy();
  // The copy leaves these out; the panel and the placeholder depend on the kind.
  draft_->verify = group_->verify;
  draft_->isFakeGroup = group_->isFakeGroup;
}

void GroupCreateEditController::initWithJS(const base::Value& argument) {
  initWithGroup(argument["group"].objectAs<DMGroup>());
  if (argument["delegate"].isObject()) {
    // An object of another type gives an empty delegate, and a confirmed edit is then reported to
    // nobody. The delegate is held weakly, so the opener has to keep it alive.
    setDelegate(std::dynamic_pointer_cast<GroupCreateEditControllerDeleage>(argument["delegate"].object()));
  }
}

void GroupCreateEditController::viewDidLoad() {
  TabrinBoardController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::black());
  auto self = std::static_pointer_cast<GroupCreateEditController>(shared_from_this());
  std::weak_ptr<GroupCreateEditController> weak = self;

  auto tap = base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) me->hiddenKeyBoard();
      },
      weak);
  // Lets shouldReceiveTouch filter the touches first; without it this tap would also take those
  // meant for the buttons and the name field.
  tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self));
  view()->addGestureRecognizer(tap);

  if (auto* board = mainScrollView()) board->setScrollEnabled(true);
  if (auto* binder = mainKeyboardBinder()) binder->setBoardScrollable(true);

  // Zero, or no draft at all, picks "my_group_edit"; any other value picks the corporate picture.
  const bool organisation = draft_ && draft_->verify != 0;
  panel_ = ui::ImageView::create(gfx::Image::named(organisation ? "my_group_edit_corporate" : "my_group_edit"));
  // The logo button, the name field and both lower buttons are subviews of this picture, so it has
  // to accept touches for them to receive any.
  panel_->setUserInteractionEnabled(true);
  panel_->setBackgroundColor(gfx::Color::clear());
  if (auto* board = mainScrollView()) board->addContentView(panel_, 30, 400);

  uploadAvatarBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(104, 21, 93, 86));
  uploadAvatarBtn_->setBackgroundColor(gfx::Color::clear());
  if (draft_) ButtonImageLoader::setImageWithURL(*uploadAvatarBtn_, CampusSingleton::convertNeedPath(draft_->logo));
  uploadAvatarBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->takePhoto();
  }, ui::kControlEventTouchUpInside);
  panel_->addSubview(uploadAvatarBtn_);

  name_ = ui::TextField::create(gfx::Rect(22, 175, 262, 32));
  name_->setBackgroundColor(gfx::Color::clear());
  name_->setFont(gfx::Font::systemFont(16));
  name_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  name_->setPlaceholder(base::format(kNamePlaceholder, draft_ ? draft_->getTypeName() : std::string()));
  if (draft_) name_->setText(draft_->name);
  name_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->textChange1();
  }, ui::kControlEventEditingChanged);
  panel_->addSubview(name_);

  // The two buttons: the standard stretched picture, a dark shadow below.
  auto button = [&](const gfx::Rect& frame, const char* title, const char* picture,
                    void (GroupCreateEditController::*action)()) {
    auto b = ControlAdditions::tabrinStdButtonWithFrame(frame, title, picture);
    // The handler outlives viewDidLoad, so it copies weak and action, while the outer lambda may
    // capture by reference because it runs only inside this method.
    b->addTarget(weak, [weak, action](ui::Control&) {
      if (auto me = weak.lock()) (me.get()->*action)();
    }, ui::kControlEventTouchUpInside);
    b->layer().setShadowColor(gfx::Color::black());
    b->layer().setShadowOpacity(0.8);
    b->layer().setShadowRadius(2);
    b->layer().setShadowOffset(gfx::Size(0, 2));
    panel_->addSubview(b);
    return b;
  };
  cancelBtn_ = button(gfx::Rect(30, 280, 120, 40), "取消", "common_btn_orange", &GroupCreateEditController::cancelBtnHadle);
  sureBtn_ = button(gfx::Rect(165, 280, 120, 40), "确认", "common_btn_cyan", &GroupCreateEditController::sureBtnHanle);
}

void GroupCreateEditController::textChange1() {
  // An emptied field keeps the last name typed.
  if (draft_ && name_ && !name_->text().empty()) draft_->name = name_->text();
}

void GroupCreateEditController::takePhoto() {
  auto picker = DLCImagePickerController::create("image");
  auto self = std::static_pointer_cast<GroupCreateEditController>(shared_from_this());
  // The picture comes back later through passSyncFile. If the picker cannot be shown, that is only
  // logged and the draft keeps its logo.
  picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(self));
  picker->setWhRatio(1.0f);
  picker->setTargetImgSize(CampusSingleton::getAvatarSize());
  picker->setIsNeedThumnail(false);
  if (!picker->showFromController(*this)) TLOG_INFO("group editor: no picture source");
}

void GroupCreateEditController::passSyncFile(const std::string& path, int, float) {
  // Only this run's picker hands a path here: the opener may attach it (GroupPictureFiles).
  GroupPictureFiles::notePicked(path);
  // From here the draft's logo is a local file path. It is kept even if the image cannot be read,
  // in which case the button goes on showing the former picture.
  if (draft_) draft_->logo = path;
  if (uploadAvatarBtn_) {
    // A slow load of the old logo must not cover the new one when it arrives.
    ButtonImageLoader::cancelCurrentImageLoad(*uploadAvatarBtn_);
    if (auto image = gfx::Image::fromFile(path)) uploadAvatarBtn_->setImage(image, ui::kControlStateNormal);
  }
}

void GroupCreateEditController::sureBtnHanle() {
  // Read from the field and not from draft_, because textChange1 skips an empty text: after "abc"
  // is typed and erased the draft still says "abc", but the check must see the empty name.
  const std::string text = name_ ? name_->text() : std::string();
  // On a refusal nothing has been written yet, and the screen stays open for another try.
  if (GroupNameCheck::alertIfRefused(text)) return;
  if (!group_ || !draft_) {
    close();
    return;
  }
  draft_->name = text;
  // Only what this screen edits goes back into the opener's record.
  group_->name = draft_->name;
  group_->logo = draft_->logo;
  group_->signature = draft_->signature;
  // Called after the fields are written, so the delegate sees the new values in its own object. If
  // the delegate is gone, the record has been changed all the same.
  if (auto delegate = delegate_.lock()) delegate->refreshData(group_);
  close();
}

void GroupCreateEditController::cancelBtnHadle() { close(); }

void GroupCreateEditController::close() {
  // Without a navigation controller nothing happens and the screen stays.
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void GroupCreateEditController::hiddenKeyBoard() {
  if (name_ && name_->isFirstResponder()) name_->resignFirstResponder();
}

bool GroupCreateEditController::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  // A touch on a button (or on the picture or title inside one) stays the button's, and one on
  // the name field gives it the keyboard rather than taking it away.
  for (ui::View* v = touch.view(); v; v = v->superview()) {
    // The walk goes up from the touched view: a label inside "取消" is no button itself, but its
    // parent is, so the tap is refused. A touch that meets neither on the way up, or has no view,
    // hides the keyboard.
    if (dynamic_cast<ui::Button*>(v) || v == name_.get()) return false;
  }
  return true;
}

bool GroupCreateEditController::handleMessage(int type, int, base::Value) {
  if (type != kTaskMsgRevealDragBeganRight) return false;
  hiddenKeyBoard();
  // Claimed even if the keyboard was not showing; other message types are passed over.
  return true;
}
