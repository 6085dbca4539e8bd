/*
 * Builds a single-view activity form: today's date, a type button, name, description, address,
 * time and a create button. Construction has two stages: didInit makes and wires the subviews,
 * then awakeFromNib, called by create(), fills in the texts that depend on them or on the clock.
 * layoutSubviews later fits the rows to the real width. Taps go to a weakly held delegate as
 * requests, and the chosen type or time is not stored here. The view is also the delegate of its
 * own text inputs and closes the keyboard for them.
 */
#include "UI/Activity/Views/CreateActivityView1.h"

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Toolkit/UIPlaceHolderTextView.h"
#include "UI/Common/Views/TabrinTextField.h"

namespace {

// The address field keeps room at its left for its caption.
class CreateActivity1AddressField : public TabrinTextField {
  BASE_DECLARE_CLASS(CreateActivity1AddressField)

 public:
  using TabrinTextField::TabrinTextField;
  // Must match the width of the caption label that awakeFromNib puts into the field, or the typed
  // text would run under it.
  static constexpr double kCaptionWidth = 40;
  gfx::Rect textRectForBounds(const gfx::Rect& bounds) const override {
    gfx::Rect rect = TabrinTextField::textRectForBounds(bounds);
    // The part of the caption's width that the base class's own margin does not already cover.
    // With a base margin of 8, inset is 32: the text starts at 40 and its width shrinks by 32, so
    // the right edge stays put. With a margin of 40 or more the rectangle is left as it is.
    const double inset = kCaptionWidth - (rect.x() - bounds.x());
    if (inset > 0) rect = gfx::Rect(rect.x() + inset, rect.y(), rect.width() - inset, rect.height());
    return rect;
  }
  // Shares the text's rectangle, so a placeholder would start where the typing does.
  gfx::Rect placeholderRectForBounds(const gfx::Rect& bounds) const override { return textRectForBounds(bounds); }
};

// Holds the owner weakly in both the target and the closure, since the owner keeps the button and
// a strong capture would make a cycle.
template <typename V>
void createActivity1Target(ui::Button& button, const std::shared_ptr<V>& owner, void (V::*action)(ui::Button&)) {
  std::weak_ptr<V> weak = owner;
  button.addTarget(
      weak,
      [weak, action](ui::Control& control) {
        auto self = weak.lock();
        if (auto* b = dynamic_cast<ui::Button*>(&control); self && b) ((*self).*action)(*b);
      },
      ui::kControlEventTouchUpInside);
}

const gfx::Color& createActivity1Cyan() {
  // Deep enough to read at 4.5:1 on the form's pale ground.
  static const gfx::Color cyan = gfx::Color::fromRGBA(26 / 255.0, 120 / 255.0, 145 / 255.0, 1);
  return cyan;
}

}  // namespace

BASE_REGISTER_CLASS(CreateActivity1AddressField, TabrinTextField)
BASE_REGISTER_CLASS(CreateActivityView1, ui::View)

CreateActivityView1::~CreateActivityView1() = default;

// The second stage is called by hand because the view is built in code. A view made with
// base::make alone would lack the address caption, the date tile and the time title.
std::shared_ptr<CreateActivityView1> CreateActivityView1::create(const gfx::Rect& frame) {
  auto view = base::make<CreateActivityView1>(frame);
  view->awakeFromNib();
  return view;
}

// Any time shown on dateBtn_ should go through here, so that it keeps the pattern of the first
// title.
std::string CreateActivityView1::dateTitle(double seconds) {
  return base::DateFormatter::cached(kDateTitlePattern)->stringFromDate(seconds);
}

// The layout the form's views have always had: the day tile and the type at the top, then the
// name, the description, the address, the time and the create button.
void CreateActivityView1::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  auto me = std::static_pointer_cast<CreateActivityView1>(shared_from_this());
  // Adds the label to the view as well as returning it, so a caller only has to keep the pointer.
  auto label = [this](const gfx::Rect& frame, double size) {
    auto l = ui::Label::create(frame);
    l->setFont(gfx::Font::boldSystemFont(size));
    l->setBackgroundColor(gfx::Color::clear());
    l->setTextAlignment(gfx::TextAlignment::Center);
    addSubview(l);
    return l;
  };
  monthLable_ = label(gfx::Rect(10, 10, 70, 22), 15);
  dayLable_ = label(gfx::Rect(10, 32, 70, 40), 32);

  selectTypeBtn_ = ui::Button::create(ui::ButtonType::Custom);
  selectTypeBtn_->setFrame(gfx::Rect(230, 10, 80, 62));
  selectTypeBtn_->setTitle("选择类型", ui::kControlStateNormal);
  selectTypeBtn_->setTitleColor(gfx::Color::darkGray(), ui::kControlStateNormal);
  selectTypeBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  selectTypeBtn_->setBackgroundColor(gfx::Color::white());
  createActivity1Target(*selectTypeBtn_, me, &CreateActivityView1::selectType);
  addSubview(selectTypeBtn_);

  // Makes this view the field's delegate, so return closes the keyboard in all three fields. A
  // null placeholder leaves the field without one: the address has a caption instead, and the
  // start time is covered by its button.
  auto field = [this, &me](std::shared_ptr<TabrinTextField> f, const char* placeholder) {
    if (placeholder) f->setPlaceholder(placeholder);
    f->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(me));
    addSubview(f);
    return f;
  };
  activityTitle_ = field(TabrinTextField::create(gfx::Rect(10, 82, 300, 36)), "活动名称");
  content_ = UIPlaceHolderTextView::create(gfx::Rect(10, 126, 300, 90));
  content_->setFont(gfx::Font::systemFont(14));
  content_->setDelegate(std::weak_ptr<ui::TextViewDelegate>(me));
  addSubview(content_);
  address_ = field(base::make<CreateActivity1AddressField>(gfx::Rect(10, 224, 300, 36)), nullptr);

  // The start's field sits under its button; only its keyboard is ever dismissed.
  startTime_ = field(TabrinTextField::create(gfx::Rect(10, 268, 300, 36)), nullptr);
  // Keeps the field from being tapped into editing; the time is chosen through dateBtn_, which has
  // the same frame and is added later, so it lies on top.
  startTime_->setUserInteractionEnabled(false);
  dateBtn_ = ui::Button::create(ui::ButtonType::Custom);
  dateBtn_->setFrame(gfx::Rect(10, 268, 300, 36));
  dateBtn_->setTitleColor(gfx::Color::darkGray(), ui::kControlStateNormal);
  // The title's fixed blanks make it long: it shrinks to the button rather than being cut.
  dateBtn_->titleLabel()->setFont(gfx::Font::systemFont(13));
  dateBtn_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
  dateBtn_->titleLabel()->setMinimumFontSize(9);
  // The 6-pt margin narrows the title's room, so the shrunk title stays inside the button.
  dateBtn_->setContentEdgeInsets(gfx::EdgeInsets(0, 6, 0, 0));
  createActivity1Target(*dateBtn_, me, &CreateActivityView1::selectTime);
  addSubview(dateBtn_);

  createBtn_ = ui::Button::create(ui::ButtonType::Custom);
  createBtn_->setFrame(gfx::Rect(10, 322, 300, 40));
  createBtn_->setTitle(kCreateTitle, ui::kControlStateNormal);
  createBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  createBtn_->titleLabel()->setFont(gfx::Font::boldSystemFont(16));
  if (auto cyan = gfx::Image::named("common_btn_cyan"))
    createBtn_->setBackgroundImage(cyan->stretchable(10, 10), ui::kControlStateNormal);
  createActivity1Target(*createBtn_, me, &CreateActivityView1::creatActivity);
  addSubview(createBtn_);
}

