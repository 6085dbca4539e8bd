/*
 * Builds a fixed page in code, from top to bottom: icon, name, version, a description between two
 * separators, the agreement button and the notice. setUpTabrinContainer runs the base set-up
 * first, then fills the title bar and the content view with texts from the class constants and the
 * app bundle. The frames are absolute and made for a width of 320 points, so moving one piece
 * means checking its neighbours. A tap on the agreement button ends in openAgreement.
 */
#include "UI/Settings/AboutViewController.h"

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

BASE_REGISTER_CLASS(AboutViewController, TabrinContainerController)

namespace {

// The clear background matters because labels overlap: the version (y 103 to 133) lies over the
// lower part of the name (y 90 to 120) and would hide it if opaque.
std::shared_ptr<ui::Label> greyLabel(const gfx::Rect& frame, const std::string& text, double fontSize) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setTextColor(gfx::Color::gray());
  label->setFont(gfx::Font::systemFont(fontSize));
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

AboutViewController::AboutViewController() = default;
AboutViewController::~AboutViewController() = default;

void AboutViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("关于四方校园");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  auto content = contentView();

  auto icon = ui::ImageView::create(gfx::Image::named("Icon"));
  // Centred on the 320-point page: 135 + 50 / 2 = 160.
  icon->setFrame(gfx::Rect(135, 40, 50, 50));
  icon->setBackgroundColor(gfx::Color::clear());
  icon->layer().setCornerRadius(8);
  // The corner radius alone does not clip the picture; masking to the bounds does.
  icon->layer().setMasksToBounds(true);
  content->addSubview(icon);

  auto name = greyLabel(gfx::Rect(0, 90, 320, 30), "四方校园", 14);
  name->setTextAlignment(gfx::TextAlignment::Center);
  content->addSubview(name);
  // The dotted version a student reads ("3.2.0版"); the bare build number ("320版") reads as a
  // number without its dots.
  auto version = greyLabel(gfx::Rect(0, 103, 320, 30), base::format("%@版", base::Bundle::shortVersion()), 10);
  version->setTextAlignment(gfx::TextAlignment::Center);
  content->addSubview(version);

  // The two lines enclose the description (142 to 254) and the agreement button that follows it
  // directly (254 to 282).
  for (double y : {137.0, 287.0}) {
    auto separator = ui::ImageView::create(gfx::Image::named("setting_sepertator"));
    separator->setFrame(gfx::Rect(10, y, 290, 4));
    separator->setAlpha(0.1);
    content->addSubview(separator);
  }

  auto description = greyLabel(gfx::Rect(20, 142, 280, 112), kDescription, 12);
  // Zero lifts the line limit, so the text wraps within its 112 points.
  description->setNumberOfLines(0);
  content->addSubview(description);
  // The agreement's line, in the link colour, opens the agreement.
  auto agreement = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(20, 254, 280, 28));
  agreement->setTitle(kAgreementLine, ui::kControlStateNormal);
  agreement->setTitleColor(gfx::Color::fromRGB255(31, 111, 139), ui::kControlStateNormal);
  agreement->setTitleColor(gfx::Color::gray(), ui::kControlStateHighlighted);
  agreement->titleLabel()->setFont(gfx::Font::systemFont(12));
  agreement->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  // The button sits in this controller's own view, so a strong capture here would form a cycle.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  agreement->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<AboutViewController>(weakSelf.lock())) self->openAgreement();
      },
      ui::kControlEventTouchUpInside);
  content->addSubview(agreement);

  auto notice = greyLabel(gfx::Rect(0, 300, 320, 80),
                          base::Bundle::objectForInfoDictionaryKey("NSHumanReadableCopyright").stringValue(), 10);
  notice->setNumberOfLines(3);
  notice->setTextAlignment(gfx::TextAlignment::Center);
  content->addSubview(notice);
}

void AboutViewController::openAgreement() { pushScreenNamed(kTermsScreen, base::Value()); }
