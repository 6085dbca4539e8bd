/*
 * Builds the pieces of an activity form in code and turns their touches and finished edits into
 * delegate calls. For each piece, didInit makes the subviews and wires their events, and a
 * separate layout() then sets images and state, so layout() must come after didInit. The create
 * functions do not call layout(); the owner does. Delegates are held weakly, and a report made
 * when the delegate is gone is dropped. Text goes out when editing ends rather than at each
 * keystroke, while a toggling button changes its own state first and reports afterwards.
 */
#include "UI/Activity/Views/CreateActivityFormViews.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"

BASE_REGISTER_CLASS(ActivityFormField, ui::View)
BASE_REGISTER_CLASS(CreateActivityView, ui::View)
BASE_REGISTER_CLASS(ActivityLocationView, ActivityFormField)
BASE_REGISTER_CLASS(VoteCountView, ActivityFormField)
BASE_REGISTER_CLASS(ImageContentView, ui::View)
BASE_REGISTER_CLASS(ActivityBottomView, ui::View)

namespace {

// Gives null when the picture is missing. The caps of 15 keep the corners unstretched, so one
// picture serves the 36-pt fields, the 90-pt description and the 97-pt theme picture.
gfx::ImagePtr activityFormBackground() {
  auto image = gfx::Image::named("activity_backImage");
  return image ? image->stretchable(15, 15) : nullptr;
}

// Sets both states up front, so a later setSelected() is enough to swap the tick and no action has
// to touch images.
void activityFormOptionImages(ui::Button& button, const char* normal, const char* selected) {
  button.setImage(gfx::Image::named(normal), ui::kControlStateNormal);
  button.setImage(gfx::Image::named(selected), ui::kControlStateSelected);
}

// A button whose touch-up calls `action` on the view that owns it.
template <typename V>
void activityFormTarget(ui::Button& button, const std::shared_ptr<V>& owner, void (V::*action)(ui::Button&)) {
  // The view owns the button and the button keeps this closure. A shared pointer captured here
  // would close that ring and the view would never be freed.
  std::weak_ptr<V> weak = owner;
  button.addTarget(
      weak,
      [weak, action](ui::Control& control) {
        auto self = weak.lock();
        // The handler receives a plain Control, so the cast recovers the button. If the owner is
        // gone or the sender is not a button, the tap is ignored.
        if (auto* b = dynamic_cast<ui::Button*>(&control); self && b) ((*self).*action)(*b);
      },
      ui::kControlEventTouchUpInside);
}

// True for a break anywhere in the text, so it catches a pasted "a\nb" as well as the return key's
// lone "\n".
bool activityFormIsLineBreak(const std::string& text) { return text.find('\n') != std::string::npos; }

}  // namespace

// ---- one-line fields -------------------------------------------------------------------------

ActivityFormField::~ActivityFormField() = default;

// Builds what the one-line fields share, sized from the bounds at this moment. At 290 × 46 the
// background is 270 × 36 at x 10 and the field 254 × 36 at x 18, which leaves 8 pt of background
// on either side of the text. Nothing here recomputes these frames, so the view needs its final
// size when it is made.
void ActivityFormField::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  textFiedlBackImageView_ = ui::ImageView::create(gfx::Rect(10, 5, bounds().width() - 20, bounds().height() - 10));
  addSubview(textFiedlBackImageView_);
  field_ = ui::TextField::create(gfx::Rect(18, 5, bounds().width() - 36, bounds().height() - 10));
  field_->setFont(gfx::Font::systemFont(15));
  field_->setTextColor(gfx::Color::black());
  field_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  // shared_from_this() works only once a shared pointer owns the view, which is why this wiring is
  // here and not in a constructor. The weak pointer keeps the field from holding its own parent
  // alive.
  field_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(std::static_pointer_cast<ActivityFormField>(shared_from_this())));
  addSubview(field_);
}

// Return closes the keyboard, and false declines the field's own handling of the key. The text is
// not reported here but in textFieldDidEndEditing, so leaving the field by another way reports it
// too.
bool ActivityFormField::textFieldShouldReturn(ui::TextField& field) {
  field.resignFirstResponder();
  return false;
}

