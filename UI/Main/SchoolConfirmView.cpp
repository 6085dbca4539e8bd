/*
 * Builds the card's controls from the width it has at construction and turns taps into calls on
 * its owner. Construction lays out the views through setUp, and didInit then attaches the tap
 * handlers. The school label's text decides what a confirmation does: setSchoolInfo writes it, and
 * dismissSelf reads it to choose between telling the owner and showing a toast. The owner is held
 * weakly, so a call for an owner that is gone is dropped.
 */
#include "UI/Main/SchoolConfirmView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(SchoolConfirmView, ui::View)

namespace {
constexpr double kSchoolButtonWidth = 260;
constexpr double kSchoolButtonHeight = 35;
constexpr double kSchoolButtonTop = 160;
constexpr double kConfirmWidth = 240;
constexpr double kConfirmHeight = 35;
}  // namespace

SchoolConfirmView::SchoolConfirmView() { setUp(); }

SchoolConfirmView::SchoolConfirmView(const gfx::Rect& frame) : ui::View(frame) { setUp(); }

SchoolConfirmView::~SchoolConfirmView() = default;

void SchoolConfirmView::setUp() {
  const double width = bounds().width();
  layer().setCornerRadius(6);
  layer().setMasksToBounds(true);
  setBackgroundColor(gfx::Color::white());

  // The height keeps a proportion of 422 to 203: a card 280 wide gets a header about 134.7 high,
  // which ends above the school button's top at 160.
  headImage_ = ui::ImageView::create(gfx::Rect(0, 0, width, width * 203 / 422));
  headImage_->setImage(gfx::Image::named("SchoolConfirmHead.jpg"));
  headImage_->setBackgroundColor(gfx::Color::clear());
  headImage_->setUserInteractionEnabled(true);
  addSubview(headImage_);

  schoolButton_ = ui::Button::create(
      ui::ButtonType::RoundedRect,
      gfx::Rect((width - kSchoolButtonWidth) / 2, kSchoolButtonTop, kSchoolButtonWidth,
                kSchoolButtonHeight));
  schoolButton_->setBackgroundImage(gfx::Image::named("find_friend_textfieldBg"),
                                    ui::kControlStateNormal);
  schoolButton_->setBackgroundImage(gfx::Image::named("setting_cell_bg"),
                                    ui::kControlStateHighlighted);
  schoolButton_->setBackgroundColor(gfx::Color::clear());
  auto arrow = ui::ImageView::create(gfx::Rect(10, 7, 21, 21));
  arrow->setImage(gfx::Image::named("pm_strangeTitleRightArrow"));
  schoolButton_->addSubview(arrow);
  schoolLabel_ = ui::Label::create(gfx::Rect(40, 2, kSchoolButtonWidth - 50, 31));
  schoolLabel_->setTextColor(gfx::Color(118 / 255.0, 118 / 255.0, 118 / 255.0, 1));
  schoolLabel_->setFont(gfx::Font::systemFont(14));
  schoolLabel_->setBackgroundColor(gfx::Color::clear());
  schoolLabel_->setText(kPlaceholder);
  schoolButton_->addSubview(schoolLabel_);
  addSubview(schoolButton_);

  // Placed from the school button's frame, so that button must exist first: 160 + 35 + 20 puts the
  // top of this one at 215 and its bottom at 250.
  const gfx::Rect school = schoolButton_->frame();
  confirmButton_ = ControlAdditions::tabrinStdButtonWithFrame(
      gfx::Rect((width - kConfirmWidth) / 2, school.maxY() + 20, kConfirmWidth, kConfirmHeight),
      "确定", "common_btn_cyan");
  addSubview(confirmButton_);
}

void SchoolConfirmView::didInit() {
  ui::View::didInit();
  // The card owns the buttons, so handlers that held the card strongly would form a cycle. Each
  // one locks the weak pointer instead and does nothing once the card is gone.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  schoolButton_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<SchoolConfirmView>(weakSelf.lock())) self->clickSchool();
      },
      ui::kControlEventTouchUpInside);
  confirmButton_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<SchoolConfirmView>(weakSelf.lock())) self->dismissSelf();
      },
      ui::kControlEventTouchUpInside);
}

void SchoolConfirmView::setSchoolInfo(const std::string& school) { schoolLabel_->setText(school); }

void SchoolConfirmView::clickSchool() {
  if (auto delegate = m_delegate()) delegate->actionToSelectSchool();
}

void SchoolConfirmView::dismissSelf() {
  // Any non-empty text counts as a school. The controller writes an empty text when the profile
  // has none, and that leads to the toast.
  if (!schoolLabel_->text().empty()) {
    if (auto delegate = m_delegate()) delegate->disappearSchoolConfiremView();
    return;
  }
  TabrinToast::show(kChooseSchoolToast, true);
}
