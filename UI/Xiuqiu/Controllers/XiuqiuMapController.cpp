/*
 * Builds a map of four ball buttons with captions and sends each tap to its own screen. The view
 * is made in viewDidLoad, where mapButton wires each ball to a member function. Three balls push a
 * screen looked up by class name. The throw ball instead sends a request, and its reply comes back
 * through handleMessage, which opens the editor. The help item in the navigation bar pushes a web
 * page.
 */
#include "UI/Xiuqiu/Controllers/XiuqiuMapController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/Xiuqiu/Controllers/XiuqiuEditorOpener.h"
#include "UI/Xiuqiu/Models/XiuqiuLuckyNumber.h"

BASE_REGISTER_CLASS(XiuqiuMapController, TabrinContainerController)

XiuqiuMapController::XiuqiuMapController() = default;
XiuqiuMapController::~XiuqiuMapController() = default;

// The base class runs first, then this fills the navigation item. The title set here is read again
// by openHelp, so changing it also changes the help page's title.
void XiuqiuMapController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // The callback holds the controller weakly, so the bar item does not keep it alive, and a tap
  // after it is gone does nothing.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto help = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<XiuqiuMapController>(weakSelf.lock())) self->openHelp();
  });
  help->setItemTitle(kHelpItemTitle);  // pressed: "navibar_item_bg_touch"
  item->setRightBarItems({help});
}

void XiuqiuMapController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  // Without a content view nothing is built, and the map, picture and button members stay null.
  if (!content) return;
  content->layer().setCornerRadius(5);
  const gfx::Size area = content->bounds().size;
  // The map has a fixed size and is centred in the content: an area 300 wide gives x = (300 - 277)
  // / 2 = 11.5. An area smaller than the map gives a negative origin, so the overhang is equal on
  // both sides.
  mapView_ = ui::View::create(
      gfx::Rect((area.width - kMapWidth) / 2, (area.height - kMapHeight) / 2, kMapWidth, kMapHeight));
  mapView_->setBackgroundColor(gfx::Color::clear());
  mapView_->setClipsToBounds(true);
  mapView_->layer().setCornerRadius(5);
  content->addSubview(mapView_);

  mapImage_ = ui::ImageView::create(mapView_->bounds());
  mapImage_->setImage(gfx::Image::named("抛绣球背景"));
  mapImage_->setUserInteractionEnabled(true);
  mapImage_->setBackgroundColor(gfx::Color::clear());
  // The tall screen keeps the picture's proportions (cropping it); the short one stretches it.
  mapImage_->setContentMode(gfx::Screen::height() == gfx::Screen::kTallHeight ? ui::ContentMode::ScaleAspectFill
                                                                             : ui::ContentMode::ScaleToFill);
  // The picture goes in before the balls, because later subviews lie on top of it.
  mapView_->addSubview(mapImage_);

  // The balls are placed on the artwork's own spots.
  sendButton_ = mapButton("牵手-抛绣球", kSendTitle, gfx::Rect(134.5, 25, 93.5, 91.5), &XiuqiuMapController::openSendBoll);
  breakButton_ = mapButton("牵手-合绣球", kBreakTitle, gfx::Rect(206, 185, 54, 54), &XiuqiuMapController::openBreak);
  grapButton_ = mapButton("牵手-接绣球", kGrapTitle, gfx::Rect(18.5, 156.5, 77, 74), &XiuqiuMapController::openGrapBoll);
  rankButton_ = mapButton("牵手-赏绣球", kRankTitle, gfx::Rect(124, 265, 57.5, 57), &XiuqiuMapController::openRank);
}

std::shared_ptr<ui::Button> XiuqiuMapController::mapButton(const char* picture, const char* title,
                                                          const gfx::Rect& frame,
                                                          void (XiuqiuMapController::*action)()) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setBackgroundColor(gfx::Color::clear());
  button->setBackgroundImage(gfx::Image::named(picture), ui::kControlStateNormal);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The member pointer is copied into the callback, so one handler body serves all four balls.
  button->addTarget(weakSelf, [weakSelf, action](ui::Control&) {
    if (auto self = std::static_pointer_cast<XiuqiuMapController>(weakSelf.lock())) (self.get()->*action)();
  }, ui::kControlEventTouchUpInside);
  mapView_->addSubview(button);

  // The ball's name under it, on a dark pill that reads on the map's paper, its paths and its
  // lawns alike; a tap on the name does what a tap on the ball does.
  auto caption = ui::Label::create(gfx::Rect(frame.midX() - kCaptionWidth / 2, frame.maxY() + 2, kCaptionWidth, 18));
  caption->setText(title);
  caption->setFont(gfx::Font::boldSystemFont(12));
  caption->setTextColor(gfx::Color::white());
  caption->setTextAlignment(gfx::TextAlignment::Center);
  caption->setBackgroundColor(gfx::Color::black().withAlpha(0.55));
  // Half the caption's height of 18, which makes the ends round; clipping to bounds below cuts the
  // background to that shape.
  caption->layer().setCornerRadius(9);
  caption->setClipsToBounds(true);
  ControlAdditions::makeCaptionOfButton(*caption, button);
  mapView_->addSubview(caption);
  return button;
}

// Only starts the throw: the editor opens later, when handleMessage gets the reply of the same
// message type.
void XiuqiuMapController::openSendBoll() {
  // When this returns true the tap ends here and no range is requested.
  if (CampusSingleton::bindMobileIfNeeded()) return;
  sendMessage(kTaskMsgBallLuckyRange, base::Value(ApiURL::user(kRangePath)));
}

bool XiuqiuMapController::handleMessage(int type, int result, base::Value arg) {
  // Types other than the range reply go to the base class, with the argument moved on, so it must
  // not be read here afterwards.
  if (type != kTaskMsgBallLuckyRange) return TabrinContainerController::handleMessage(type, result, std::move(arg));
  TLOG_TRACE("%@", arg);
  // A failed request shows the toast and leaves the user on the map.
  if (result != 0) {
    TabrinToast::show(xiuqiu::kBadRangeToast);
    return false;
  }
  // The range travels as text, such as "1,100", with this controller passed along as the one the
  // editor is opened from.
  xiuqiu::showXiuqiueEditViewWithRange(arg.valueForKeyPath("wordMessage.message").stringValue(),
                                       std::dynamic_pointer_cast<ui::ViewController>(shared_from_this()));
  return true;
}

// The target is found by its registered class name, so this file needs no include of it; renaming
// that class means changing the constant too.
void XiuqiuMapController::openGrapBoll() { pushViewControllerWithClass(base::Class::named(kWaterfallScreen), true); }

void XiuqiuMapController::openBreak() { pushViewControllerWithClass(base::Class::named(kBreakListScreen), true); }

void XiuqiuMapController::openRank() { pushViewControllerWithClass(base::Class::named(kRankScreen), true); }

void XiuqiuMapController::openHelp() {
  auto page = base::make<HelpInfoWebContainer>();
  // The format takes the current title, giving "牵Ta手秘籍".
  page->setTitleStr(base::format(kHelpTitleFormat, tabrinNavigationItem()->title()));
  // The page path starts with a slash and is appended to the configured host as it stands.
  page->setUrlStr(base::Settings::getString("download_host") + kHelpPage);
  pushViewController(page, true);
}