// Passes the final text to the virtual hook, so a subclass picks its delegate without repeating
// the text field plumbing.
void ActivityFormField::textFieldDidEndEditing(ui::TextField& field) { fieldDidEndEditing(field.text()); }

ActivityLocationView::~ActivityLocationView() = default;

std::shared_ptr<ActivityLocationView> ActivityLocationView::create() {
  return base::make<ActivityLocationView>(gfx::Rect(0, 0, 290, 46));
}

// Needs the image view and field that ActivityFormField::didInit makes.
void ActivityLocationView::layout() {
  textFiedlBackImageView_->setImage(activityFormBackground());
  field_->setPlaceholder("活动地点");
}

void ActivityLocationView::fieldDidEndEditing(const std::string& text) {
  if (auto d = delegate_.lock()) d->locationTextFieldDidEndEditing(text);
}

VoteCountView::~VoteCountView() = default;

std::shared_ptr<VoteCountView> VoteCountView::create() { return base::make<VoteCountView>(gfx::Rect(0, 0, 290, 46)); }

// Also resets the text to kInitialText, so a second call would overwrite a number the user has
// typed.
void VoteCountView::layout() {
  textFiedlBackImageView_->setImage(activityFormBackground());
  field_->setPlaceholder("每人最多投票数");
  field_->setKeyboardType(ui::KeyboardType::NumberPad);
  field_->setText(kInitialText);
}

// Never holds the user in the field: whatever the text is, it is logged and editing may end.
bool VoteCountView::textFieldShouldEndEditing(ui::TextField& field) {
  TLOG_TRACE("<TRACE>(%d): textField text : %@", __LINE__, field.text());
  return true;
}

// The text goes on as typed, with no parsing or range check, and may be empty. The number pad
// limits the keys offered and is not a check of the value.
void VoteCountView::fieldDidEndEditing(const std::string& text) {
  if (auto d = delegate_.lock()) d->voteCountDidEndEditing(text);
}

// ---- the main form ---------------------------------------------------------------------------

CreateActivityView::~CreateActivityView() = default;

std::shared_ptr<CreateActivityView> CreateActivityView::create() {
  return base::make<CreateActivityView>(gfx::Rect(0, 0, kWidth, kHeight));
}

// Adds the button both to the view and to buttons_. The second matters because buttonWithTag
// searches that list, so a button made another way would not be found by layout() or
// infoSelectAction.
std::shared_ptr<ui::Button> CreateActivityView::makeButton(int tag, const gfx::Rect& frame, const std::string& title) {
  auto button = ui::Button::create(ui::ButtonType::Custom);
  button->setFrame(frame);
  button->setTag(tag);
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::darkGray(), ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(14));
  addSubview(button);
  buttons_.push_back(button);
  return button;
}

