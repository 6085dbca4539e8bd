/*
 * Runs the side menu: a bar of group buttons, a board with the chosen group's components, the
 * person's header above and a music bar below. Choosing a group rebuilds curSubMenuItems_, from
 * which the board then gets its count, its cells and the meaning of a tap. Reveal, profile,
 * presence and credit changes arrive in handleMessage, component data and songs through
 * notifications. Such events can come before the view is built, so the methods behind them check
 * for that. selectQuickLaunchMode_ decides whether a tap opens a component or picks it for quick
 * launch.
 */
#include "UI/Home/SideMenu/RearViewController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Screen.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/AppComponent/RearMenuItem.h"
#include "TabrinFoundation/AppComponent/RearSubMenuItem.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Mapper/VXMappedObject.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Common/Views/TinySheet.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Home/RearViewToRevealDelegate.h"
#include "UI/Home/SideMenu/RearMenuBoard.h"
#include "UI/Home/SideMenu/RearMenuButton.h"
#include "UI/Home/SideMenu/RearMenuCell.h"
#include "UI/Home/SideMenu/RearViewControllerDelegate.h"
#include "UI/Home/SideMenu/TopHeaderView.h"

BASE_REGISTER_CLASS(RearViewController, BaseViewController)

namespace {

constexpr double kHeaderHeight = 90;
constexpr double kBarWidth = 50;

// Splits UTF-8 text into whole characters, reading each one's length from its first byte: 0xE5 is
// below 0xF0 and takes three bytes, an ASCII letter takes one. The text has to be valid UTF-8, as
// the bytes that follow the first are not examined. Empty text gives an empty list.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// A group button: its title, one or two characters a line, takes the whole button.
class GroupButton : public ui::Button {
 public:
  explicit GroupButton(const gfx::Rect& frame) : ui::Button(frame) {}
  gfx::Rect titleRectForContentRect(const gfx::Rect& contentRect) const override { return contentRect; }
};

}  // namespace

RearViewController::RearViewController() = default;
RearViewController::~RearViewController() = default;

void RearViewController::didInit() {
  BaseViewController::didInit();
  // This copy is what handleMessage compares user ids with; it is renewed on
  // kTaskMsgOwnProfileSaving.
  dmStudent_ = CampusSingleton::sharedInstance()->student();
  // shared_from_this needs an owning shared_ptr, which does not exist yet in the constructor, so
  // the observers are registered here. Their callbacks hold the controller weakly and do nothing
  // once it is gone.
  std::weak_ptr<RearViewController> weak = std::static_pointer_cast<RearViewController>(shared_from_this());
  dataObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, "TabrinEvent_AppComponentDataChanged", nullptr, [weak](const base::Notification&) {
        if (auto self = weak.lock()) self->appComponentDataChanged();
      });
  musicObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, AudioPlayerManager::kPlayMusicNotification, nullptr, [weak](const base::Notification& n) {
        if (auto self = weak.lock()) self->playMusicNotification(n.userInfo);
      });
}

// ---- layout ----

void RearViewController::attachToMainPage(const std::weak_ptr<HomePageViewController>& home,
                                          const std::weak_ptr<RearViewToRevealDelegate>& container) {
  // With the home page already gone, the delegate is left as it was.
  if (auto screen = home.lock()) setM_delegate(screen->launcher());
  // The container is captured weakly, so this callback adds no ownership, and asking to close
  // after the container is gone does nothing.
  setRecoverFrontView([container] {
    if (auto reveal = container.lock()) reveal->recoverFrontView();
  });
}

