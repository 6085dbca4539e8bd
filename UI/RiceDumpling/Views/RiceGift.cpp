/*
 * Builds the pop-up for one reward or notice dictionary and carries out what its buttons do. The
 * presenter registered at start makes the pop-up and shows it; didInit() then depends on lookOf(),
 * which reduces the dictionary to a Look, and from that Look it fills the picture area and the
 * text panel. Each button is bound to an Action of the Look, and run() leads that Action to the
 * method that closes the pop-up and, for some kinds, opens another screen. The dictionary stays in
 * datadic_ because those methods read it again when the tap comes.
 */
#include "UI/RiceDumpling/Views/RiceGift.h"

#include <cmath>

#include "App/RootViewController.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ViewController.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Credits/Views/SendGiftView.h"
#include "UI/RiceDumpling/Views/scissorsView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(RiceGift, RiceActivityView)

namespace {

// The picture area's views (points on the picture).
const gfx::Rect kGiftBadge(209, 18, 37, 37);
// The kind's title inside the round badge: two short lines where one would not fit across it.
const gfx::Rect kGiftTitle(211, 22, 33, 29);
const gfx::Rect kGiftPrize(127, 32, 70, 70);
// Starts 3 points under the prize picture, at y 105, and ends at 125, clear of the name row at
// 130.
const gfx::Rect kGiftSender(127, 32 + 70 + 3, 70, 20);
// Only the y and the height of this frame last: layoutPrizeNameFrameWithName() works out x and
// width from the name.
const gfx::Rect kGiftName(157, 130, 120, 28);
const gfx::Rect kGiftTip(0, 130, 104, 27);
// A person's avatar is smaller than a prize picture, their name closer under it.
const gfx::Rect kGiftAvatar(127 + 8, 32 + 10, 70 - 16, 70 - 16);
// Lifts a person's name from y 105 to 92, since the avatar ends at y 96 where a prize picture ends
// at 102.
constexpr double kGiftSenderRaise = 13;
constexpr double kGiftNameGap = 5;
constexpr double kGiftNamePadding = 6;
constexpr double kGiftTextTop = 5;

std::shared_ptr<ui::Label> giftLabel(const gfx::Rect& frame, const gfx::Font& font, const gfx::Color& colour,
                                     gfx::TextAlignment alignment) {
  auto label = ui::Label::create(frame);
  label->setFont(font);
  label->setTextColor(colour);
  label->setTextAlignment(alignment);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

// Uses nothing but the dictionary, so the choice of look can be checked without building a view. A
// new kind needs a case here; without one it gets the bare look of the default branch.
RiceGift::Look RiceGift::lookOf(const base::Value& data) {
  Look look;
  const base::Value base = data["base"];
  look.title = base["title"].stringValue();
  auto ofItem = [&] {
    look.picture = base.valueForKeyPath("item.src").stringValue();
    look.name = base.valueForKeyPath("item.name").stringValue();
  };
  // Cases below may change this title but leave rightAction at its default, Close. For types 3 and
  // 11 "丢掉" and "取消" therefore just close the pop-up.
  look.right = "确定";
  switch (data["type"].intValue()) {
    case 1:
      ofItem();
      break;
    // These kinds keep picture and name directly in "base", not in "base.item" as types 1, 3 and
    // 11 do.
    case 2:
    case 6:
    case 7:
    case 8:
      look.picture = base["rewardImg"].stringValue();
      look.name = base["name"].stringValue();
      break;
    case 3:
      ofItem();
      look.left = "立即送出";
      look.leftAction = Action::Give;
      look.right = "丢掉";
      break;
    case 4:
    case 5:
      look.person = true;
      look.picture = base.valueForKeyPath("user.avatar").stringValue();
      look.personName = base.valueForKeyPath("user.name").stringValue();
      look.name = base["name"].stringValue();
      look.left = "瞅瞅TA";
      look.leftAction = Action::Space;
      break;
    case 11:
      ofItem();
      look.left = "查看";
      look.leftAction = Action::Detail;
      look.right = "取消";
      break;
    default:
      // Starts again from an empty Look, which also drops the title read above, so the right
      // button's title has to be set once more. Type 14 gets ItemManager here, while a type such
      // as 9 gets Close.
      look = Look();
      look.bare = true;
      look.right = "确定";
      look.rightAction = data["type"].intValue() == kItemManagerType ? Action::ItemManager : Action::Close;
      break;
  }
  return look;
}

RiceGift::RiceGift() = default;
// The deep copy gives the pop-up a dictionary of its own, so a caller that changes its data later
// does not alter what a tap acts on.
RiceGift::RiceGift(const gfx::Rect& frame, base::Value data) : RiceActivityView(frame), datadic_(data.deepCopy()) {}
RiceGift::~RiceGift() = default;

std::shared_ptr<RiceGift> RiceGift::create(const gfx::Rect& frame, const base::Value& data) {
  return base::make<RiceGift>(frame, data);
}

void RiceGift::didInit() {
  // Has to run first: it builds the card, and bgImageView_ is used a few lines below.
  RiceActivityView::didInit();
  type_ = datadic_["type"].intValue();
  look_ = lookOf(datadic_);
  ButtonImageLoader::setImageWithURL(
      *bgImageView_, convertUrladdActivity(datadic_.valueForKeyPath("base.bgImg").stringValue()), nullptr);

  // On a bare pop-up none of these views is created, so their accessors return null and callers
  // must check for that.
  if (!look_.bare) {
    titleBadge_ = ui::ImageView::create(kGiftBadge);
    titleBadge_->setImage(gfx::Image::named("rice_type"));
    bgImageView_->addSubview(titleBadge_);
    titleLabel_ = giftLabel(kGiftTitle, gfx::Font::systemFont(9), gfx::Color::white(), gfx::TextAlignment::Center);
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setText(look_.title);
    bgImageView_->addSubview(titleLabel_);
    Prizeimage_ = ui::ImageView::create(look_.person ? kGiftAvatar : kGiftPrize);
    Prizeimage_->setBackgroundColor(gfx::Color::clear());
    ButtonImageLoader::setImageWithURL(*Prizeimage_, convertUrladdActivity(look_.picture), nullptr);
    bgImageView_->addSubview(Prizeimage_);
    gfx::Rect sender = kGiftSender;
    if (look_.person) sender.origin.y -= kGiftSenderRaise;
    senderLabel_ = giftLabel(sender, gfx::Font::systemFont(10), gfx::Color::fromRGB255(68, 104, 52),
                             gfx::TextAlignment::Center);
    // For the other kinds the label is added too, but stays without text.
    if (look_.person) senderLabel_->setText(look_.personName);
    bgImageView_->addSubview(senderLabel_);
    Prizelable_ = giftLabel(kGiftName, gfx::Font::boldSystemFont(22), gfx::Color::fromRGB255(131, 34, 0),
                            gfx::TextAlignment::Center);
    // The festival's picture under it may be any photograph: the dark red name lies on a pale chip.
    Prizelable_->setBackgroundColor(gfx::Color::fromRGB255(255, 255, 255, 0.85));
    Prizelable_->layer().setCornerRadius(6);
    bgImageView_->addSubview(Prizelable_);
    prizeImgTip_ = ui::ImageView::create(kGiftTip);
    prizeImgTip_->setImage(gfx::Image::named("rice_gongxi"));
    bgImageView_->addSubview(prizeImgTip_);
    // Comes last because it needs the name label's font and the tip's frame, both set above.
    layoutPrizeNameFrameWithName(look_.name);
  }

  buildTextPanel(kGiftTextTop, "      " + datadic_.valueForKeyPath("base.desc").stringValue(), look_.left, look_.right);
  const Action left = look_.leftAction;
  const Action right = look_.rightAction;
  // An empty left title means no action button, hence the check. The right button needs none, as
  // lookOf() gives it a title in every branch. The lambdas capture just the Action and are handed
  // the pop-up when they run, so they hold no reference to it themselves; the cast holds because
  // the action is bound on this very RiceGift.
  if (leftBtn_) addAction(*leftBtn_, [left](RiceActivityView& view) { static_cast<RiceGift&>(view).run(left); });
  addAction(*rightBtn_, [right](RiceActivityView& view) { static_cast<RiceGift&>(view).run(right); });
}

void RiceGift::run(Action action) {
  switch (action) {
    case Action::None: break;
    case Action::Close: cancel(); break;
    case Action::Give: giveOther(); break;
    case Action::Space: goToSpace(); break;
    case Action::Detail: gotoDetailWebView(); break;
    case Action::ItemManager: checkProp(); break;
  }
}

// Does nothing on a bare pop-up. From the old label frame it takes only y and height, so it can be
// called again with another name without the earlier width having an effect.
void RiceGift::layoutPrizeNameFrameWithName(const std::string& name) {
  if (!Prizelable_ || !prizeImgTip_) return;
  const gfx::Rect label = Prizelable_->frame();
  const gfx::Size size =
      gfx::TextMeasurer::current().sizeOfText(name, Prizelable_->font(), gfx::Size(1000, label.height()));
  const gfx::Rect tip = prizeImgTip_->frame();
  // Centres tip, gap and padded name as one block. With a picture 282 wide, a name 60 wide and the
  // tip's 104, x is (282 - 60 - 12 - 104 - 5) / 2 = 50.5, cut to 50. The tip then covers 50 to 154
  // and the name chip 159 to 231.
  const double x =
      std::trunc((bgImageView_->frame().width() - size.width - 2 * kGiftNamePadding - tip.width() - kGiftNameGap) / 2);
  prizeImgTip_->setFrame(gfx::Rect(x, tip.minY(), tip.width(), tip.height()));
  Prizelable_->setFrame(gfx::Rect(prizeImgTip_->frame().maxX() + kGiftNameGap, label.minY(),
                                  size.width + 2 * kGiftNamePadding, label.height()));
  Prizelable_->setText(name);
}

// Replaces this pop-up with the one for sending the item to a friend. If that one cannot be made,
// the user is left with this one closed.
void RiceGift::giveOther() {
  TLOG_DEBUG("<TRACE>(%d): give other", __LINE__);
  dismissView();
  auto item = base::make<CreditsItem>();
  item->initWithDictionary(datadic_.valueForKeyPath("base.item"));
  const gfx::Rect screen = gfx::Screen::bounds();
  auto popup = SendGiftView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20), true, "发送给好友", "", item);
  if (!popup) return;
  popup->setIsFree(true);
  auto app = std::dynamic_pointer_cast<TabrinAppDelegate>(ui::Application::sharedApplication().delegate());
  // The controller is set only when the app delegate has a navigation controller; the pop-up is
  // shown either way.
  if (app && app->navigationController()) popup->setController(app->navigationController()->visibleViewController());
  popup->setConfirmButton("赠送给Ta");
  popup->show();
}

