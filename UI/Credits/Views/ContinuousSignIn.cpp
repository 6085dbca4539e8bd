#include "UI/Credits/Views/ContinuousSignIn.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TabrinNumberView.h"

BASE_REGISTER_CLASS(ContinuousSignIn, ui::View)

namespace {

constexpr double kWidth = 300;  // NaviBarAlertView::defautlWidth()
constexpr double kHeight = 230;
constexpr double kNumberHeight = 30;

struct Kind {
  int type;
  const char* closed;
  const char* title;
  const char* opened;
};

constexpr Kind kKinds[] = {
    {ContinuousSignIn::kCopper, "credits_crop.jpg", "点击开取铜宝箱", "credits_crop_open.jpg"},
    {ContinuousSignIn::kSilver, "credits_silver.jpg", "点击开取银宝箱", "credits_silver_open.jpg"},
    {ContinuousSignIn::kGold, "credits_gold.jpg", "点击开取金宝箱", "credits_gold_open.jpg"},
};

const Kind* kindOf(int type) {
  for (const Kind& k : kKinds) {
    if (k.type == type) return &k;
  }
  return nullptr;
}

// The chests whose opening is pending or done, kept for the whole run: a view that goes away
// while its request is unanswered leaves its chest here, so no later view sends it again.
struct Claims {
  std::mutex mutex;
  std::set<std::string> ids;
};

Claims& claims() {
  static auto* held = new Claims();
  return *held;
}

bool claim(const std::string& id) {
  std::lock_guard<std::mutex> lock(claims().mutex);
  return claims().ids.insert(id).second;
}

void release(const std::string& id) {
  std::lock_guard<std::mutex> lock(claims().mutex);
  claims().ids.erase(id);
}

// Set once the process is ending: a chest let go by the teardown is no chest the user left, and
// the message bus and its plug-ins may already be gone.
std::atomic<bool> g_exiting{false};

void watchForExit() {
  static const bool watching = [] {
    std::atexit([] { g_exiting = true; });
    return true;
  }();
  (void)watching;
}

void sendOpeningRequest(const std::string& chestId) {
  auto action = base::make<CreditsAction>();
  action->initWithUrl(ApiURL::user("/credit/%@/chest", {chestId}), "POST");
  Global::sendMessage(kTaskMsgOpenChest, base::Value(action));
}

// The digits are laid from the number view's left edge; the view is narrowed to them and
// centred across the chest, so a short number does not sit left of the picture's middle.
void centreDigits(TabrinNumberView& number, double width) {
  double end = 0;
  for (const auto& digit : number.subviews()) end = std::max(end, digit->frame().maxX());
  gfx::Rect frame = number.frame();
  frame.origin.x = (width - end) / 2;
  frame.size.width = end;
  number.setFrame(frame);
}

ui::Interface buildLayout() {
  ui::Interface layout;
  auto view = base::make<ContinuousSignIn>();
  view->setFrame(gfx::Rect(0, 0, kWidth, kHeight));
  view->setBackgroundColor(gfx::Color::fromRGB255(250, 246, 238));

  auto chest = ui::ImageView::create(gfx::Rect((kWidth - 120) / 2, 12, 120, 100));
  view->addSubview(chest);
  auto line = ui::Label::create(gfx::Rect(0, 118, kWidth, 20));
  line->setFont(gfx::Font::boldSystemFont(14));
  line->setTextColor(gfx::Color::fromRGB255(138, 90, 43));
  line->setBackgroundColor(gfx::Color::clear());
  line->setTextAlignment(gfx::TextAlignment::Center);
  view->addSubview(line);
  auto number = base::make<TabrinNumberView>(gfx::Rect((kWidth - 90) / 2, 142, 90, kNumberHeight));
  view->addSubview(number);
  auto open = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(50, 182, kWidth - 100, 36));
  open->setBackgroundColor(gfx::Color::fromRGB255(205, 71, 51));
  open->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  open->setTitleColor(gfx::Color::white(), ui::kControlStateDisabled);
  open->layer().setCornerRadius(6);
  view->addSubview(open);

  layout.topLevel.push_back(view);
  layout.outlets["chest"] = chest;
  layout.outlets["continueLable"] = line;
  layout.outlets["numberView"] = number;
  layout.outlets["open"] = open;
  return layout;
}

BASE_REGISTER_AT_START(ui::InterfaceRegistry::registerInterface(ContinuousSignIn::kInterfaceName, buildLayout));

}  // namespace

ContinuousSignIn::ContinuousSignIn() { watchForExit(); }

