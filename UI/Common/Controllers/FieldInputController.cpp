/*
 * Builds a one-line text form and passes its result to a delegate. The preset values go into the
 * controls once, in viewDidLoad; from then on each edit passes through
 * shouldChangeCharactersInRange, and the button leads to actionFinishEditing, which stores the
 * text, asks the delegate and pops the screen.
 */
#include "UI/Common/Controllers/FieldInputController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TabrinTextField.h"

BASE_REGISTER_CLASS(FieldInputController, TabrinContainerController)

namespace {
constexpr double kFieldTopMargin = 18;
constexpr double kRowHeight = 40;
}  // namespace

FieldInputController::FieldInputController() = default;
FieldInputController::~FieldInputController() = default;

void FieldInputController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void FieldInputController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto container = TabrinScrollableContainer::create(contentView()->contentArea());
  contentView()->addSubview(container);

  field_ = TabrinTextField::create();
  container->addContentView(field_, kFieldTopMargin, kRowHeight);
  field_->setReturnKeyType(ui::ReturnKeyType::Done);
  field_->setKeyboardType(ui::KeyboardType::Default);
  // Placeholder, text and button title are copied here once, so their setters must be called
  // before the view loads; later calls change only the stored members.
  field_->setPlaceholder(placeholder_);
  field_->setText(fieldValue_);
  field_->setDelegate(std::static_pointer_cast<FieldInputController>(shared_from_this()));

  auto button = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(), commitButtonTitle_,
                                                         ControlAdditions::kBtnCyanBgImageName);
  ui::Layer& layer = button->layer();
  layer.setShadowColor(gfx::Color::black());
  layer.setShadowOpacity(0.8);
  layer.setShadowRadius(2);
  layer.setShadowOffset(gfx::Size(0, 2));
  // The screen owns the button and the button holds this handler. A strong capture would close
  // that ring and keep the screen alive, so the handler locks a weak pointer on each tap.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  button->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<FieldInputController>(weakSelf.lock())) self->actionFinishEditing();
  }, ui::kControlEventTouchUpInside);
  container->addSubView(button, gfx::EdgeInsets{10, 40, 0, 40}, kRowHeight);
  commitButton_ = button;

  field_->becomeFirstResponder();
}

bool FieldInputController::shouldChangeCharactersInRange(ui::TextField& field, base::Utf16Range range,
                                                         const std::string& replacement) {
  // A limit of 0, the default, means no limit.
  if (maxLength_ == 0) return true;
  // Counted in UTF-16 units; the range lies inside the text, so the sum cannot underflow.
  const std::size_t length = base::utf16Length(field.text());
  const std::size_t removed = range.length > length ? length : range.length;
  // With a limit of 10 and 9 units in the field, replacing 2 units by 4 gives 9 - 2 + 4 = 11, so
  // the change is refused; replacing 2 by 3 gives 10 and passes.
  const std::size_t n = length - removed + base::utf16Length(replacement);
  if (n > maxLength_) {
    ResourceHandler::showToast(base::format(kLimitToastFormat, static_cast<int>(maxLength_)), true);
    return false;
  }
  return true;
}

void FieldInputController::actionFinishEditing() {
  // Stored before the delegate is asked, because the delegate reads the text through fieldValue().
  // A refusal therefore still leaves the new text in fieldValue_.
  if (field_) fieldValue_ = field_->text();
  auto delegate = delegate_.lock();
  // With no live delegate the screen stays open, just as after a refusal.
  if (!delegate || !delegate->fieldInputShouldEndInputting(*this)) return;
  delegate->fieldInputDidEndInputting(*this);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
