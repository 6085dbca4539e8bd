/*
 * Runs the binding screen around one number, the kind: 0 is the phone, 1 to 3 are the outside
 * accounts. It indexes the text tables, is stored as the tab's tag and is what the account is
 * asked about. layoutCategoryView makes a tab for each unbound kind, and updateView shows the page
 * of the selected one. A phone binding goes out from bindMobile; an outside one goes through the
 * authoriser, whose message leads to doBindWithWeiboType. Both answers arrive in handleMessage,
 * which records the new name on the account and lays out the tabs again.
 */
#include "UI/Settings/AccountBindController.h"

#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Settings/ThirdPartyAuthoriser.h"
#include "UI/Settings/ThirdPartyBindView.h"
#include "UI/DigPost/Models/DetailResultMatch.h"

BASE_REGISTER_CLASS(AccountBindController, TabrinContainerController)

namespace {

// Indexed by kind, as is kBoundToasts below. A new kind needs an entry at the same place in both
// tables and a higher kKinds.
constexpr const char* kTabTitles[] = {"手机号", "腾讯", "新浪", "人人"};
constexpr const char* kBoundToasts[] = {"已绑定手机号", "已绑定腾讯账号", "已绑定新浪账号", "已绑定人人账号"};
constexpr int kKinds = 4;

// One slot shared by every instance of the screen, empty until setThirdPartyAuthoriser fills it.
// It is returned by reference so that the setter can assign through it.
std::shared_ptr<ThirdPartyAuthoriser>& authoriserSlot() {
  static std::shared_ptr<ThirdPartyAuthoriser> authoriser;
  return authoriser;
}

// Without a current account nothing counts as bound, so all four tabs are offered.
bool isBound(int kind) {
  auto account = DMAccount::currentAccount();
  return account && account->isBindWithAccountType(kind);
}

}  // namespace

AccountBindController::AccountBindController() = default;
AccountBindController::~AccountBindController() = default;

void AccountBindController::setThirdPartyAuthoriser(std::shared_ptr<ThirdPartyAuthoriser> authoriser) {
  authoriserSlot() = std::move(authoriser);
}

void AccountBindController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("绑定账号");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

// Both container views must exist before layoutCategoryView runs, because it fills the strip and,
// through updateView, creates the first page inside switchContentView_.
void AccountBindController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  const gfx::Rect area = contentView()->contentArea();
  const double width = contentView()->bounds().width();
  categoryView_ = ui::View::create(gfx::Rect(0, 0, width, kCategoryHeight));
  // Rounded top corners only: the mask reaches 8 points below the strip.
  auto mask = ui::Layer::create();
  mask->setFrame(gfx::Rect(0, 0, width, kCategoryHeight + 8));
  // A mask works by opacity, so the colour only has to be opaque; with none, the strip would not
  // be seen.
  mask->setBackgroundColor(gfx::Color::black());
  mask->setCornerRadius(8);
  categoryView_->layer().setMask(mask);
  contentView()->addSubview(categoryView_);
  // The pages start 2 points below the 60-point strip and reach down to the bottom of the content
  // area, hence the area's lower edge minus 62.
  switchContentView_ = ui::View::create(gfx::Rect(area.x(), 62, area.width(), area.y() + area.height() - 62));
  contentView()->addSubview(switchContentView_);
  layoutCategoryView();
  progressHUB_ = ui::ProgressHUD::create(view());
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);
}

// Rebuilds the strip from what the account reports now, so the account must be updated before the
// call. With the phone and Sina bound, open is {1, 3}: on a strip 320 wide that gives two tabs of
// 160, and the Tencent one is selected.
void AccountBindController::layoutCategoryView() {
  std::vector<int> open;
  for (int kind = 0; kind < kKinds; ++kind)
    if (!isBound(kind)) open.push_back(kind);
  if (open.empty()) {
    // Everything is bound: the screen closes once the current pass is over.
    auto self = std::static_pointer_cast<AccountBindController>(shared_from_this());
    // The call may come from viewDidLoad or from the middle of handleMessage, so the pop waits for
    // the main loop. The strong capture keeps the controller alive until then.
    base::MainLoop::current().performAfterDelay(self, 0, [self] { self->popOut(); });
    return;
  }
  while (!categoryView_->subviews().empty()) categoryView_->subviews().back()->removeFromSuperview();
  const gfx::Rect strip = categoryView_->bounds();
  const double tabWidth = strip.width() / static_cast<double>(open.size());
  // The old selection is a button just removed from the strip. Clearing it lets the loop select
  // the first new tab, which is the lowest unbound kind.
  selectedSwitchBtn_.reset();
  for (std::size_t i = 0; i < open.size(); ++i) {
    auto button = base::make<SwitchButton>(gfx::Rect(strip.x() + tabWidth * static_cast<double>(i), strip.y(),
                                                     tabWidth, strip.height()));
    configSwitchBtn(*button, open[i]);
    categoryView_->addSubview(button);
    if (!selectedSwitchBtn_) selectedSwitchBtn_ = button;
  }
  // Never null here: open has at least one entry, so the loop has set it.
  selectedSwitchBtn_->setSwitchSelected(true);
  updateView();
}