ContinuousSignIn::~ContinuousSignIn() {
  // Unopened, failed or unanswered: the chest is opened anyway on the way out, unless an
  // opening for it is already pending.
  if (g_exiting) return;
  if (!openFlag_ && !chestId_.empty() && claim(chestId_)) sendOpeningRequest(chestId_);
}

std::shared_ptr<ContinuousSignIn> ContinuousSignIn::load() {
  ui::Interface layout = ui::InterfaceRegistry::load(kInterfaceName);
  auto view = std::dynamic_pointer_cast<ContinuousSignIn>(layout.root());
  if (!view) return nullptr;
  view->chest_ = layout.outlet<ui::ImageView>("chest");
  view->continueLable_ = layout.outlet<ui::Label>("continueLable");
  view->numberView_ = layout.outlet<TabrinNumberView>("numberView");
  auto open = layout.outlet<ui::Button>("open");
  view->open_ = open;
  if (open) {
    std::weak_ptr<ContinuousSignIn> weak = view;
    open->addTarget(view, [weak](ui::Control& sender) {
      if (auto self = weak.lock()) self->openChest(sender);
    }, ui::kControlEventTouchUpInside);
  }
  return view;
}

std::shared_ptr<ContinuousSignIn> ContinuousSignIn::showChest(const CredtisActionHandler::SignInChest& reward) {
  auto view = load();
  if (!view) return nullptr;
  view->setChestId(reward.chestId);
  view->setType(reward.chestType);
  if (auto line = view->continueLable()) line->setText(reward.title);
  if (auto number = view->numberView()) {
    number->setNumber(reward.nowCredit);
    centreDigits(*number, view->bounds().width());
  }
  view->setCredits(reward.nowCredit);
  if (BaseAlertView::isShow()) return nullptr;  // one pop-up at a time
  const gfx::Size screen = gfx::Screen::bounds().size;
  auto alert = NaviBarAlertView::create(gfx::Rect(0, 0, screen.width, screen.height - 20), view);
  alert->setShowButton(true);
  alert->setNaviBarTitle(reward.title);
  // From here on the pop-up on screen holds the view.
  alert->show();
  return view;
}

std::string ContinuousSignIn::closedPicture(int type) {
  const Kind* k = kindOf(type);
  return k ? k->closed : "";
}

std::string ContinuousSignIn::openPicture(int type) {
  const Kind* k = kindOf(type);
  return k ? k->opened : "";
}

std::string ContinuousSignIn::openTitle(int type) {
  const Kind* k = kindOf(type);
  return k ? k->title : "";
}

void ContinuousSignIn::layoutSubviews() {
  ui::View::layoutSubviews();
  const Kind* k = kindOf(type_);
  if (!k) return;
  // The open picture stays once the chest is open.
  if (auto chest = chest_.lock(); chest && !openFlag_) chest->setImage(gfx::Image::named(k->closed));
  if (auto open = open_.lock()) open->setTitle(k->title, ui::kControlStateNormal);
}

bool ContinuousSignIn::sendOpening() {
  if (chestId_.empty() || !claim(chestId_)) return false;
  awaiting_ = true;
  sendOpeningRequest(chestId_);
  return true;
}

void ContinuousSignIn::openChest(ui::Control& sender) {
  if (!observing_) {
    observing_ = true;
    std::weak_ptr<ContinuousSignIn> weak = std::static_pointer_cast<ContinuousSignIn>(shared_from_this());
    observer_ = base::NotificationCenter::defaultCenter().addObserver(
        weak, kOpenedNotification, nullptr, [weak](const base::Notification& n) {
          if (auto self = weak.lock()) self->openChestCallback(n);
        });
  }
  sendOpening();
  sender.setEnabled(false);
}

void ContinuousSignIn::openChestCallback(const base::Notification& notification) {
  // Answers to openings this view did not send (another chest's, or one already answered)
  // are not this chest's outcome.
  if (!awaiting_) return;
  awaiting_ = false;
  if (notification.userInfo["status"].intValue() != 0) {
    // Refused: the chest was not opened, so it may be tried again.
    release(chestId_);
    if (auto open = open_.lock()) open->setEnabled(true);
    ResourceHandler::showToast(kFailureToast);
    return;
  }
  openFlag_ = true;
  const Kind* k = kindOf(type_);
  if (auto chest = chest_.lock(); chest && k) {
    chest->setImage(gfx::Image::named(k->opened));
    chest->setNeedsDisplay();
  }
  // The open chest says what it gave: on its (disabled) button, and once as a toast.
  if (auto open = open_.lock()) open->setTitle(base::format(kWonTitle, credits_), ui::kControlStateDisabled);
  ResourceHandler::showToast(base::format(kWonToast, credits_));
}
