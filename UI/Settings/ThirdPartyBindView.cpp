/*
 * Builds the bind page in didInit, where addBindGround supplies the picture and the button and the
 * tip becomes the button's caption. setWeiboType then looks the kind up in a small table and
 * dresses both, so didInit must have run before it is called with a known kind.
 */
#include "UI/Settings/ThirdPartyBindView.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Settings/MobileBindView.h"

BASE_REGISTER_CLASS(ThirdPartyBindView, ui::View)

namespace {

// One row per service, read by both servicePicture and setWeiboType, so picture and name stay
// paired with their kind.
struct Service {
  int type;
  const char* picture;
  const char* name;
};
constexpr Service kServices[] = {{1, "login_qq", "腾讯"}, {2, "login_sina", "新浪"}, {3, "login_ren", "人人"}};

}  // namespace

ThirdPartyBindView::ThirdPartyBindView() = default;
ThirdPartyBindView::ThirdPartyBindView(const gfx::Rect& frame) : ui::View(frame) {}
ThirdPartyBindView::~ThirdPartyBindView() = default;

void ThirdPartyBindView::didInit() {
  ui::View::didInit();
  const double w = bounds().width();
  const double h = bounds().height();
  bindBtn_ = addBindGround(*this);
  // Starts 10 points below the button, which ends at 160, and takes the rest of the height.
  tipLabel_ = ui::Label::create(gfx::Rect(20, 170, w - 40, h - 170));
  tipLabel_->setBackgroundColor(gfx::Color::clear());
  tipLabel_->setTextAlignment(gfx::TextAlignment::Center);
  tipLabel_->setNumberOfLines(0);
  tipLabel_->setTextColor(gfx::Color::fromRGB255(112, 112, 112));
  tipLabel_->setFont(gfx::Font::systemFont(14));
  // The tip says "点击绑定...": a tap on its words binds as the picture above them does.
  ControlAdditions::makeCaptionOfButton(*tipLabel_, bindBtn_);
  addSubview(tipLabel_);
}

std::shared_ptr<ui::Button> ThirdPartyBindView::addBindGround(ui::View& view) {
  const double w = view.bounds().width();
  const double h = view.bounds().height();
  view.setClipsToBounds(true);
  // The height follows from the width at the picture's 454 to 641 proportions. A view 320 wide and
  // 400 high gets a picture about 452 high, set at y = -52: the bottom edges meet and clipping
  // hides the overhang at the top.
  const double pictureHeight = w * 641 / 454;
  auto picture = ui::ImageView::create(gfx::Rect(0, h - pictureHeight, w, pictureHeight));
  picture->setImage(gfx::Image::named(MobileBindView::kBackground));
  view.addSubview(picture);
  // Centred across the width, at x = 130 in a 320-point view, and added after the picture so that
  // it lies above it.
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect((w - 60) / 2, 100, 60, 60));
  view.addSubview(button);
  return button;
}

const char* ThirdPartyBindView::servicePicture(int weiboType) {
  for (const auto& service : kServices)
    if (service.type == weiboType) return service.picture;
  return nullptr;
}

void ThirdPartyBindView::setWeiboType(int type) {
  for (const auto& service : kServices) {
    if (service.type != type) continue;
    bindBtn_->setBackgroundImage(gfx::Image::named(service.picture), ui::kControlStateNormal);
    setTipWithAccountTypeName(service.name);
  }
}

void ThirdPartyBindView::setTipWithAccountTypeName(const std::string& name) {
  tipLabel_->setText(base::format("点击绑定您的%@账号之后可以使用此账号登陆%@", name, "四方校园"));
}
