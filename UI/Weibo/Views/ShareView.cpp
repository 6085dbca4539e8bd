/*
 * Builds the check box and the picture ground with its scrolling row, then fills that row with
 * buttons once picture names are loaded. A button is known by its tag, kButtonTag plus its index.
 * That index leads both into the loaded names, for the picture, and into kServices, for the share
 * type, so the two lists must keep the same order. Taps and changes of the box run through click
 * and SetAllShare to the weakly held delegate; a tap by itself changes no button picture.
 */
#include "UI/Weibo/Views/ShareView.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"

BASE_REGISTER_CLASS(ShareView, ui::View)

namespace {

constexpr double kShareViewCheckTop = 0;
constexpr double kShareViewCheckHeight = 18;
constexpr double kShareViewGroundGap = 9;
constexpr const char* kShareViewCheckText = "同步分享";

// The ground's caps; a picture narrower than its caps keeps what fits, so it still stretches
// from its middle.
std::shared_ptr<gfx::Image> shareViewGround() {
  auto image = gfx::Image::named("telecom_activity_search_zone_bg_image");
  if (!image) return nullptr;
  const gfx::Size size = image->size();
  // Caps on both sides must leave at least one point in the middle to stretch. A picture 101
  // points wide gets the full 50 on each side, one 61 wide gets 30, and one of a single point gets
  // 0.
  const double side = std::min(50.0, std::max(0.0, (size.width - 1) / 2));
  const double edge = std::min(5.0, std::max(0.0, (size.height - 1) / 2));
  return image->resizable(gfx::EdgeInsets(edge, side, edge, side), gfx::ImageResizingMode::Stretch);
}

}  // namespace

ShareView::ShareView() = default;
ShareView::ShareView(const gfx::Rect& frame) : ui::View(frame) {}
ShareView::~ShareView() = default;

std::shared_ptr<ShareView> ShareView::create(const gfx::Rect& frame, bool allCheck) {
  auto view = base::make<ShareView>(frame);
  view->setBackgroundColor(gfx::Color::clear());
  view->checkBox_ = CheckBox::create(gfx::Rect(20, kShareViewCheckTop, 120, kShareViewCheckHeight),
                                     gfx::Size(kShareViewCheckHeight, kShareViewCheckHeight),
                                     gfx::Image::named("login_register_check_focus_bg"),
                                     gfx::Image::named("login_register_check_bg"), kShareViewCheckText, allCheck);
  view->checkBox_->textLable()->setFont(gfx::Font::systemFont(14));
  view->checkBox_->setDelegate(std::static_pointer_cast<ShareView>(view->shared_from_this()));
  view->addSubview(view->checkBox_);

  // The ground starts at 0 + 18 + 9 = 27 points and takes what is left of the frame; a frame lower
  // than that gives it height 0 instead of a negative one.
  const double top = kShareViewCheckTop + kShareViewCheckHeight + kShareViewGroundGap;
  view->groundView_ = ui::ImageView::create(
      gfx::Rect(0, top, frame.width(), std::max(0.0, frame.height() - top)));
  view->groundView_->setImage(shareViewGround());
  view->groundView_->setUserInteractionEnabled(true);
  view->groundView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  view->addSubview(view->groundView_);

  view->scrollView_ = ui::ScrollView::create(view->groundView_->bounds());
  view->scrollView_->setBackgroundColor(gfx::Color::clear());
  view->scrollView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  view->groundView_->addSubview(view->scrollView_);
  return view;
}

void ShareView::loadData(const std::vector<std::string>& names) {
  dataArr_ = names;
  if (!scrollView_) return;
  // The view owns the scroll view and through it the buttons, so a strong reference in a button's
  // handler would keep the view alive in a cycle.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Buttons start at 5, 76 and 147 for the first three, which leaves 5 points between neighbours
    // of 66.
    auto button = ui::Button::create(ui::ButtonType::Custom,
                                     gfx::Rect(5 + kButtonPitch * i, 7, kButtonSize, kButtonSize));
    button->setBackgroundColor(gfx::Color::clear());
    button->setBackgroundImage(gfx::Image::named(names[i]), ui::kControlStateNormal);
    button->setTag(kButtonTag + static_cast<int>(i));
    button->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          if (auto self = std::static_pointer_cast<ShareView>(weakSelf.lock())) self->click(static_cast<ui::Button&>(control));
        },
        ui::kControlEventTouchUpInside);
    scrollView_->addSubview(button);
  }
  // Three names give a width of 213, just the right edge of the third button (147 + 66).
  scrollView_->setContentSize(gfx::Size(kButtonPitch * names.size(), kButtonSize));
}

ui::Button* ShareView::buttonForShareType(int shareType) const {
  if (!scrollView_) return nullptr;
  for (std::size_t i = 0; i < std::size(kServices); ++i) {
    // The position in kServices gives the tag: share type 2 stands at index 1 and so looks for
    // kButtonTag + 1. Before loadData has made that button the result is null.
    if (kServices[i].shareType != shareType) continue;
    return dynamic_cast<ui::Button*>(scrollView_->viewWithTag(kButtonTag + static_cast<int>(i)));
  }
  return nullptr;
}

void ShareView::changeViewiconSelected(bool selected, int shareType) {
  ui::Button* button = buttonForShareType(shareType);
  // Without a button the index becomes the largest size_t, and the next line returns before it is
  // used.
  const auto index = static_cast<std::size_t>(button ? button->tag() - kButtonTag : -1);
  if (!button || index >= dataArr_.size()) return;
  const std::string name = selected ? dataArr_[index] + "_selected" : dataArr_[index];
  button->setBackgroundImage(gfx::Image::named(name), ui::kControlStateNormal);
}

void ShareView::SetAllShare(bool all) {
  if (auto delegate = delegate_.lock()) delegate->setAllShare(all);
}

void ShareView::click(ui::Button& button) {
  // A tag below kButtonTag wraps to a huge index, so the one comparison below turns away tags on
  // both sides of the range.
  const auto index = static_cast<std::size_t>(button.tag() - kButtonTag);
  if (index >= std::size(kServices)) return;
  if (auto delegate = delegate_.lock()) delegate->selectForShareType(kServices[index].shareType, kServices[index].weiboType);
}

void ShareView::checBoxStatusChange(bool checked) { SetAllShare(checked); }
