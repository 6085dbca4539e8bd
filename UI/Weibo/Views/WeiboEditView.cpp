/*
 * Lays out the whole card once in didInit from fixed constants and afterwards changes only
 * pictures, enabled states and the lower part's position. The target buttons are not kept in
 * members: each is found again in groupView_ by kTargetTagBase plus its share type, which is also
 * its index in the picture names. Hiding the WeChat area shifts the strip by a relative amount and
 * then derives the cancel and send position from the strip, so the two always move together.
 */
#include "UI/Weibo/Views/WeiboEditView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ScrollView.h"
#include "Toolkit/UIPlaceHolderTextView.h"

BASE_REGISTER_CLASS(WeiboEditView, ui::View)

namespace {

constexpr double kEditTargetSize = 40;
constexpr int kEditTargetCount = 6;
constexpr double kEditStripTop = 330;
// Works out to 330 + 50 + 14 = 394; the 36 point buttons then end at 430, inside the card's height
// of 450.
constexpr double kEditButtonsTop = kEditStripTop + WeiboEditView::kStripHeight + WeiboEditView::kButtonsGap;

gfx::Color editBorderGrey() { return gfx::Color::fromRGB255(222, 222, 222); }

std::shared_ptr<ui::Button> editTextButton(const gfx::Rect& frame, const std::string& title, const gfx::Color& ground,
                                           const gfx::Color& ink) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(ink, ui::kControlStateNormal);
  button->setBackgroundColor(ground);
  button->layer().setCornerRadius(4);
  return button;
}

}  // namespace

WeiboEditView::WeiboEditView() = default;

WeiboEditView::~WeiboEditView() = default;

std::shared_ptr<WeiboEditView> WeiboEditView::create() {
  auto view = base::make<WeiboEditView>();
  // didInit measures from kWidth and the other constants, not from the card's bounds, so it does
  // not depend on this frame.
  view->setFrame(gfx::Rect(0, 0, kWidth, kHeight));
  return view;
}

void WeiboEditView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  avatarImageView_ = ui::ImageView::create(gfx::Rect(10, 10, 50, 50));
  addSubview(avatarImageView_);
  nameLabel_ = ui::Label::create(gfx::Rect(70, 20, 130, 30));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  addSubview(nameLabel_);
  sexImageView_ = ui::ImageView::create(gfx::Rect(0, 29, 12, 12));
  addSubview(sexImageView_);

  textView_ = UIPlaceHolderTextView::create(gfx::Rect(10, 70, kWidth - 20, 110));
  textView_->setFont(gfx::Font::systemFont(15));
  addSubview(textView_);
  atBtn_ = editTextButton(gfx::Rect(10, 186, 44, 26), "@", editBorderGrey(), gfx::Color::fromRGB255(80, 80, 80));
  addSubview(atBtn_);

  groupView_ = ui::View::create(gfx::Rect(10, 220, kWidth - 20, 64));
  groupView_->setBackgroundColor(gfx::Color::white());
  // Six buttons of 40 in a box of 280 leave 40 points for seven gaps, about 5.7 each. The buttons
  // therefore start about every 45.7 points, and the last one ends one gap before the box's right
  // edge.
  const double gap = (groupView_->bounds().width() - kEditTargetCount * kEditTargetSize) / (kEditTargetCount + 1);
  for (int type = 0; type < kEditTargetCount; ++type) {
    auto button = ui::Button::create(ui::ButtonType::Custom,
                                     gfx::Rect(gap + type * (kEditTargetSize + gap), 12, kEditTargetSize, kEditTargetSize));
    button->setTag(kTargetTagBase + type);
    groupView_->addSubview(button);
  }
  addSubview(groupView_);
  // Gives each button its unselected picture. This has to follow the loop above, because
  // setSelected finds a button by its tag inside groupView_ and does nothing when there is none.
  for (int type = 0; type < kEditTargetCount; ++type) setSelected(false, type);

  weichatBtn_ = editTextButton(gfx::Rect(10, 290, kWidth - 20, 34), "分享到微信朋友圈", gfx::Color::white(),
                               gfx::Color::fromRGB255(60, 150, 60));
  weichatBtn_->setImage(gfx::Image::named("Icon"), ui::kControlStateNormal);
  addSubview(weichatBtn_);

  friendScrollView_ = ui::ScrollView::create(gfx::Rect(10, kEditStripTop, kWidth - 20, kStripHeight));
  friendScrollView_->setBackgroundColor(gfx::Color::clear());
  addSubview(friendScrollView_);

  // Grounds deep enough for their white titles (4.5:1): a mid grey and the app's deep cyan.
  cancelBtn_ = editTextButton(gfx::Rect(10, kEditButtonsTop, 135, 36), "取消", gfx::Color::fromRGB255(112, 112, 112),
                              gfx::Color::white());
  addSubview(cancelBtn_);
  okBtn_ = editTextButton(gfx::Rect(kWidth - 145, kEditButtonsTop, 135, 36), "转发", gfx::Color::fromRGB255(14, 124, 140),
                          gfx::Color::white());
  addSubview(okBtn_);
}