void CreateActivityView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  // One shared pointer to this view serves both text delegates and all the button targets; each of
  // them keeps it weakly, so it is released when didInit returns.
  auto me = std::static_pointer_cast<CreateActivityView>(shared_from_this());
  // Each background goes in before the text view over it, since later subviews are drawn on top.
  textFieldBackImage_ = ui::ImageView::create(gfx::Rect(5, 10, 280, 36));
  addSubview(textFieldBackImage_);
  themeTextFiled_ = ui::TextField::create(gfx::Rect(13, 10, 264, 36));
  themeTextFiled_->setPlaceholder("活动名称");
  themeTextFiled_->setFont(gfx::Font::systemFont(15));
  themeTextFiled_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(me));
  addSubview(themeTextFiled_);
  textViewBackImageView_ = ui::ImageView::create(gfx::Rect(5, 54, 280, 90));
  addSubview(textViewBackImageView_);
  contentTextView_ = ui::TextView::create(gfx::Rect(9, 56, 272, 86));
  contentTextView_->setBackgroundColor(gfx::Color::clear());
  contentTextView_->setFont(gfx::Font::systemFont(14));
  // The prompt is real text in the view, not a placeholder. Until the first edit,
  // contentTextView().text() therefore returns kDescPrompt, and a reader must tell it from a
  // description.
  contentTextView_->setText(kDescPrompt);
  contentTextView_->setTextColor(gfx::Color::fromRGB255(111, 111, 111));  // 4.5:1 on the form's grey
  contentTextView_->setDelegate(std::weak_ptr<ui::TextViewDelegate>(me));
  addSubview(contentTextView_);

  activityFormTarget(*makeButton(kBeginTime, gfx::Rect(5, 152, 135, 36), "开始日期"), me,
                     &CreateActivityView::timeSelectAction);
  activityFormTarget(*makeButton(kEndTime, gfx::Rect(150, 152, 135, 36), "结束日期"), me,
                     &CreateActivityView::endTimeAction);
  const char* areas[] = {"本校", "同城", "同省"};
  // The tag is kSchool + i, so the titles must stay in the order of the enum. The third, i = 2,
  // gets tag 22 (kProvince) and x = 195.
  for (int i = 0; i < 3; ++i)
    activityFormTarget(*makeButton(kSchool + i, gfx::Rect(5 + i * 95, 198, 85, 28), areas[i]), me,
                       &CreateActivityView::areaSelectAction);
  const char* options[] = {"主题图片", "活动地点", "报名", "结果", "选手", "投票", "主办方"};
  // Fills two columns row by row, with tags running on from kImage. For i = 3 the tag is 33
  // (kResult), at column 1 and row 1: x = 145, y = 264. The seventh, i = 6, stands alone at x = 5,
  // y = 320 and ends at 346, inside kHeight.
  for (int i = 0; i < 7; ++i) {
    auto button = makeButton(kImage + i, gfx::Rect(5 + (i % 2) * 140, 236 + (i / 2) * 28, 135, 26), options[i]);
    button->setTitleEdgeInsets(gfx::EdgeInsets(0, 6, 0, 0));
    activityFormTarget(*button, me, &CreateActivityView::infoSelectAction);
  }
}

// Looks the buttons up by tag and uses the results unchecked, so didInit must already have made
// every tag named here.
void CreateActivityView::layout() {
  for (auto* view : {textViewBackImageView_.get(), textFieldBackImage_.get()}) view->setImage(activityFormBackground());
  for (int tag : {kBeginTime, kEndTime}) buttonWithTag(tag)->setBackgroundImage(activityFormBackground(), ui::kControlStateNormal);
  themeTextFiled_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  for (int tag = kSchool; tag <= kProvince; ++tag) {
    auto* button = buttonWithTag(tag);
    button->setBackgroundImage(gfx::Image::named("activity_area_nuselect"), ui::kControlStateNormal);
    button->setBackgroundImage(gfx::Image::named("activity_area_selected"), ui::kControlStateSelected);
    button->setTitleColor(gfx::Color::white(), ui::kControlStateSelected);
  }
  for (int tag = kImage; tag <= kSponsor; ++tag)
    activityFormOptionImages(*buttonWithTag(tag), "activity_info_unselect", "activity_info_select");
  // Voting needs entrants, so this option stays disabled until kMember is switched on;
  // infoSelectAction does that.
  buttonWithTag(kVote)->setEnabled(false);
}

ui::Button* CreateActivityView::buttonWithTag(int tag) const {
  for (const auto& b : buttons_)
    if (b->tag() == tag) return b.get();
  return nullptr;
}

// Resigning ends the edit, which is what hands the typed text to the delegate. The actions below
// call this before their own report, so the form has the current name and description when it
// hears of the tap.
void CreateActivityView::hideKeyBoard() {
  if (themeTextFiled_->isFirstResponder()) themeTextFiled_->resignFirstResponder();
  if (contentTextView_->isFirstResponder()) contentTextView_->resignFirstResponder();
}

// Serves both days: endTimeAction comes here too, and the delegate tells them apart by the tag,
// kBeginTime or kEndTime. The button's title is left to the delegate.
void CreateActivityView::timeSelectAction(ui::Button& button) {
  hideKeyBoard();
  if (auto d = delegate_.lock()) d->timeButton(button);
}

void CreateActivityView::endTimeAction(ui::Button& button) { timeSelectAction(button); }