// The order of the steps matters. loadMenuBar picks the selected button, whose height places the
// notch and whose tag picks the board's entries; fillComponents has to set the component lists
// before reloadSubMenusWithMainTag reads them; and refreshStatus needs statusImage_.
void RearViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  const gfx::Size screen = ui::Screen::mainScreen().bounds().size;
  auto root = view();
  root->setFrame(gfx::Rect(0, 0, screen.width, screen.height));  // the full height from 7.0 on
  root->setBackgroundColor(gfx::Color::black());

  contentView_ = ui::View::create(gfx::Rect(0, 0, screen.width, root->bounds().size.height));
  contentView_->setBackgroundColor(gfx::Color::black());
  contentView_->setClipsToBounds(true);
  contentView_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  root->addSubview(contentView_);
  const double H = contentView_->bounds().size.height;

  topHeaderView_ = base::make<TopHeaderView>(gfx::Rect(0, 0, kRevealWidth, kHeaderHeight));
  topHeaderView_->setBackgroundColor(gfx::Color::fromRGB255(255, 255, 0));
  // The handlers are stored in buttons that this controller owns through its views, so a strong
  // capture would keep the controller alive through itself.
  std::weak_ptr<RearViewController> weak = std::static_pointer_cast<RearViewController>(shared_from_this());
  topHeaderView_->avatarBtn()->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->changeOnlineStatus();
  }, ui::kControlEventTouchUpInside);
  topHeaderView_->levelBtn()->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->goToCredits();
  }, ui::kControlEventTouchUpInside);
  contentView_->addSubview(topHeaderView_);

  menuPartView_ = ui::View::create(gfx::Rect(0, kHeaderHeight, kRevealWidth, H - kHeaderHeight));
  menuPartView_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  contentView_->addSubview(menuPartView_);

  subMenuBoard_ = base::make<RearMenuBoard>(gfx::Rect(kBarWidth, 0, kRevealWidth - kBarWidth, H - kHeaderHeight));
  subMenuBoard_->setDataSource(std::static_pointer_cast<RearMenuBoardDataSource>(
      std::static_pointer_cast<RearViewController>(shared_from_this())));
  subMenuBoard_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  subMenuBoard_->setBackgroundColor(gfx::Color::fromRGB255(63, 63, 63));
  subMenuBoard_->setOpaque(true);
  menuPartView_->addSubview(subMenuBoard_);

  auto bar = ui::View::create(gfx::Rect(0, 0, kBarWidth, H - kHeaderHeight));
  bar->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  bar->setBackgroundColor(gfx::Color::fromRGB255(188, 188, 188));
  bar->setOpaque(true);
  menuPartView_->addSubview(bar);
  loadMenuBar(*bar);

  // The notch becomes a child of the selected button, so its frame is in that button's
  // coordinates: a height of 120 gives y = (120 - 9) / 2 = 55.5, the middle. The flexible margins
  // keep it there when the groups change height.
  const double buttonH = selectedMenuBtn_ ? selectedMenuBtn_->bounds().size.height : 0;
  // The notch the board cuts into the chosen group: its tip 12 pt inside the bar's right edge,
  // ending at that edge (a triangle running on over the board, in the board's colour, would
  // only be drawn past the group's button).
  pointerView_ = ui::ImageView::create(gfx::Rect(kBarWidth - 12, (buttonH - 9) / 2, 12, 9));
  pointerView_->setImage(gfx::Image::named("rear_left_bar_pointer"));
  pointerView_->setContentMode(ui::ContentMode::ScaleToFill);
  pointerView_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleBottomMargin);
  if (selectedMenuBtn_) selectedMenuBtn_->addSubview(pointerView_);

  fillComponents();
  reloadSubMenusWithMainTag(selectedMenuBtn_ ? selectedMenuBtn_->tag() : 0);

  rightView_ = ui::View::create(root->bounds());
  rightView_->setBackgroundColor(gfx::Color::fromRGB255(0, 255, 0));
  rightView_->setAlpha(0);
  root->addSubview(rightView_);
  // The dimming layer lies over the whole menu and takes no touches, so the buttons below stay
  // usable while it is partly visible. applyFollow sets its alpha during a reveal or a close.
  alphaView_ = ui::View::create(root->bounds());
  alphaView_->setBackgroundColor(gfx::Color::black());
  alphaView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  alphaView_->setUserInteractionEnabled(false);
  alphaView_->setAlpha(0);
  root->addSubview(alphaView_);
  // The height viewWillAppear compares with to tell whether the rows need a new height.
  lastBoardHeight_ = subMenuBoard_->bounds().size.height;

  const gfx::Rect avatar = topHeaderView_->avatarBtn()->frame();
  // The 16 pt mark starts 9 pt before the avatar's right and lower edges, so 7 pt of it hang over
  // the corner.
  statusImage_ = ui::ImageView::create(
      gfx::Rect(avatar.origin.x + avatar.size.width - 9, avatar.origin.y + avatar.size.height - 9, 16, 16));
  statusImage_->setBackgroundColor(gfx::Color::clear());
  topHeaderView_->addSubview(statusImage_);
  refreshStatus();
  // The menu is built when first shown: it catches up with what it was told while unbuilt.
  refreshNotice();
  if (selectQuickLaunchMode_) showTopCover();
}