// Converts the dictionary's user to a DMStudent, which is what the message carries. Only id, name
// and avatar are filled in, so a receiver cannot count on other fields from here.
void RiceGift::goToSpace() {
  TLOG_DEBUG("<TRACE>(%d): go to space", __LINE__);
  auto user = base::make<UserInfo>();
  user->convertFromDictionary(datadic_.valueForKeyPath("base.user"));
  auto student = base::make<DMStudent>();
  student->user_id = user->user_id;
  student->name = user->name;
  student->avatar = user->avatar;
  Global::sendMessageToControllers(kTaskMsgOpenPersonalSpace, 0, base::Value(student));
  dismissView();
}

void RiceGift::gotoDetailWebView() {
  // Copied out before the pop-up is dismissed, so that the rest of the method uses no member.
  const std::string redirect = datadic_["iosRedir"].stringValue();
  dismissView();
  // Without a redirect the button simply closes the pop-up.
  if (redirect.empty()) return;
  // The root's handling of page clicks: only a registered screen, within its requirements.
  if (auto root = Global::rootController()) root->handleJSClickEvent(nullptr, redirect, nullptr);
}

// run() gets here only for type 14, so type_, set in didInit(), is 14 on that path.
void RiceGift::checkProp() {
  dismissView();
  // The notice's own kind chooses the tab, whether the item manager is on top already or not.
  scissorsView::showItemManager(type_);
}

namespace {

// Shows the pop-up before handing it back, so the caller must not show it again.
std::shared_ptr<BaseAlertView> riceGiftPresent(const base::Value& data) {
  const gfx::Rect screen = gfx::Screen::bounds();
  auto popup = RiceGift::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20), data);
  popup->show();
  return popup;
}

}  // namespace

void RiceGift::installPresenter() { RootViewController::setPopupPresenter("RiceGift", riceGiftPresent); }

namespace {
// installPresenter() returns nothing, so the comma expression supplies the value true for the
// macro. The outer parentheses keep the comma from splitting the macro's argument in two.
BASE_REGISTER_AT_START((RiceGift::installPresenter(), true));
}  // namespace