void AccountBindController::configSwitchBtn(SwitchButton& button, int accountType) {
  button.setTitle(kTabTitles[accountType], ui::kControlStateNormal);
  button.setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
  button.titleLabel()->setNumberOfLines(2);
  button.titleLabel()->setFont(gfx::Font::systemFont(14));
  // The tag carries the kind, since a tab's position says nothing about it once some kinds are
  // missing. updateView and actionBind read it back.
  button.setTag(accountType);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  button.addTarget(
      weakSelf,
      [weakSelf](ui::Control& control) {
        auto self = std::static_pointer_cast<AccountBindController>(weakSelf.lock());
        if (self) self->actionSwitch(static_cast<SwitchButton&>(control));
      },
      ui::kControlEventTouchUpInside);
}

// A tap on the selected tab changes nothing. Otherwise the old tab is deselected before the
// pointer moves on, as it could not be reached afterwards.
void AccountBindController::actionSwitch(SwitchButton& button) {
  if (selectedSwitchBtn_.get() == &button) return;
  if (selectedSwitchBtn_) selectedSwitchBtn_->setSwitchSelected(false);
  selectedSwitchBtn_ = std::static_pointer_cast<SwitchButton>(button.shared_from_this());
  selectedSwitchBtn_->setSwitchSelected(true);
  updateView();
}

// The page to show is fetched through its getter, which creates it on first use; the page to hide
// is reached through the member, so that hiding never creates one.
void AccountBindController::updateView() {
  if (!selectedSwitchBtn_) return;
  const int kind = selectedSwitchBtn_->tag();
  if (kind == 0) {
    mobileBindView()->setHidden(false);
    if (thirdPartyBindView_) thirdPartyBindView_->setHidden(true);
  } else {
    // Puts the keyboard away, as the phone page with its input fields is about to be hidden.
    view()->endEditing(true);
    thirdPartyBindView()->setWeiboType(kind);
    thirdPartyBindView_->setHidden(false);
    if (mobileBindView_) mobileBindView_->setHidden(true);
  }
}

// One page serves kinds 1 to 3 and is switched by setWeiboType. The button's handler is therefore
// attached once, at creation, and actionBind looks up the selected kind at the time of the tap.
const std::shared_ptr<ThirdPartyBindView>& AccountBindController::thirdPartyBindView() {
  if (!thirdPartyBindView_) {
    thirdPartyBindView_ = base::make<ThirdPartyBindView>(switchContentView_->bounds());
    switchContentView_->addSubview(thirdPartyBindView_);
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    thirdPartyBindView_->bindBtn()->addTarget(
        weakSelf,
        [weakSelf](ui::Control&) {
          if (auto self = std::static_pointer_cast<AccountBindController>(weakSelf.lock())) self->actionBind();
        },
        ui::kControlEventTouchUpInside);
  }
  return thirdPartyBindView_;
}

const std::shared_ptr<MobileBindView>& AccountBindController::mobileBindView() {
  if (!mobileBindView_) {
    mobileBindView_ = base::make<MobileBindView>(switchContentView_->bounds());
    switchContentView_->addSubview(mobileBindView_);
    if (auto binder = mainKeyboardBinder()) {
      binder->setScrollView(mobileBindView_);
      binder->setBoardScrollable(true);
    }
    auto self = std::static_pointer_cast<AccountBindController>(shared_from_this());
    // The aliasing pointer shares ownership with self but points at its delegate base. The page
    // stores it weakly, so it stays valid as long as the controller lives and does not keep it
    // alive.
    mobileBindView_->setMobileBindDelegate(
        std::weak_ptr<MobileBindViewDelegate>(std::shared_ptr<MobileBindViewDelegate>(self, this)));
  }
  return mobileBindView_;
}

// Only starts the authorisation. The binding itself is sent later, when kTaskMsgOutsideAuthorized
// arrives. A kind already bound gets its toast instead.
void AccountBindController::actionBind() {
  if (!selectedSwitchBtn_) return;
  const int kind = selectedSwitchBtn_->tag();
  if (isBound(kind)) {
    reportHasBindWithType(kind);
    return;
  }
  if (auto authoriser = authoriserSlot()) {
    authoriser->authoriseForWeiboType(kind);
  } else {
    TLOG_INFO("account binding: no outside-account manager for kind %d", kind);
  }
}

std::shared_ptr<ThirdPartyAuthoriser> AccountBindController::thirdPartyAuthoriser() { return authoriserSlot(); }