// Index i stands for the same group in leftBarItems_, leftBarBtns_ and leftBarNewTips_;
// selectGroupButton, toggleVerticalMode and updateNewTips depend on it. reloadSubMenusWithMainTag
// also uses a button's tag as an index into leftBarItems_, so each item's tag has to equal its
// position.
void RearViewController::loadMenuBar(ui::View& bar) {
  static constexpr int kTags[] = {0, 1, 2, 3};
  leftBarItems_ = RearMenuItem::makeRearMenuItemWithTags(kTags, 4);
  leftBarBtns_.clear();
  leftBarNewTips_.clear();
  // The groups share the bar's height equally: with four in a bar of 400 each is 100 high, and the
  // third starts at y = 200.
  const double h = bar.bounds().size.height / static_cast<double>(leftBarItems_.size());
  const double w = bar.bounds().size.width;
  std::weak_ptr<RearViewController> weak = std::static_pointer_cast<RearViewController>(shared_from_this());
  for (std::size_t i = 0; i < leftBarItems_.size(); ++i) {
    const auto& item = leftBarItems_[i];
    std::shared_ptr<ui::Button> button = base::make<GroupButton>(gfx::Rect(0, i * h, w, h));
    // Height and both vertical margins are flexible, so the groups shrink and grow with the bar
    // when the music bar comes and goes.
    button->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleHeight |
                                ui::kAutoresizingFlexibleBottomMargin);
    button->setTag(item->rearMenuTag);
    button->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
    // Zero lifts the limit on lines, which verticalText needs for its one character a line.
    button->titleLabel()->setNumberOfLines(0);
    button->titleLabel()->setFont(gfx::Font::boldSystemFont(15));
    button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    button->setBackgroundColor(item->skinColor);
    // The group's colours: the dark one while selected or pressed.
    std::weak_ptr<ui::Button> weakButton = button;
    const gfx::Color normal = item->skinColor;
    const gfx::Color dark = item->highlightedSkinColor;
    // Bound to all touch events because the pressed state also changes without a selection, as
    // when the finger slides off. The button is captured weakly since it owns this handler itself.
    auto recolour = [weakButton, normal, dark](ui::Control&) {
      if (auto b = weakButton.lock()) b->setBackgroundColor(b->isSelected() || b->isHighlighted() ? dark : normal);
    };
    button->addTarget(weak, recolour, ui::kControlEventAllTouchEvents);
    button->addTarget(weak, [weak](ui::Control& control) {
      auto self = weak.lock();
      if (auto* b = dynamic_cast<ui::Button*>(&control); self && b) self->actionMenuBarButton(*b);
    }, ui::kControlEventTouchUpInside);
    button->setTitle(verticalText(item->title), ui::kControlStateNormal);
    auto mark = ui::ImageView::create(gfx::Rect(0, 0, 8, 8));
    mark->setImage(gfx::Image::named("navibar_item_mark"));
    mark->setContentMode(ui::ContentMode::ScaleAspectFit);
    mark->setCenter(gfx::Point(w - 12, 12));
    // A first value only, as fillComponents has not run yet at this point; updateNewTips sets the
    // marks again from the filled lists when viewWillAppear calls updatePersonInfo.
    mark->setHidden(!shouldDisplayTipWithItem(*item));
    button->addSubview(mark);
    bar.addSubview(button);
    leftBarBtns_.push_back(button);
    leftBarNewTips_.push_back(mark);
  }
  // The first group is selected directly and not through actionMenuBarButton, which moves
  // pointerView_ and reloads the board; the notch does not exist yet.
  if (!leftBarBtns_.empty()) selectGroupButton(leftBarBtns_[0].get());
}

// Changes only selection and colours; the notch and the board are left to the caller.
// selectedMenuBtn_ is a plain pointer into the buttons that leftBarBtns_ owns, so it must not
// outlive that list's contents. A pointer that matches no button deselects them all.
void RearViewController::selectGroupButton(ui::Button* button) {
  for (std::size_t i = 0; i < leftBarBtns_.size(); ++i) {
    auto& b = leftBarBtns_[i];
    const bool selected = b.get() == button;
    b->setSelected(selected);
    b->setBackgroundColor(selected ? leftBarItems_[i]->highlightedSkinColor : leftBarItems_[i]->skinColor);
  }
  selectedMenuBtn_ = button;
}

// While a navigation controller is still there, the page is merely covered and the song plays on.
// With musicInfo_ nil there is no song of this menu to stop.
void RearViewController::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  // The main page is gone: the song it played goes with it.
  if (navigationController() || musicInfo_.isNil()) return;
  auto music = AudioPlayerManager::defaultMusicPlayerManager();
  music->unregisterObserverWithAudioDataSource(this);
  music->stopPlaying();
  musicInfo_ = base::Value();
  // A song that has just ended may have a replay waiting. replayMusic gives up on a nil
  // musicInfo_, but if another song came within that second, the old timer would start it afresh.
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), "replayMusic");
}

void RearViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  updatePersonInfo();
  // The board can have been resized since it was last measured, for instance by the music bar; an
  // unchanged height skips the work.
  if (subMenuBoard_ && subMenuBoard_->bounds().size.height != lastBoardHeight_) fixMenuBoardRowHeight();
}