const char* WeiboEditView::imageNameForShareType(int shareType) {
  // The position in this list is the share type, so the order is fixed: 2, 3 and 4 are the same
  // share types that ShareView::kServices pairs with these picture names.
  static const char* const kNames[] = {"weibo_space_btn",  "weibo_campus_btn", "weibo_tencent_btn",
                                       "weibo_sina_btn",   "weibo_renren_btn", "weibo_friends_btn"};
  return shareType >= 0 && shareType < kEditTargetCount ? kNames[shareType] : "";
}

ui::Button* WeiboEditView::targetButton(int shareType) const {
  // Gives null before didInit has made the box and for a share type without a button; setSelected
  // and setEnabled both rely on that.
  return dynamic_cast<ui::Button*>(groupView_ ? groupView_->viewWithTag(kTargetTagBase + shareType) : nullptr);
}

void WeiboEditView::setSelected(bool selected, int shareType) {
  if (shareType < 0 || shareType >= kEditTargetCount) return;
  ui::Button* button = targetButton(shareType);
  if (!button) return;
  std::string name = imageNameForShareType(shareType);
  if (selected) name += "_selected";
  auto image = gfx::Image::named(name);
  // Both states get the new picture; setting only the normal one would bring back the earlier
  // picture while the button is pressed.
  button->setBackgroundImage(image, ui::kControlStateNormal);
  button->setBackgroundImage(image, ui::kControlStateHighlighted);
}

void WeiboEditView::setEnabled(bool enabled, int shareType) {
  if (ui::Button* button = targetButton(shareType)) button->setEnabled(enabled);
}

void WeiboEditView::setWechatEnabled(bool enabled) {
  // The strip is moved relative to where it stands, so a repeated call must stop here; hiding
  // twice would otherwise lift it by 40 instead of 20. The flag starts as true to match the layout
  // made in didInit.
  if (enabled == wechatEnabled_) return;
  wechatEnabled_ = enabled;
  weichatBtn_->setHidden(!enabled);
  // The strip and the buttons under it take up the place of the hidden area.
  gfx::Rect strip = friendScrollView_->frame();
  // Hiding takes the strip from 330 to 310, and the buttons follow from 394 to 374; showing the
  // area again restores both.
  strip.origin.y += enabled ? kWechatLift : -kWechatLift;
  friendScrollView_->setFrame(strip);
  placeButtonsUnderStrip();
}

void WeiboEditView::placeButtonsUnderStrip() {
  // Reads the strip's current frame, so it has to run after the strip has been moved.
  const double top = friendScrollView_->frame().maxY() + kButtonsGap;
  for (ui::Button* button : {cancelBtn_.get(), okBtn_.get()}) {
    gfx::Rect frame = button->frame();
    frame.origin.y = top;
    button->setFrame(frame);
  }
}

void WeiboEditView::willMoveToSuperview(ui::View* newSuperview) {
  ui::View::willMoveToSuperview(newSuperview);
  // The cast gives both list entries the same pointer type, without which the braced list could
  // not be deduced. The values set here are constants, so running this on each move of the card
  // leaves the same look.
  for (ui::View* box : {groupView_.get(), static_cast<ui::View*>(weichatBtn_.get())}) {
    box->layer().setBorderWidth(1);
    box->layer().setBorderColor(editBorderGrey());
    box->layer().setCornerRadius(4);
  }
  textView_->setCornerRadius(4);
  textView_->setPlaceholder(kPlaceholder);
  textView_->setNormalBolderColor(editBorderGrey());
  textView_->setHighlightedBolderColor(editBorderGrey());
  textView_->setViewHighlighted(false);
}