// The rows take the width the form is given, less a margin of 10 on each side.
void CreateActivityView1::layoutSubviews() {
  // The subviews used below exist only after didInit, so a layout pass must not come before it.
  ui::View::layoutSubviews();
  const double width = bounds().width() - 20;
  // Keeps the type button at the right margin. At a form width of 320, width is 300 and x is 230,
  // the place didInit gave it; at 375 it moves to 285.
  selectTypeBtn_->setFrame(gfx::Rect(10 + width - 80, 10, 80, 62));
  // startTime_ and dateBtn_ must both be in this list, or the button would no longer cover its
  // field. Rows change only in x and width; their heights and vertical places stay as didInit set
  // them, whatever the form's height.
  for (ui::View* row : std::initializer_list<ui::View*>{activityTitle_.get(), content_.get(), address_.get(),
                                                        startTime_.get(), dateBtn_.get(), createBtn_.get()}) {
    const gfx::Rect f = row->frame();
    row->setFrame(gfx::Rect(10, f.y(), width, f.height()));
  }
}

void CreateActivityView1::awakeFromNib() {
  // Centred on the field's height: 36 gives y = 8. The caption is a subview of the field, so it
  // moves with it when layoutSubviews runs.
  auto caption = ui::Label::create(gfx::Rect(0, (address_->bounds().height() - 20) / 2, 40, 20));
  caption->setBackgroundColor(gfx::Color::clear());
  caption->setFont(gfx::Font::systemFont(14));
  caption->setText(" 地址");
  address_->addSubview(caption);

  // Read once, at creation. The tile does not follow the clock past midnight, nor does it change
  // when another time is picked.
  const base::DateComponents today = base::Calendar().components(base::Clock::now());
  monthLable_->setText(base::format("%d月", today.month));
  dayLable_->setText(base::format("%d", today.day));
  for (auto* l : {monthLable_.get(), dayLable_.get()}) l->setTextColor(createActivity1Cyan());

  content_->setPlaceholder("描述一下活动内容吧...");
  // Starts at the present moment; a new title after a choice has to be set from outside this code.
  dateBtn_->setTitle(dateTitle(base::Clock::now()), ui::kControlStateNormal);
  dateBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
}

// Closes the keyboard before the delegate shows the types, so it does not cover them. The button
// is passed along so the delegate can work with it directly.
void CreateActivityView1::selectType(ui::Button& sender) {
  removeKeyboard();
  if (auto d = delegate_.lock()) d->showType(sender);
}

void CreateActivityView1::selectTime(ui::Button& sender) {
  if (auto d = delegate_.lock()) d->selectTime(sender);
}

// Hands over no values and does not check the fields; both are up to the delegate.
void CreateActivityView1::creatActivity(ui::Button&) {
  if (auto d = delegate_.lock()) d->creatActivity();
}

// Asks each input first, so only the one being edited is told to resign. A new text input must be
// added to this list, or its keyboard would stay open when a type is chosen or the form's ground
// is touched.
void CreateActivityView1::removeKeyboard() {
  for (ui::Responder* r : std::initializer_list<ui::Responder*>{activityTitle_.get(), address_.get(), startTime_.get(),
                                                                content_.get()})
    if (r->isFirstResponder()) r->resignFirstResponder();
}

// Closes the keyboard itself, and true lets the field go on with its own handling of return as
// well.
bool CreateActivityView1::textFieldShouldReturn(ui::TextField& field) {
  field.resignFirstResponder();
  return true;
}

// A touch that reaches the form itself, outside its controls, ends the editing.
void CreateActivityView1::touchesBegan(const ui::TouchSet&) { removeKeyboard(); }