// ---- the groups ----

void RearViewController::fillComponents() {
  // The numbers are component types, and each list's order is the order handed on to the board.
  // updatePersonInfo runs this again because guest state, verification and carrier belong to the
  // account. Groups 0 to 3 are addressed directly below, hence the check.
  if (leftBarItems_.size() < 4) return;
  auto session = CampusSingleton::sharedInstance();
  const bool checking = CampusSingleton::IsChecking();
  const bool guest = session->isGuestUser();
  auto student = DMStudent::currentStudent();
  auto account = DMAccount::currentAccount();

  // Every component screen has an entry a finger reaches: the find-friend home (学友圈) and
  // friends' news close the social group, the class page follows the timetable.
  leftBarItems_[0]->setComponentTypes({3, 2, 5, 17, 7, 42, 30, 31, 4, 1, 6});
  std::vector<std::uint16_t> fun;
  // While IsChecking() holds, types 9, 19 and 22 are left out of their groups.
  if (!checking) fun.push_back(9);
  fun.insert(fun.end(), {33, 8, 36, 10, 28, 11, 13});
  leftBarItems_[1]->setComponentTypes(fun);
  std::vector<std::uint16_t> life = {14, 108, 21, 16, 15, 18, 12};
  if (!checking) life.push_back(19);
  leftBarItems_[2]->setComponentTypes(life);
  std::vector<std::uint16_t> service;
  if (!checking) service.push_back(22);
  // Type 23 stays on offer until verifyState is exactly "2"; an empty value keeps it too.
  if (student->verifyState != "2") service.push_back(23);
  service.push_back(24);
  // Types 35 and 37 need a signed-in account with this carrier; a guest or a missing account goes
  // without them.
  if (!guest && account && account->isJiangsuTelecomCarrier()) service.insert(service.end(), {35, 37});
  // The logout entry closes the list for guests as well; configMenuCell gives it a login title for
  // them.
  service.insert(service.end(), {26, 27, 32, RearSubMenuItem::kLogoutComponent});
  leftBarItems_[3]->setComponentTypes(service);
}

// Fills the board with the group at index tag; an invalid index or a missing board leaves
// everything as it is. curSubMenuItems_ must be replaced before reloadData, because the board's
// questions about count and cells are answered from it.
void RearViewController::reloadSubMenusWithMainTag(int tag) {
  if (tag < 0 || tag >= static_cast<int>(leftBarItems_.size()) || !subMenuBoard_) return;
  // The list is passed as a bare pointer without a length; shouldDisplayTipWithItem likewise takes
  // a 0 in it as the end.
  curSubMenuItems_ =
      RearSubMenuItem::makeRearSubMenuItemWithComponentTypes(leftBarItems_[static_cast<std::size_t>(tag)]->componentTypes.data());
  // One row is as high as one group button, so rows and groups line up: a board of 400 with four
  // groups gets rows of 100.
  subMenuBoard_->setRowHeight(subMenuBoard_->frame().size.height / static_cast<double>(leftBarBtns_.size()));
  subMenuBoard_->reloadData();
}

void RearViewController::fixMenuBoardRowHeight() {
  // Stored first, so the next viewWillAppear finds the height unchanged and does not do this
  // again.
  lastBoardHeight_ = subMenuBoard_->bounds().size.height;
  subMenuBoard_->setRowHeight(lastBoardHeight_ / static_cast<double>(leftBarBtns_.size()), true);
}

void RearViewController::actionMenuBarButton(ui::Button& button) {
  // Tapping the group already chosen would only rebuild the same board.
  if (&button == selectedMenuBtn_) return;
  selectGroupButton(&button);
  // The one notch moves from button to button. It needs no new frame, since the groups are equally
  // high.
  pointerView_->removeFromSuperview();
  button.addSubview(pointerView_);
  reloadSubMenusWithMainTag(button.tag());
}

// The music bar takes height from the groups, so upright titles are replaced by two-line ones
// while it shows. Both forms are built from the item's title, as the button's own text already
// contains line breaks.
void RearViewController::toggleVerticalMode(bool vertical) {
  for (std::size_t i = 0; i < leftBarBtns_.size() && i < leftBarItems_.size(); ++i) {
    const std::string& title = leftBarItems_[i]->title;
    leftBarBtns_[i]->setTitle(vertical ? verticalText(title) : twoLineText(title), ui::kControlStateNormal);
  }
}

// Puts each character on its own line: "学友圈" becomes three lines.
std::string RearViewController::verticalText(const std::string& text) {
  return base::join(characters(text), "\n");
}