// Works as a radio group. With kSchool selected, a tap on kCity clears kSchool, selects kCity and
// reports kCity. A second tap on kCity closes the keyboard but changes and reports nothing, so a
// chosen area can be replaced but not cleared.
void CreateActivityView::areaSelectAction(ui::Button& button) {
  hideKeyBoard();
  if (&button == areaSelectedButton_) return;
  if (areaSelectedButton_) areaSelectedButton_->setSelected(false);
  areaSelectedButton_ = &button;
  button.setSelected(true);
  if (auto d = delegate_.lock()) d->areaButton(button);
}

void CreateActivityView::infoSelectAction(ui::Button& button) {
  // Flipped before the report, so the delegate reads the new state from isSelected().
  button.setSelected(!button.isSelected());
  // Keeps the rule that kVote is never selected while kMember is off. Switching kMember on only
  // enables kVote; switching it off disables kVote and clears its selection, since a disabled
  // button could no longer be tapped to clear it.
  if (button.tag() == kMember) {
    auto* vote = buttonWithTag(kVote);
    vote->setEnabled(button.isSelected());
    if (!button.isSelected()) vote->setSelected(false);
  }
  hideKeyBoard();
  if (auto d = delegate_.lock()) d->infoButton(button);
}

bool CreateActivityView::textFieldShouldReturn(ui::TextField& field) {
  field.resignFirstResponder();
  return false;
}

void CreateActivityView::textFieldDidEndEditing(ui::TextField& field) {
  if (auto d = delegate_.lock()) d->textFiledDidEndEditing(field.text());
}

// Clears the prompt at the first edit and turns the text black. Later edits find other text and
// leave it alone, so a description already begun survives a return to the box.
void CreateActivityView::textViewDidBeginEditing(ui::TextView& view) {
  if (view.text() != kDescPrompt) return;
  view.setText("");
  view.setTextColor(gfx::Color::black());
}

void CreateActivityView::textViewDidEndEditing(ui::TextView& view) {
  if (auto d = delegate_.lock()) d->textViewDidEndEditing(view.text());
}

// Return acts as "done" here, so the description stays one paragraph. The replacement is refused
// whole: pasting "a\nb" inserts neither letter and ends the edit.
bool CreateActivityView::shouldChangeTextInRange(ui::TextView& view, base::Utf16Range, const std::string& replacement) {
  if (!activityFormIsLineBreak(replacement)) return true;
  view.resignFirstResponder();
  return false;
}

// ---- the theme picture -----------------------------------------------------------------------

ImageContentView::~ImageContentView() = default;

std::shared_ptr<ImageContentView> ImageContentView::create() {
  // The picture's own proportions (2.885 : 1) across the form.
  return base::make<ImageContentView>(gfx::Rect(0, 0, 290, 107));
}

// The picture goes in first, so the add icon and both captions lie on top of it until setBackImage
// takes them away. The 5-pt margin leaves 280 × 97, close to the proportions of the advised 640 ×
// 222.
void ImageContentView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  backImageView_ = ui::ImageView::create(gfx::Rect(5, 5, 280, 97));
  backImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  addSubview(backImageView_);
  imageView_ = ui::ImageView::create(gfx::Rect(130, 20, 30, 30));
  imageView_->setImage(gfx::Image::named("space_add_pic"));
  addSubview(imageView_);
  titleLabel_ = ui::Label::create(gfx::Rect(5, 54, 280, 20));
  titleLabel_->setText("点击添加活动主题图片");
  titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  titleLabel_->setFont(gfx::Font::systemFont(14));
  titleLabel_->setTextColor(gfx::Color::darkGray());
  addSubview(titleLabel_);
  sizeLabel_ = ui::Label::create(gfx::Rect(5, 74, 280, 18));
  sizeLabel_->setText("建议尺寸 640×222");
  sizeLabel_->setTextAlignment(gfx::TextAlignment::Center);
  sizeLabel_->setFont(gfx::Font::systemFont(12));
  sizeLabel_->setTextColor(gfx::Color::gray());
  addSubview(sizeLabel_);
  // The view holds the recognizer, so its closure takes a weak pointer for the same reason as the
  // button targets.
  std::weak_ptr<ImageContentView> weak = std::static_pointer_cast<ImageContentView>(shared_from_this());
  addGestureRecognizer(base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) me->tapGestureAcion();
      },
      std::weak_ptr<base::Object>(weak)));
}