std::string AccountBindController::sendOutsideBind(int type) {
  auto authoriser = authoriserSlot();
  const base::Value info = authoriser ? authoriser->thirdPartyAccountInfoForWeiboType(type) : base::Value();
  // Two digits of kind, then the service's id: kind 2 with the id "abc" gives "02_abc".
  std::string name = base::format("%02d_%@", type, info["open_id"]);
  // Through the bus directly: leaving the screen does not cancel the binding.
  Global::sendMessage(kTaskMsgUpdateResource,
                      base::Value::array({base::Value(ApiURL::user("/campus/auth/bind")),
                                          base::Value::dictionary({{"account_name", base::Value(name)},
                                                                   {"password", info["token"]},
                                                                   {"expires_time", info["expires_time"]}})}));
  return name;
}

// Compares only the last three path segments, so whatever stands before them does not matter. The
// length check comes first because n is unsigned and n - 3 would wrap on a shorter path.
bool AccountBindController::isOutsideBindAnswer(const base::Value& arg) {
  const std::vector<std::string> path = requestPathSegments(arg);
  const std::size_t n = path.size();
  return n >= 3 && path[n - 3] == "campus" && path[n - 2] == "auth" && path[n - 1] == "bind";
}

const char* AccountBindController::outsideBindRefusal(int result) {
  switch (result) {
    case 452: return "该帐号不是qq，sina，renren的帐号不能绑定";
    case 453: return "该帐号已经被绑定";
    case 457: return "该帐号已被使用";
    default: return nullptr;
  }
}

// Keeps what handleMessage needs for the answer: the flag to recognise it, the kind for the toast
// and the name to add to the account.
void AccountBindController::doBindWithWeiboType(int type) {
  awaitingOutsideBind_ = true;
  bindingKind_ = type;
  bindingAccount_ = sendOutsideBind(type);
}

void AccountBindController::reportHasBindWithType(int type) {
  // The range check guards the table index; a type outside 0 to 3 shows nothing.
  if (type >= 0 && type < kKinds) ResourceHandler::showToast(kBoundToasts[type]);
}

void AccountBindController::popOut() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void AccountBindController::requestValidCode() {
  sendMessage(kTaskMsgGetValidCodeReBind,
              base::Value(ApiURL::user("/code?mobile=%@&type=2", {mobileBindView_->phoneField()->text()})));
}

void AccountBindController::bindMobile() {
  auto account = DMAccount::currentAccount();
  if (account && account->HasBindMobile()) return;
  progressHUB_->show(true);
  // Kept for the answer, where this number is added to the account as the bound name.
  bindingAccount_ = mobileBindView_->phoneField()->text();
  sendMessage(kTaskMsgReBindMobile, base::Value::array({base::Value(bindingAccount_),
                                                        base::Value(mobileBindView_->pwdField()->text()),
                                                        base::Value(mobileBindView_->validCodeField()->text())}));
}

// Returning true ends the handling here; false is the base answer for messages that are not this
// screen's and for the phone steps, even after a toast was shown.
bool AccountBindController::handleMessage(int type, int result, base::Value arg) {
  auto bound = [this] {
    progressHUB_->hide(true);
    // Must come before layoutCategoryView, which asks the account what is bound; in the other
    // order the tab just bound would stay.
    if (auto account = DMAccount::currentAccount()) account->addBindAccount(bindingAccount_);
    ResourceHandler::showToast("绑定成功");
    layoutCategoryView();
  };
  switch (type) {
    case kTaskMsgOutsideAuthorized:
      progressHUB_->show(true);
      // In this message result carries the authorised kind, not an error code.
      doBindWithWeiboType(result);
      return true;
    case kTaskMsgUpdateResource: {
      if (!awaitingOutsideBind_ || !isOutsideBindAnswer(arg)) break;
      // Cleared before the result is looked at, so success and refusal alike end the wait and a
      // later write of the same type is not taken for this answer.
      awaitingOutsideBind_ = false;
      if (result == 0) {
        bound();
        // The kind's tab has gone with the binding; the toast names what is bound now, since
        // nothing left on the screen does (a phone binding is named by the root's own text).
        reportHasBindWithType(bindingKind_);
        return true;
      }
      progressHUB_->hide(true);
      const char* refusal = outsideBindRefusal(result);
      // A result without a text of its own is passed on as unhandled, after the progress display
      // has been hidden.
      if (!refusal) return false;
      ResourceHandler::showToast(refusal);
      return true;
    }
    case kTaskMsgGetValidCodeReBind:
      // The answer concerns the phone page alone, so there is nothing to update if that page was
      // never created.
      if (!mobileBindView_) break;
      if (result == 0) {
        ResourceHandler::showToast("短信验证码发送成功，请注意查收");
        mobileBindView_->openCodeTimer();
        break;
      }
      ResourceHandler::showToast(result == 2000   ? "该手机号已有账号，请用原密码直接登录。\n若忘记密码，请重新设置。"
                        : result == 2002 ? "验证码请求过于频繁"
                        : result == 6    ? "手机号输入有误,请重新输入!"
                                         : "发送失败");
      mobileBindView_->resetCodeState();
      break;
    case kTaskMsgReBindMobile:
      if (result == 0) {
        bound();
      } else {
        progressHUB_->hide(true);
      }
      break;
    default:
      break;
  }
  return false;
}