// The first two characters form the first line and all others the second: "ABCD" becomes "AB" over
// "CD", "ABCDE" becomes "AB" over "CDE". One or two characters stay on a single line.
std::string RearViewController::twoLineText(const std::string& text) {
  const auto chars = characters(text);
  if (chars.size() <= 2) return text;
  std::string out = chars[0] + chars[1] + "\n";
  for (std::size_t i = 2; i < chars.size(); ++i) out += chars[i];
  return out;
}

// ---- the board ----

int RearViewController::numberOfItemsInMenuBoard(RearMenuBoard&) {
  return static_cast<int>(curSubMenuItems_.size());
}

void RearViewController::configMenuCell(RearMenuCell& cell, int index) {
  if (index < 0 || index >= static_cast<int>(curSubMenuItems_.size())) return;
  auto& item = curSubMenuItems_[static_cast<std::size_t>(index)];
  // The title is decided at each fill, so the entry follows a login or logout at the next reload.
  // It is written into the item because updateWithItem takes the title from there.
  if (item->appComponentType == RearSubMenuItem::kLogoutComponent) {
    item->title = CampusSingleton::sharedInstance()->isGuestUser() ? "登录" : "注销";
  }
  cell.menuBtn()->updateWithItem(*item);
  // Cells are reused, so the mark is set both ways on each fill; otherwise one entry's mark would
  // remain on the next entry shown in that cell.
  cell.menuBtn()->showNewTip(shouldDisplayNewTip(item->appComponentType));
}

void RearViewController::didSelectItemInMenuBoard(RearMenuBoard&, int index) {
  if (index < 0 || index >= static_cast<int>(curSubMenuItems_.size())) return;
  // Copied out before the delegate is called, so the type stays valid even if that call leads to a
  // rebuilt curSubMenuItems_.
  const std::uint16_t type = curSubMenuItems_[static_cast<std::size_t>(index)]->appComponentType;
  // The menu closes unless the delegate clears this flag, which only the ordinary path lets it do.
  // A quick-launch choice or a missing delegate therefore closes it. The quick-launch mode itself
  // ends later, in didConcealRearViewController.
  bool hide = true;
  if (auto delegate = m_delegate_.lock()) {
    if (selectQuickLaunchMode_) {
      delegate->didSelectQuickLaunchAppComponent(type);
    } else {
      delegate->didSelectRearSubMenuWithComponentType(type, &hide);
    }
  }
  if (hide && recoverFrontView_) recoverFrontView_();
}

// ---- badges ----

bool RearViewController::shouldDisplayNewTip(std::uint16_t type) {
  // Type 2 gathers the counts of 2, 5 and 7: with counts 0, 0 and 3 it is marked, while entries 5
  // and 7 themselves never are. Type 6 is a plain yes or no, and other types carry no mark.
  if (type == 2) {
    for (int t : {2, 5, 7}) {
      if (CampusSingleton::appComponentDataForType(t).intValue() >= 1) return true;
    }
    return false;
  }
  if (type == 6) return CampusSingleton::appComponentDataForType(6).boolValue();
  return false;
}

// A group is marked as soon as one of its entries would be, by the same test the board's cells
// use, so bar and board agree. A 0 ends the list.
bool RearViewController::shouldDisplayTipWithItem(const RearMenuItem& item) {
  for (std::uint16_t type : item.componentTypes) {
    if (type == 0) break;
    if (shouldDisplayNewTip(type)) return true;
  }
  return false;
}

void RearViewController::appComponentDataChanged() {
  if (!isViewLoaded()) return;
  // The reload renews the marks inside the open group, and updateNewTips those on the bar, which
  // also cover the groups not open.
  reloadSubMenusWithMainTag(selectedMenuBtn_ ? selectedMenuBtn_->tag() : 0);
  updateNewTips();
}

void RearViewController::updateNewTips() {
  for (std::size_t i = 0; i < leftBarNewTips_.size() && i < leftBarItems_.size(); ++i) {
    leftBarNewTips_[i]->setHidden(!shouldDisplayTipWithItem(*leftBarItems_[i]));
  }
}

// ---- the person ----

void RearViewController::updatePersonInfo() {
  // Nothing is lost while the view is unbuilt, as viewWillAppear calls this each time the menu
  // appears.
  if (!isViewLoaded()) return;
  auto session = CampusSingleton::sharedInstance();
  topHeaderView_->updateWithStudent(session->student());
  // The component lists depend on the account, so they are filled before the board reloads and
  // before the group marks are worked out from them.
  fillComponents();
  reloadSubMenusWithMainTag(selectedMenuBtn_ ? selectedMenuBtn_->tag() : 0);
  updateNewTips();
  refreshStatus();
}