// Puts the form background into the same image view that later shows the chosen picture, so
// calling this after setBackImage would replace that picture.
void ImageContentView::layout() {
  // Aspect fill lets a picture of other proportions run past the frame. Clipping cuts the overflow
  // and lets the rounded corners apply to the picture.
  backImageView_->setClipsToBounds(true);
  backImageView_->setImage(activityFormBackground());
  backImageView_->layer().setCornerRadius(8);
}

// Only asks. Choosing a picture is the delegate's work, and the result comes back through
// setBackImage.
void ImageContentView::tapGestureAcion() {
  if (auto d = delegate_.lock()) d->showImageContentView();
}

// Taking the prompt off the screen does not free it: the members still hold the three views, so
// titleLabel() stays valid and a second picture can be set. Nothing here puts the prompt back.
void ImageContentView::setBackImage(const std::string& path) {
  for (auto* view : {static_cast<ui::View*>(imageView_.get()), static_cast<ui::View*>(titleLabel_.get()),
                     static_cast<ui::View*>(sizeLabel_.get())})
    view->removeFromSuperview();
  backImageView_->setImage(gfx::Image::fromFile(path));
}

// ---- the bottom ------------------------------------------------------------------------------

ActivityBottomView::~ActivityBottomView() = default;

std::shared_ptr<ActivityBottomView> ActivityBottomView::create() {
  return base::make<ActivityBottomView>(gfx::Rect(0, 0, 290, 110));
}

// Leaves showImageButton_ without title or tick; layout() supplies both.
void ActivityBottomView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  std::weak_ptr<ActivityBottomView> weak = std::static_pointer_cast<ActivityBottomView>(shared_from_this());
  showImageButton_ = ui::Button::create(ui::ButtonType::Custom);
  showImageButton_->setFrame(gfx::Rect(5, 10, 280, 30));
  showImageButton_->setTitleColor(gfx::Color::darkGray(), ui::kControlStateNormal);
  showImageButton_->titleLabel()->setFont(gfx::Font::systemFont(14));
  showImageButton_->setTitleEdgeInsets(gfx::EdgeInsets(0, 6, 0, 0));
  showImageButton_->addTarget(
      weak, [weak](ui::Control&) { if (auto me = weak.lock()) me->isShowImageOnFirstPage(); },
      ui::kControlEventTouchUpInside);
  addSubview(showImageButton_);
  createButton_ = ui::Button::create(ui::ButtonType::Custom);
  createButton_->setFrame(gfx::Rect(5, 52, 280, 40));
  createButton_->setTitle(kCreateTitle, ui::kControlStateNormal);
  createButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  // Shows when the button is disabled from outside through createButton(); this view does not
  // disable it itself.
  createButton_->setTitleColor(gfx::Color::lightGray(), ui::kControlStateDisabled);
  if (auto cyan = gfx::Image::named("common_btn_cyan"))
    createButton_->setBackgroundImage(cyan->stretchable(10, 10), ui::kControlStateNormal);
  createButton_->addTarget(
      weak, [weak](ui::Control&) { if (auto me = weak.lock()) me->createActivity(); },
      ui::kControlEventTouchUpInside);
  addSubview(createButton_);
}

void ActivityBottomView::layout() {
  showImageButton_->setTitle(kShowImageTitle, ui::kControlStateNormal);
  activityFormOptionImages(*showImageButton_, "activity_info_unselect", "activity_info_select");
}

// The first tap selects the option and reports true, the next reports false. The state lives in
// the button alone, so selecting it from code does not reach the delegate.
void ActivityBottomView::isShowImageOnFirstPage() {
  showImageButton_->setSelected(!showImageButton_->isSelected());
  if (auto d = delegate_.lock()) d->isShowToBlackBoard(showImageButton_->isSelected());
}

// Carries no data and leaves the button enabled, so each tap calls done() again; checking the
// record and guarding against repeats fall to the delegate.
void ActivityBottomView::createActivity() {
  if (auto d = delegate_.lock()) d->done();
}
