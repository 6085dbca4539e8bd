/*
 * Lays out three buttons side by side, each with a count label on its right half, and keeps the
 * counts up to date. The labels' text is the only store for the counts: setters write numbers as
 * text and getters parse them back. The buttons and labels are made in didInit(), so the comment
 * and commendation setters and the boll switch need it to have run. The comment button can also
 * change its title and hide its count.
 */
#include "UI/DigPost/Views/SocialFunctionView.h"

#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(SocialFunctionView, ui::View)

namespace {

constexpr const char* kCommentTitle = "评论";
constexpr const char* kBollTitle = "抢绣球";

// A label that was not made counts as 0.
int labelNumber(const ui::Label* label) {
  return label ? base::Value(label->text()).intValue() : 0;
}

}  // namespace

SocialFunctionView::SocialFunctionView() = default;
SocialFunctionView::SocialFunctionView(const gfx::Rect& frame) : ui::View(frame) {}
SocialFunctionView::~SocialFunctionView() = default;

std::shared_ptr<SocialFunctionView> SocialFunctionView::create(const gfx::Rect& frame) {
  return base::make<SocialFunctionView>(frame);
}

// Adds the finished button to this view and passes its count label back through `count`, which
// must not be null.
std::shared_ptr<ui::Button> SocialFunctionView::makeButton(const gfx::Rect& frame,
                                                           const char* image,
                                                           const gfx::EdgeInsets& caps,
                                                           const char* title,
                                                           std::shared_ptr<ui::Label>* count) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  if (auto picture = gfx::Image::named(image))
    button->setBackgroundImage(picture->resizable(caps, gfx::ImageResizingMode::Stretch),
                               ui::kControlStateNormal);
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(kFontSize));
  // The right inset keeps the centred title clear of the number.
  button->setTitleEdgeInsets(gfx::EdgeInsets(0, 0, 0, kCountInset));
  button->setClipsToBounds(false);

  // The label covers the right half less a gap of 4: in a button 80 wide it starts at 44 and is 36
  // wide, ending at the button's edge.
  const double half = frame.size.width / 2;
  auto label = ui::Label::create();
  label->setFrame(gfx::Rect(half + 4, 0, half - 4, kButtonHeight));
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextColor(gfx::Color::white());
  label->setFont(gfx::Font::systemFont(kFontSize));
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setText("0");
  button->addSubview(label);
  *count = label;
  addSubview(button);
  return button;
}

void SocialFunctionView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  setClipsToBounds(false);
  // The width comes from the bounds at this moment, so the frame given at creation decides the
  // first layout.
  const double B = buttonWidthForWidth(bounds().size.width);
  const gfx::EdgeInsets cyanCaps(15, 15, 15, 15);
  loveBtn_ = makeButton(gfx::Rect(kMargin, kButtonTop, B, kButtonHeight),
                        "space_news_detail_info_function_btn", gfx::EdgeInsets(20, 30, 20, 30),
                        "喜欢", &commendationCountLabel_);
  // Each button is placed from the right edge of the one before, so they must be made from left to
  // right.
  commentBtn_ = makeButton(gfx::Rect(loveBtn_->frame().maxX() + kMargin, kButtonTop, B,
                                     kButtonHeight),
                           "common_btn_cyan", cyanCaps, kCommentTitle, &commentCountLabel_);
  shareBtn_ = makeButton(gfx::Rect(commentBtn_->frame().maxX() + kMargin, kButtonTop, B,
                                   kButtonHeight),
                         "common_btn_cyan", cyanCaps, "分享", &shareCountLabel_);
  // Set last, so that a count change can start a relayout only once all three buttons exist.
  layoutFlag_ = true;
}

// The count is hidden through its alpha, not removed, so its text survives. If setCommentCount(7)
// is called while `boll` is on, getCommentCount() returns 7 and the 7 appears when it is turned
// off. The title inset goes to zero with the count, centring the title over the full width, and
// comes back with it.
void SocialFunctionView::setViewForBoll(bool boll) {
  if (boll) {
    commentCountLabel_->setAlpha(0);
    commentBtn_->setTitleEdgeInsets(gfx::EdgeInsets(0, 0, 0, 0));
    commentBtn_->setTitle(kBollTitle, ui::kControlStateNormal);
  } else {
    commentBtn_->setTitle(kCommentTitle, ui::kControlStateNormal);
    commentCountLabel_->setAlpha(1);
    commentBtn_->setTitleEdgeInsets(gfx::EdgeInsets(0, 0, 0, kCountInset));
  }
}

void SocialFunctionView::countChanged() {
  if (layoutFlag_) relayout();
}

void SocialFunctionView::setcommendationCount(int count) {
  commendationCountLabel_->setText(std::to_string(count));
  countChanged();
}

void SocialFunctionView::setCommentCount(int count) {
  commentCountLabel_->setText(std::to_string(count));
  countChanged();
}

void SocialFunctionView::setShareCount(int count) {
  if (!shareCountLabel_) return;
  shareCountLabel_->setText(std::to_string(count));
  countChanged();
}

// Three ints in a row are easy to swap: setShareCount(1, 2, 3) means 1 share, 2 comments and 3
// commendations.
void SocialFunctionView::setShareCount(int share, int comment, int commendation) {
  if (shareCountLabel_) shareCountLabel_->setText(std::to_string(share));
  commentCountLabel_->setText(std::to_string(comment));
  commendationCountLabel_->setText(std::to_string(commendation));
}

int SocialFunctionView::getCommendationCount() const {
  return labelNumber(commendationCountLabel_.get());
}
int SocialFunctionView::getCommentCount() const { return labelNumber(commentCountLabel_.get()); }
int SocialFunctionView::getShareCount() const { return labelNumber(shareCountLabel_.get()); }