void RearViewController::refreshNotice() {
  if (!isViewLoaded()) return;
  // The cast gives null when the session has no credits record or holds another type, and the
  // header is then handed that null.
  topHeaderView_->updateWithCreditInfo(
      dynamic_cast<const DMCreditsInfo*>(CampusSingleton::sharedInstance()->creditInfo().get()));
}

void RearViewController::sendGuestRefused() {
  Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
}

void RearViewController::refreshStatus() {
  // Presence messages can arrive before viewDidLoad has made the mark; viewDidLoad calls this
  // itself once it exists.
  if (!statusImage_) return;
  auto session = CampusSingleton::sharedInstance();
  if (session->isGuestUser()) {
    statusImage_->setHidden(true);
    return;
  }
  // The picture is chosen before the mark is unhidden, so no outdated state shows after a guest
  // has signed in.
  setOnline(XMPPConnetHandle::sharedInstance()->isOwnOnline());
  statusImage_->setHidden(false);
}

void RearViewController::setOnline(bool online) {
  // The mark is visible when shown (the old code left it transparent).
  statusImage_->setAlpha(1);
  statusImage_->setImage(gfx::Image::named(online ? "online" : "away"));
}

void RearViewController::changeOnlineStatus() {
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    sendGuestRefused();
    return;
  }
  // The order of the two choices fixes their meaning in the handler below: index 0 goes online,
  // index 1 sends "away". Any other index just drops the sheet. A guest does not get this far.
  statusSheet_ = TinySheet::create("在线状态", "取消", "", {"我在线上", "隐身"});
  std::weak_ptr<RearViewController> weak = std::static_pointer_cast<RearViewController>(shared_from_this());
  statusSheet_->setClickedButtonAtIndex([weak](int index) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 0) self->onLine();
    if (index == 1) self->away();
    self->statusSheet_.reset();
  });
  statusSheet_->showInView(view().get());
}

// Sends the presence without touching the mark, which follows when kTaskMsgPresenceChanged reaches
// refreshStatus.
void RearViewController::onLine() { XMPPConnetHandle::sharedInstance()->changPresence("chat"); }

void RearViewController::away() { XMPPConnetHandle::sharedInstance()->changPresence("away"); }

void RearViewController::goToCredits() {
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    sendGuestRefused();
    return;
  }
  // Closing and opening take separate routes, the container's callback and the delegate, and each
  // is skipped if it is not there. The menu is asked to close before the credits screen is
  // requested.
  if (recoverFrontView_) recoverFrontView_();
  if (auto delegate = m_delegate_.lock()) delegate->gotoCredtisView();
}

// ---- following the reveal container ----

void RearViewController::applyFollow(double scale, double alpha) {
  // The one place where the menu's scale is set, for drags and for animations alike. Content and
  // dimming layer get the same transform so that they keep covering each other.
  if (!isViewLoaded()) return;
  scale_ = scale;
  const auto t = gfx::AffineTransform::makeScale(scale, scale);
  contentView_->setTransform(t);
  alphaView_->setTransform(t);
  alphaView_->setAlpha(alpha);
}

void RearViewController::willRevealRearViewController() { applyFollow(kClosedScale, kClosedAlpha); }

// Turns a drag into v, a part of kFollowDistance: at half the distance the scale is kClosedScale +
// 0.01 and the dimming half of kClosedAlpha, at the full distance the dimming is gone. min holds
// the end state when the finger goes further. For moveToLeft the offset's sign is turned, and any
// other direction counts as the full distance.
void RearViewController::revealingViewWith(const base::Value& progress) {
  const std::string direction = progress["direction"].stringValue();
  const double offset = progress["offset"].doubleValue();
  double v = kFollowDistance;
  if (direction == "moveToRight") v = std::min(offset, kFollowDistance);
  if (direction == "moveToLeft") v = std::min(-offset, kFollowDistance);
  applyFollow(kClosedScale + 0.02 * v / kFollowDistance, kClosedAlpha * (1 - v / kFollowDistance));
}

void RearViewController::didRevealRearViewController() {
  if (alphaView_) alphaView_->setAlpha(0);
}

void RearViewController::RevealRearViewAnimation() {
  std::weak_ptr<RearViewController> weak = std::static_pointer_cast<RearViewController>(shared_from_this());
  // Goes to full size without dimming from wherever the drag left off.
  ui::View::animate(0.15, [weak] {
    if (auto self = weak.lock()) self->applyFollow(1, 0);
  });
}

void RearViewController::willConcealRearViewController() {
  if (alphaView_) alphaView_->setAlpha(0);
}

// The reverse of revealingViewWith, for moveToLeft only. p is the part still open: after a quarter
// of the distance p = 0.75, the scale is kClosedScale + 0.015 and the dimming a quarter of
// kClosedAlpha.
void RearViewController::concealingViewWith(const base::Value& progress) {
  if (progress["direction"].stringValue() != "moveToLeft") return;
  const double v = std::min(-progress["offset"].doubleValue(), kFollowDistance);
  const double p = (kFollowDistance - v) / kFollowDistance;
  applyFollow(kClosedScale + 0.02 * p, kClosedAlpha * (1 - p));
}

void RearViewController::ConcealRearViewAnimation() {
  std::weak_ptr<RearViewController> weak = std::static_pointer_cast<RearViewController>(shared_from_this());
  ui::View::animate(0.15, [weak] {
    if (auto self = weak.lock()) self->applyFollow(kClosedScale, kClosedAlpha);
  });
}

void RearViewController::didConcealRearViewController() {
  if (alphaView_) alphaView_->setAlpha(0);
  // The mode lasts for one opening, however the menu was closed; if it stayed on, taps at the next
  // ordinary opening would still pick quick-launch entries.
  if (selectQuickLaunchMode_) {
    selectQuickLaunchMode_ = false;
    hideTopCover();
  }
}

// ---- the grid's replacement mode ----

void RearViewController::willRevealRearViewControllerWithSelectQuickLaunchMode() {
  // Set first, because showTopCover returns while the view is unbuilt; viewDidLoad then reads this
  // flag and puts up the cover.
  selectQuickLaunchMode_ = true;
  showTopCover();
}

void RearViewController::showTopCover() {
  if (!isViewLoaded()) return;
  if (!selectQuickLaunchTopView_) {
    // At 98 pt the cover reaches 8 pt below the header, over the top of the menu. It is made once
    // and kept until hideTopCover releases it.
    selectQuickLaunchTopView_ = ui::ImageView::create(gfx::Rect(0, 0, kRevealWidth, 98));
    if (auto picture = gfx::Image::named("rear_top_selectedmode_bg")) {
      const gfx::Size s = picture->size();
      selectQuickLaunchTopView_->setImage(
          picture->resizable(gfx::EdgeInsets(s.height - 10, s.width - 10, s.height - 5, s.width - 5)));
    }
  }
  contentView_->addSubview(selectQuickLaunchTopView_);
}

void RearViewController::hideTopCover() {
  if (selectQuickLaunchTopView_) selectQuickLaunchTopView_->removeFromSuperview();
  selectQuickLaunchTopView_.reset();
}

// ---- results ----

bool RearViewController::handleMessage(int type, int, base::Value arg) {
  switch (type) {
    case kTaskMsgReadStudentAsync: {
      if (!arg.isArray() || arg.count() == 0) return true;
      const base::Value row = arg[std::size_t{0}];
      // The record read may be another student's, so only a row with the own user id refreshes the
      // header.
      if (row["_student_user_id"].stringValue() == dmStudent_["user_id"].stringValue()) updatePersonInfo();
      return false;
    }
    case kTaskMsgOwnProfileSaving:
      // Renewed before the refresh, so that later rows are compared with the current profile.
      dmStudent_ = CampusSingleton::sharedInstance()->student();
      updatePersonInfo();
      return false;
    case kTaskMsgPresenceChanged:
      refreshStatus();
      return false;
    case kTaskMsgRevealOpenedByGesture:
    case kTaskMsgCreditsChanged:
      refreshNotice();
      return true;
    case kTaskMsgRevealWillOpen:
      willRevealRearViewController();
      return true;
    case kTaskMsgComponentReplaceAsked:
      willRevealRearViewControllerWithSelectQuickLaunchMode();
      return true;
    case kTaskMsgRevealDidOpen:
      didRevealRearViewController();
      return true;
    case kTaskMsgRevealOpening:
      revealingViewWith(arg);
      return true;
    case kTaskMsgRevealSettledAway:
      RevealRearViewAnimation();
      return true;
    case kTaskMsgRevealWillClose:
      willConcealRearViewController();
      return true;
    case kTaskMsgRevealDidClose:
      didConcealRearViewController();
      return true;
    case kTaskMsgRevealClosing:
      concealingViewWith(arg);
      return true;
    case kTaskMsgRevealSettledCentre:
      ConcealRearViewAnimation();
      return true;
    case kTaskMsgNewVersionAnnounced:
      updatePersonInfo();
      return false;
    default:
      return false;
  }
}

// ---- the music bar ----

void RearViewController::playMusicNotification(const base::Value& userInfo) {
  // A payload that is no dictionary becomes an empty one and not nil, since nil means "no song" to
  // showBottomView, replayMusic and viewDidDisappear.
  musicInfo_ = userInfo.isDictionary() ? userInfo : base::Value::dictionary();
  AudioPlayerManager::defaultMusicPlayerManager()->registerObserverWithAudioDataSource(
      std::static_pointer_cast<RearViewController>(shared_from_this()));
  showBottomView(true);
}

// Fades the music bar in or out and gives the menu the height that is left. The control is made
// when first needed and then kept, its tag holding the state: 1 shown, 0 hidden. A request to show
// without a song counts as a request to hide.
void RearViewController::showBottomView(bool flag) {
  const bool show = flag && !musicInfo_.isNil();
  if (!contentView_ || !menuPartView_) return;
  const double H = contentView_->bounds().size.height;
  const double B = H - kHeaderHeight;
  const double h = TabrinMusicControl::viewHeight();
  std::weak_ptr<RearViewController> weak = std::static_pointer_cast<RearViewController>(shared_from_this());
  if (show && !musicControl_) {
    musicControl_ = TabrinMusicControl::initWithStopButton(true);
    musicControl_->setFrame(gfx::Rect(0, H - h, kRevealWidth, h));
    musicControl_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin);
    musicControl_->setLineColor(gfx::Color::fromRGB255(231, 227, 231));
    musicControl_->setBorderColor(gfx::Color::fromRGB255(231, 227, 231));
    musicControl_->setBackgroundColor(gfx::Color::fromRGB255(255, 251, 255));
    musicControl_->setAlpha(0);
    musicControl_->setDataSource(std::static_pointer_cast<RearViewController>(shared_from_this()));
    musicControl_->stopBtn()->addTarget(weak, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->actionStopPlay();
    }, ui::kControlEventTouchUpInside);
    contentView_->addSubview(musicControl_);
  }
  if (!musicControl_) return;
  // Done before the early return below, so a second song started while the bar is up still gets
  // its identifier across.
  if (show) musicControl_->setIdentifier(musicInfo_["identifier"].stringValue());
  // Already in the wanted state: no new animation and no change of the titles.
  if ((musicControl_->tag() != 0) == show) return;
  musicControl_->setTag(show ? 1 : 0);
  ui::View::animate(0.3, [weak, show, B, h] {
    auto self = weak.lock();
    if (!self) return;
    self->toggleVerticalMode(!show);
    self->musicControl_->setAlpha(show ? 1 : 0);
    gfx::Rect frame = self->menuPartView_->frame();
    // With a content height of 568, B is 478, and a music bar of 50 leaves 428 for the menu. Group
    // bar and board follow through their flexible heights.
    frame.size.height = show ? B - h : B;
    self->menuPartView_->setFrame(frame);
  });
}

void RearViewController::actionStopPlay() {
  // Only announces the wish to stop. The bar and musicInfo_ stay until playFinished is told of an
  // unsuccessful end.
  base::NotificationCenter::defaultCenter().post(AudioPlayerManager::kStopGlobalMusic, nullptr, musicInfo_);
}

void RearViewController::replayMusic() {
  // The song may have been cleared in the second between its end and this call.
  if (musicInfo_.isNil()) return;
  AudioPlayerManager::defaultMusicPlayerManager()->playAudioWithURL(
      musicInfo_["url"].stringValue(), std::static_pointer_cast<RearViewController>(shared_from_this()));
}

// This and the next two answer from musicInfo_ when asked, so replacing it is enough to change
// what the music bar reads.
std::string RearViewController::identifier() const { return musicInfo_["identifier"].stringValue(); }

std::string RearViewController::musicName(TabrinMusicControl&) { return musicInfo_["name"].stringValue(); }

std::string RearViewController::musicURL(TabrinMusicControl&) { return musicInfo_["url"].stringValue(); }

void RearViewController::playFinished(AudioPlayerManager& player, bool successfully, float duration) {
  (void)duration;
  // The end of a song played for another data source does not concern this menu.
  if (!player.isUsingAudioDataSource(*this)) return;
  // A song that ended normally starts again after a second, unless disable_loop is set; in that
  // case the bar and musicInfo_ stay as they are.
  if (successfully) {
    if (musicInfo_["disable_loop"].boolValue()) return;
    std::weak_ptr<RearViewController> weak = std::static_pointer_cast<RearViewController>(shared_from_this());
    // The name "replayMusic" is what viewDidDisappear uses to cancel the pending call, so both
    // places must keep the same text.
    base::MainLoop::current().performAfterDelay(weak, 1.0, [weak] {
      if (auto self = weak.lock()) self->replayMusic();
    }, "replayMusic");
    return;
  }
  // An unsuccessful end finishes the song for this menu: it gives up its registration, hides the
  // bar and clears musicInfo_, so nothing is left to replay.
  player.unregisterObserverWithAudioDataSource(this);
  showBottomView(false);
  musicInfo_ = base::Value();
}
