/*
 * Builds the login, registration, password reset and success forms of a card under one shared
 * header image, and checks what the user types. Form changes run through refreshLoginViewWithType,
 * or registerSuccessToDisplayview for the last page: the delegate is told first, then the form is
 * built and viewType_ updated. Registration step two clears step one's container but reads the
 * phone, name and password back from the field objects that the members still hold. Both SMS code
 * forms share one button member, one countdown and the isSuccessGetCode_ flag. Three offset flags
 * record whether the delegate has been sent a keyboard "up" message for a form, so that one "down"
 * follows it.
 */
#include "UI/Login/NewLoginView.h"

#include <tuple>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ControlAdditions.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/CardScreenGround.h"
#include "UI/Common/Views/ControlsKeepTheirTaps.h"
#include "UI/Common/Views/TabrinTextField.h"

BASE_REGISTER_CLASS(NewLoginView, ui::View)

namespace {
// Code field and button must fit in one row of this width: 120 + 20 gap + 110 = 250, which leaves
// 10 spare.
constexpr double kFieldWidth = 260;
constexpr double kCodeFieldWidth = 120;
constexpr double kCodeButtonWidth = 110;
constexpr double kRowHeight = 35;
constexpr double kRowGap = 10;
constexpr double kRegisterTop = 15;
// Height of the hint row between the code row and the name row. It adds to the layout just when
// the advice is shown, and pushes the rows below it down by this much.
constexpr double kAdviceBand = 40;
// Height of the whole card, header included, once the advice row is visible. The form gets this
// minus kHeadHeight.
constexpr double kRegisterHeightWithAdvice = 410;
constexpr const char* kOrangeButton = "common_btn_orange";
// Named because two builders set it and resetCodeState has to put it back after the countdown has
// overwritten the title.
constexpr const char* kGetCodeTitle = "获取验证码";

// Maps a 0 to 255 level to an opaque grey, so grey(102) is 0.4 in each channel. The divisor has to
// be floating point: integer division would turn each level below 255 into 0.
gfx::Color grey(int level) { return gfx::Color(level / 255.0, level / 255.0, level / 255.0, 1); }


// Counts UTF-16 units, not the bytes that std::string::size() would give, so a common Chinese
// character counts as 1.
std::size_t length(const std::string& text) { return base::utf16Length(text); }
}  // namespace

// Stores the type and no more. Subviews wait for didInit because their callbacks need
// weak_from_this(), which yields an empty pointer until a shared_ptr owns the object.
NewLoginView::NewLoginView(const gfx::Rect& frame, int type) : ui::View(frame), viewType_(type) {}

void NewLoginView::alert(const std::string& title, const std::string& message, const std::string& button) {
  ui::AlertView::create(title, message, {}, button)->show();
}

// The timer's callback holds the view weakly, so a late tick would do nothing; invalidating stops
// a repeating timer that has nothing left to update.
NewLoginView::~NewLoginView() {
  if (codeTimer_) codeTimer_->invalidate();
}

std::shared_ptr<ui::TextFieldDelegate> NewLoginView::asFieldDelegate() {
  auto self = std::static_pointer_cast<NewLoginView>(shared_from_this());
  // Aliasing constructor: the result points at the delegate base but shares ownership with the
  // whole view, so no second control block arises. It needs a view already owned by a shared_ptr,
  // as shared_from_this() throws otherwise.
  return std::shared_ptr<ui::TextFieldDelegate>(self, static_cast<ui::TextFieldDelegate*>(this));
}

// Connects a button to a member function without letting the button own the view. The view owns
// its buttons, so a strong capture would form a cycle and neither would be freed. The lock also
// keeps the view alive while the action runs, which matters when the action leads the delegate to
// drop it.
void NewLoginView::onTap(ui::Button& button, void (NewLoginView::*action)()) {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  button.addTarget(
      weakSelf,
      [weakSelf, action](ui::Control&) {
        if (auto self = std::static_pointer_cast<NewLoginView>(weakSelf.lock())) ((*self).*action)();
      },
      ui::kControlEventTouchUpInside);
}

// Makes a new recognizer per call, since the header image and the registration form each need
// their own. Both end in clickToRecover.
std::shared_ptr<ui::TapGestureRecognizer> NewLoginView::recoverTap() {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<NewLoginView>(weakSelf.lock())) self->clickToRecover();
      },
      weakSelf);
  // Created on first use and kept in a member, so it lives as long as the view and is shared by
  // the recognizers made here.
  if (!controlsKeepTheirTaps_) controlsKeepTheirTaps_ = std::make_shared<ControlsKeepTheirTaps>();
  tap->setDelegate(controlsKeepTheirTaps_);
  return tap;
}

// Common settings for the card's text fields. Setting the delegate here is what brings a field
// into the keyboard flow and the phone number filter below. Callers may override the rest
// afterwards, as createLoginView does with the phone field's return key.
std::shared_ptr<TabrinTextField> NewLoginView::makeField(const gfx::Rect& frame, const std::string& placeholder) {
  auto field = TabrinTextField::create(frame);
  field->setPlaceholder(placeholder);
  field->setReturnKeyType(ui::ReturnKeyType::Done);
  field->setAlpha(0.7);
  field->setDelegate(asFieldDelegate());
  return field;
}

// Builds the parts shared by all types, the header image and close button, then branches on
// viewType_. The entry type gets tabs and a third-party panel, two types open their form at once,
// and other types stop at the shared parts.
void NewLoginView::didInit() {
  ui::View::didInit();
  const double width = bounds().width();
  layer().setCornerRadius(6);
  // Clipping is what lets the rounded corners show: the header image is a subview that fills the
  // top corners and would otherwise be drawn over them.
  layer().setMasksToBounds(true);
  setBackgroundColor(gfx::Color::white());

  headImage_ = ui::ImageView::create(gfx::Rect(0, 0, width, kHeadHeight));
  headImage_->setImage(gfx::Image::named("new_login_main_image.jpg"));
  // The image has to accept touches for the tap recognizer added to it below.
  headImage_->setUserInteractionEnabled(true);
  // Used further down by the service buttons, whose callback needs a tag as well and so can't go
  // through onTap.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  headImage_->addGestureRecognizer(recoverTap());
  addSubview(headImage_);

  auto closeImage = gfx::Image::named("new_login_close_btn");
  // Without the image the button still gets a 24 by 24 frame and can be tapped. Its right edge
  // stays 8 from the card's edge: on a card 300 wide, x is 300 - 8 - 24 = 268.
  const gfx::Size closeSize = closeImage ? closeImage->size() : gfx::Size(24, 24);
  closeBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                 gfx::Rect(width - 8 - closeSize.width, 8, closeSize.width, closeSize.height));
  closeBtn_->setImage(closeImage, ui::kControlStateNormal);
  closeBtn_->setImage(gfx::Image::named("new_login_close_focus_btn"), ui::kControlStateHighlighted);
  onTap(*closeBtn_, &NewLoginView::clickCloseAction);
  addSubview(closeBtn_);

  if (viewType_ == kTypeEntry) {
    // The title in its column on the left, the arrow after it.
    loginTypeBtn_ = TabrinHorizontalButton::create(gfx::Rect(width - 126, kHeadHeight - 30, 120, 24));
    loginTypeBtn_->setTextFirst(true);
    loginTypeBtn_->setTextAreaWidth(kLoginTypeTextWidth);
    loginTypeBtn_->setTitle("其它方式登陆", ui::kControlStateNormal);
    loginTypeBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    // The white title lies on the photograph: a dim chip under it, a little in from the
    // photograph's edges, keeps it readable on any.
    loginTypeBtn_->setBackgroundColor(gfx::Color::black().withAlpha(0.5));
    loginTypeBtn_->layer().setCornerRadius(4);
    loginTypeBtn_->titleLabel()->setFont(gfx::Font::systemFont(12));
    loginTypeBtn_->titleLabel()->setTextAlignment(gfx::TextAlignment::Right);
    loginTypeBtn_->setImage(gfx::Image::named("login_down"), ui::kControlStateNormal);
    loginTypeBtn_->setImage(gfx::Image::named("login_up"), ui::kControlStateSelected);
    onTap(*loginTypeBtn_, &NewLoginView::actionSwitchLoginType);
    addSubview(loginTypeBtn_);

    // This strip starts right below the header, the same place where the forms go, which is why
    // commonOperation hides it before a form opens.
    tabrinLoginView_ = ui::View::create(gfx::Rect(0, kHeadHeight, width, 40));
    loginBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, width / 2, 40));
    registerBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(width / 2, 0, width / 2, 40));
    const std::tuple<std::shared_ptr<ui::Button>, const char*, int> tabs[] = {{loginBtn_, "登录", 104},
                                                                               {registerBtn_, "注册", 100}};
    for (const auto& [tab, title, level] : tabs) {
      tab->setTitle(title, ui::kControlStateNormal);
      tab->setTitleColor(grey(level), ui::kControlStateNormal);
      tab->titleLabel()->setFont(gfx::Font::boldSystemFont(17));
      tab->setBackgroundColor(grey(240));
      tab->setBackgroundImage(gfx::Image::named("new_login_btn_focus"), ui::kControlStateHighlighted);
      tabrinLoginView_->addSubview(tab);
    }
    onTap(*loginBtn_, &NewLoginView::clickLoginAction);
    onTap(*registerBtn_, &NewLoginView::clickRegisterAction);
    // Added after the two tabs so that it's drawn above the seam where they meet.
    auto divider = ui::View::create(gfx::Rect(width / 2, 10, 1, 20));
    divider->setBackgroundColor(grey(196));
    tabrinLoginView_->addSubview(divider);
    addSubview(tabrinLoginView_);

    // Rests behind the header, its bottom edge level with the header's: 80 high, starting 80 above
    // that edge. actionSwitchLoginType slides it down by the same 80, so the numbers must change
    // together.
    thirdLoginView_ = ui::View::create(gfx::Rect(0, kHeadHeight - 80, width, 80));
    thirdLoginView_->setBackgroundColor(gfx::Color(224 / 255.0, 219 / 255.0, 219 / 255.0, 1));
    thirdLoginView_->setAlpha(0);
    // One row per service button. The pointer to the member lets the loop fill sinaBtn_, qqBtn_
    // and renBtn_ directly, and the tag is the kind that the delegate receives, so it can't be
    // renumbered by position.
    struct Service {
      std::shared_ptr<ui::Button>* button;
      double x;
      int tag;
      const char* image;
    };
    const Service services[] = {{&sinaBtn_, 45, 2, "login_sina"}, {&qqBtn_, 120, 1, "login_qq"},
                                {&renBtn_, 197, 3, "login_ren"}};
    for (const Service& s : services) {
      *s.button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(s.x, 15, 47, 47));
      (*s.button)->setTag(s.tag);
      (*s.button)->setImage(gfx::Image::named(s.image), ui::kControlStateNormal);
      // Copied to a local so that the callback captures a plain int by value; the services table
      // is gone once didInit returns, long before a tap.
      const int tag = s.tag;
      (*s.button)->addTarget(
          weakSelf,
          [weakSelf, tag](ui::Control&) {
            if (auto self = std::static_pointer_cast<NewLoginView>(weakSelf.lock())) self->loginWithThirdPartyAccount(tag);
          },
          ui::kControlEventTouchUpInside);
      thirdLoginView_->addSubview(*s.button);
    }
    // Inserted under the header, which must already be a subview, so the panel comes out from
    // behind the photograph and doesn't cover it.
    insertSubviewBelow(thirdLoginView_, headImage_.get());
  } else if (viewType_ == kTypeImprove || viewType_ == kTypeFetchPassword) {
    // These two types have no entry tabs to leave. If no delegate is set yet, the notification is
    // skipped and the form is still built.
    refreshLoginViewWithType(viewType_, false);
  }
}

// ---- switching forms ----

void NewLoginView::refreshLoginViewWithType(int type, bool backAction) {
  // Picks the builder for the requested form. A builder removes or empties just the container it
  // is about to use, so containers of other forms aren't taken down here.
  switch (type) {
    case kTypeLogin:
    case kTypeRegisterFirst:
    case kTypeRegisterSecond:
    case kTypeRegisterSuccess:
    case kTypeImprove:
    case kTypeFetchPassword:
      // The delegate comes first because the builders size their container from bounds(): a new
      // card frame set during this call is then already in place.
      if (auto owner = m_delegate()) owner->refreshNewLoginView(type);
      if (type == kTypeImprove) createImproveView();
      if (type == kTypeLogin) createLoginView(backAction);
      if (type == kTypeRegisterFirst) createRegisterFirstView();
      if (type == kTypeRegisterSecond) createRegisterView(backAction);
      if (type == kTypeRegisterSuccess) createRegisterSuccessView();
      if (type == kTypeFetchPassword) createFetchPasswordView();
      break;
    // Types without a builder here, such as kTypeEntry, create nothing and don't notify the
    // delegate, but are still recorded below.
    default:
      break;
  }
  // Updated last, so while the delegate call and the builder run viewType_ still holds the
  // previous type. Code that tests it, such as refreshRegisterView, sees the new form from here
  // on.
  viewType_ = type;
}

void NewLoginView::clickLoginAction() {
  commonOperation();
  refreshLoginViewWithType(kTypeLogin, false);
}

// The delegate gets two calls in this order: the notice that registration was entered, then the
// form change with its type.
void NewLoginView::clickRegisterAction() {
  commonOperation();
  if (auto owner = m_delegate()) owner->enterRegisterViewAndSetCanDisapper();
  refreshLoginViewWithType(kTypeRegisterFirst, false);
}

// Clears the entry controls out of the area that the forms use. The null checks are needed because
// a card opened straight on a form never made these views.
void NewLoginView::commonOperation() {
  if (tabrinLoginView_) tabrinLoginView_->setHidden(true);
  if (loginTypeBtn_) loginTypeBtn_->setHidden(true);
}

// Toggles between the tabs and the third-party panel. The button's selected state is the record of
// which one is open; viewType_ isn't touched here, even though the delegate is sent
// kTypeEntryWithPanel.
void NewLoginView::actionSwitchLoginType() {
  if (!loginTypeBtn_) return;
  const bool selected = !loginTypeBtn_->isSelected();
  loginTypeBtn_->setSelected(selected);
  if (auto owner = m_delegate()) owner->refreshNewLoginView(selected ? kTypeEntryWithPanel : kTypeEntry);
  // The animation block captures these shared pointers instead of this, so both views stay alive
  // for as long as the block does, even if the card goes away.
  auto tabs = tabrinLoginView_;
  auto panel = thirdLoginView_;
  ui::View::animate(0.2, [tabs, panel, selected] {
    tabs->setAlpha(selected ? 0 : 1);
    panel->setAlpha(selected ? 1 : 0);
    // The translation is relative to the resting frame: top at kHeadHeight - 80, plus 80, lands at
    // kHeadHeight where the tabs were. The default transform is the identity and sends the panel
    // back behind the header.
    panel->setTransform(selected ? gfx::AffineTransform::makeTranslation(0, 80) : gfx::AffineTransform());
  });
}

void NewLoginView::loginWithThirdPartyAccount(int kind) {
  if (auto owner = m_delegate()) owner->loginWithThirdPartyAccount(kind);
}

// The countdown is stopped before the delegate closes the card, so no tick reaches a card on its
// way out.
void NewLoginView::clickCloseAction() {
  closeCodeTimer();
  if (auto owner = m_delegate()) owner->closeLoginRegisterView();
}

// Besides taps on the background, requestCode and actionRegisterNext call this directly, so a
// change in the delegate's handler affects those paths too.
void NewLoginView::clickToRecover() {
  if (auto owner = m_delegate()) owner->clickToRecoverView();
}

// ---- login form ----

void NewLoginView::createLoginView(bool) {
  const double width = bounds().width();
  // A repeated call replaces the old container and its fields, so text typed earlier isn't carried
  // over.
  if (loginBgView_) loginBgView_->removeFromSuperview();
  // The height can't go negative when the card is still shorter than its header. The flexible
  // height set below lets the form grow with the card later.
  loginBgView_ = ui::View::create(gfx::Rect(0, kHeadHeight, width, std::max(0.0, bounds().height() - kHeadHeight)));
  loginBgView_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  // Centres the fields: on a card 300 wide, (300 - 260) / 2 = 20.
  const double left = (width - kFieldWidth) / 2;
  phoneField_ = makeField(gfx::Rect(left, 20, kFieldWidth, 40), "输入手机号码");
  phoneField_->setKeyboardType(ui::KeyboardType::NumberPad);
  // Replaces the Done key set by makeField, as the password field follows.
  phoneField_->setReturnKeyType(ui::ReturnKeyType::Next);
  phoneField_->setBackgroundColor(gfx::Color::clear());
  auto account = DMAccount::currentAccount();
  // The saved number is filled in just for account type 0. With no current account, or another
  // type, the field stays empty.
  if (account && account->accountType == 0) phoneField_->setText(account->userMobile);
  loginBgView_->addSubview(phoneField_);

  pswField_ = makeField(gfx::Rect(left, phoneField_->frame().maxY() + kRowGap, kFieldWidth, 40), "输入密码");
  pswField_->setSecureTextEntry(true);
  pswField_->setKeyboardType(ui::KeyboardType::ASCIICapable);
  loginBgView_->addSubview(pswField_);

  // Rows run on from each other: phone 20 to 60, password 70 to 110, buttons at 125.
  const double buttonTop = pswField_->frame().maxY() + 15;
  loginNowBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(16, buttonTop, 120, 40), "立即登录", kOrangeButton);
  loginNowBtn_->titleLabel()->setFont(gfx::Font::systemFont(16));
  onTap(*loginNowBtn_, &NewLoginView::actionLoginNow);
  loginBgView_->addSubview(loginNowBtn_);

  // The link is 30 high beside a button of 40, so the extra 5 puts both on one centre line. Its x
  // is 16 + 120 + 25 = 161.
  forgetPwdBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(loginNowBtn_->frame().maxX() + 25, buttonTop + 5, 120, 30));
  forgetPwdBtn_->setTitle("忘记密码 >>", ui::kControlStateNormal);
  forgetPwdBtn_->setTitleColor(grey(102), ui::kControlStateNormal);
  forgetPwdBtn_->titleLabel()->setFont(gfx::Font::boldSystemFont(15));
  onTap(*forgetPwdBtn_, &NewLoginView::modifyMyPassword);
  loginBgView_->addSubview(forgetPwdBtn_);
  addSubview(loginBgView_);
}

// Reached from the button and from Return in the password field. The check runs first, so a
// rejected entry leaves the keyboard open for correction.
void NewLoginView::actionLoginNow() {
  if (!confirmLoginInfo()) return;
  phoneField_->resignFirstResponder();
  pswField_->resignFirstResponder();
  // Sends "down" just when an "up" went out before. On the Return path the flag has already been
  // cleared, so the delegate doesn't get the message twice.
  if (loginHasOffset_) {
    tellKeyboard("login_down");
    loginHasOffset_ = false;
  }
  if (auto owner = m_delegate()) owner->turnToControllerLoginWithAccount(phoneField_->text(), pswField_->text());
}

bool NewLoginView::confirmLoginInfo() {
  // A field never typed into and an emptied one read the same here: both have no text.
  const auto check = [](const std::string& text, const char* missing, const char* blank) -> const char* {
    // Returns the message to show, or null when the text passes, so the empty case gets its own
    // wording ahead of the general one.
    if (text.empty()) return missing;
    if (!StringExtends::enteredTextIsCorrect(text)) return blank;
    return nullptr;
  };
  const char* problem = check(phoneField_->text(), "亲,请输入账号!", "亲,账号输入有误,请确认输入!");
  // The password is looked at once the account has passed, so the user gets at most one alert per
  // attempt.
  if (!problem) problem = check(pswField_->text(), "亲,请输入密码!", "亲,密码输入有误,请确认输入!");
  if (problem) alert("提示", problem, "好的");
  return problem == nullptr;
}

void NewLoginView::modifyMyPassword() {
  if (auto owner = m_delegate()) owner->FetchMyPassword();
}

// ---- registration step one and the SMS code ----

void NewLoginView::createRegisterFirstView() {
  const double width = bounds().width();
  // Going back to step one starts with a fresh container, which also drops anything step two had
  // put in the old one.
  if (registerBgView_) registerBgView_->removeFromSuperview();
  registerBgView_ = ui::View::create(gfx::Rect(0, kHeadHeight, width, std::max(0.0, bounds().height() - kHeadHeight)));
  registerBgView_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  registerBgView_->addGestureRecognizer(recoverTap());
  const double left = (width - kFieldWidth) / 2;
  // The rows are created with y at 0 because layoutRegisterRows sets their vertical positions;
  // just x, width and height matter here.
  phoneForRegisterField_ = makeField(gfx::Rect(left, 0, kFieldWidth, kRowHeight), "输入手机号");
  phoneForRegisterField_->setKeyboardType(ui::KeyboardType::NumberPad);
  validCodeFieldForRegister_ = makeField(gfx::Rect(left, 0, kCodeFieldWidth, kRowHeight), "输入验证码");
  validCodeFieldForRegister_->setKeyboardType(ui::KeyboardType::NumberPad);
  getValidCodeBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(0, 0, kCodeButtonWidth, kRowHeight),
                                                                kGetCodeTitle, kOrangeButton);
  onTap(*getValidCodeBtn_, &NewLoginView::getValidCodeForRegister);

  adviceLabel_ = ui::Label::create(gfx::Rect(left, 0, kFieldWidth - 70, kAdviceBand));
  adviceLabel_->setText("你还可以通过发送短信为本机号码进行注册");
  adviceLabel_->setNumberOfLines(0);
  adviceLabel_->setFont(gfx::Font::systemFont(12));
  adviceLabel_->setTextColor(grey(102));
  // The hint and its button stay hidden until the countdown has run out; refreshRegisterView then
  // reveals them.
  adviceLabel_->setHidden(true);
  sendMsgBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(left + kFieldWidth - 65, 0, 65, 30), "发送短信",
                                                           kOrangeButton);
  sendMsgBtn_->titleLabel()->setFont(gfx::Font::systemFont(16));
  sendMsgBtn_->setHidden(true);
  onTap(*sendMsgBtn_, &NewLoginView::sendMessageToRegister);

  nameField_ = makeField(gfx::Rect(left, 0, kFieldWidth, kRowHeight), "输入用户名");
  // A null password field means that this registration takes no password, and layout, checks and
  // data all test for that. Without the reset, a field from an earlier build would still count
  // when thirdPartyLogin_ is set.
  newPwdField_.reset();
  if (!thirdPartyLogin_) {
    newPwdField_ = makeField(gfx::Rect(left, 0, kFieldWidth, kRowHeight), "输入长度为6到16位的密码");
    newPwdField_->setSecureTextEntry(true);
    newPwdField_->setKeyboardType(ui::KeyboardType::ASCIICapable);
  }
  nextBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(15, 0, width - 30, kRowHeight), "下一步", kOrangeButton);
  onTap(*nextBtn_, &NewLoginView::actionRegisterNext);

  // Adds the rows in one go; the test for null skips the password field of a third-party
  // registration.
  for (const std::shared_ptr<ui::View>& v :
       std::initializer_list<std::shared_ptr<ui::View>>{phoneForRegisterField_, validCodeFieldForRegister_, getValidCodeBtn_,
                                                        adviceLabel_, sendMsgBtn_, nameField_, newPwdField_, nextBtn_}) {
    if (v) registerBgView_->addSubview(v);
  }
  layoutRegisterRows(false);
  addSubview(registerBgView_);
}

// Stacks the rows from the top and keeps their x and size. Without advice the tops are phone 15,
// code 60, name 105, password 150, next 195; with advice the last three move down 40, to 145, 190
// and 235. All rows but the password field must exist, as they are dereferenced unchecked.
void NewLoginView::layoutRegisterRows(bool withAdvice) {
  auto place = [](ui::View& v, double y) {
    gfx::Rect f = v.frame();
    v.setFrame(gfx::Rect(f.x(), y, f.width(), f.height()));
  };
  double y = kRegisterTop;
  place(*phoneForRegisterField_, y);
  y += kRowHeight + kRowGap;
  place(*validCodeFieldForRegister_, y);
  const gfx::Rect code = validCodeFieldForRegister_->frame();
  // Placed from the code field's right edge, so the pair stays together if the field's width or x
  // changes.
  getValidCodeBtn_->setFrame(gfx::Rect(code.maxX() + 20, y, kCodeButtonWidth, kRowHeight));
  y += kRowHeight;
  if (withAdvice) {
    place(*adviceLabel_, y);
    // Centres the button in the band: (40 - 30) / 2 = 5 below its top.
    place(*sendMsgBtn_, y + (kAdviceBand - sendMsgBtn_->frame().height()) / 2);
    y += kAdviceBand;
  }
  y += kRowGap;
  place(*nameField_, y);
  y += kRowHeight + kRowGap;
  // With no password field the next button closes the gap and sits 45 higher.
  if (newPwdField_) {
    place(*newPwdField_, y);
    y += kRowHeight + kRowGap;
  }
  place(*nextBtn_, y);
}

bool NewLoginView::confirmPhoneNumber(const std::optional<std::string>& mobile) {
  // Accepts exactly 11 ASCII digits. size() counts bytes, but the digit test makes bytes and
  // characters the same; full-width digits fail it. A missing value is refused as well.
  return mobile && mobile->size() == 11 && base::isAsciiDigits(*mobile);
}

// Shared by registration and password reset, which differ in the field, the kind put into the
// request and the message type. A null field is treated as an empty number and ends in the alert.
void NewLoginView::requestCode(const TabrinTextField* mobileField, int kind, int messageType) {
  const std::string mobile = mobileField ? mobileField->text() : std::string();
  if (!confirmPhoneNumber(mobile)) {
    alert("提示", "请填写正确的手机号", "确定");
    return;
  }
  Global::sendMessage(messageType,
                      base::Value(ApiURL::make("/code?mobile=%@&type=%@", {mobile, base::format("%d", kind)})));
  // The button stays off so that a second request can't be sent meanwhile; resetCodeState or
  // closeCodeTimer turns it on again.
  getValidCodeBtn_->setEnabled(false);
  // An earlier success must not count for the new request: both confirm methods refuse any code
  // while this is false.
  isSuccessGetCode_ = false;
  clickToRecover();
}

void NewLoginView::getValidCodeForRegister() {
  requestCode(phoneForRegisterField_.get(), kCodeForRegistration, kTaskMsgSmsCode);
}

void NewLoginView::getValidCodeForFecthPwd() {
  requestCode(phoneFieldForFetchPwd_.get(), kCodeForPasswordReset, kTaskMsgPasswordResetCode);
}

// Starts the countdown afresh. A timer still running is invalidated first, otherwise two of them
// would each lower the count and the wait would pass at double speed.
void NewLoginView::openCodeTimer() {
  if (codeTimer_) codeTimer_->invalidate();
  // Set to the full value before scheduling. The first tick comes a second later and lowers the
  // count before showing it, so a count of 60 would first appear as 59.
  codeRecoderCount_ = kCodeCountdown;
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  codeTimer_ = base::Timer::scheduled(
      1.0, true,
      [weakSelf] {
        if (auto self = std::static_pointer_cast<NewLoginView>(weakSelf.lock())) self->refreshVildeCodeBtnTile();
      },
      weakSelf);
}

// One tick of the countdown. The button may belong to the registration or the reset form,
// whichever was built last.
void NewLoginView::refreshVildeCodeBtnTile() {
  --codeRecoderCount_;
  if (getValidCodeBtn_) getValidCodeBtn_->setTitle(base::format("还需等待%d秒", codeRecoderCount_), ui::kControlStateNormal);
  // At zero the title set above is replaced at once by resetCodeState, so the user doesn't get to
  // read a wait of 0 seconds.
  if (codeRecoderCount_ > 0) return;
  if (codeTimer_) codeTimer_->invalidate();
  codeTimer_.reset();
  resetCodeState();
  // Called for both code forms, but it returns early unless registration step one is the current
  // form.
  refreshRegisterView();
}

// Makes the code button usable again with its first title. Before any code form is built there is
// no button and nothing to do.
void NewLoginView::resetCodeState() {
  if (!getValidCodeBtn_) return;
  getValidCodeBtn_->setTitle(kGetCodeTitle, ui::kControlStateNormal);
  getValidCodeBtn_->setEnabled(true);
}

// Ends the countdown early, without the advice row that appears when it runs out by itself.
void NewLoginView::closeCodeTimer() {
  if (codeTimer_) codeTimer_->invalidate();
  codeTimer_.reset();
  if (getValidCodeBtn_) getValidCodeBtn_->setEnabled(true);
}

void NewLoginView::refreshRegisterView() {
  // The countdown also serves the password reset form, which has no advice row. The container test
  // guards the rows that are dereferenced below.
  if (viewType_ != kTypeRegisterFirst || !registerBgView_) return;
  layoutRegisterRows(true);
  adviceLabel_->setHidden(false);
  sendMsgBtn_->setHidden(false);
  const double screenHeight = ui::Screen::mainScreen().bounds().height();
  const gfx::Rect f = frame();
  // Centres the taller card in the space left by the status bar. On a screen 568 high with a bar
  // of 20, y is (568 - 20 - 410) / 2 = 69.
  setFrame(gfx::Rect(f.x(), (screenHeight - CardScreenGround::kStatusBarHeight - kRegisterHeightWithAdvice) / 2, f.width(),
                     kRegisterHeightWithAdvice));
  registerBgView_->setFrame(gfx::Rect(0, kHeadHeight, f.width(), kRegisterHeightWithAdvice - kHeadHeight));
}

void NewLoginView::sendMessageToRegister() {
  // Set before the delegate is called, so whatever runs inside that call already sees it.
  useSendMsg_ = true;
  if (auto owner = m_delegate()) owner->displayNormalRegisterView(base::Value());
}

// Fills the fields from outside. A field that isn't built yet is skipped and its value isn't kept,
// so this has to come after createRegisterFirstView.
void NewLoginView::setMobile(const std::string& mobile, const std::string& code) {
  if (phoneForRegisterField_) phoneForRegisterField_->setText(mobile);
  if (validCodeFieldForRegister_) validCodeFieldForRegister_->setText(code);
}

bool NewLoginView::isRegisterCodeCorrect() const {
  // Tests the length alone, 6 UTF-16 units; whether they are digits isn't looked at here.
  return validCodeFieldForRegister_ && length(validCodeFieldForRegister_->text()) == 6;
}

// Checks step one from top to bottom and reports the first problem in a single alert. The code and
// name fields must exist, as they are read without a test.
bool NewLoginView::confirmRegisterInofFirst() {
  const std::string code = validCodeFieldForRegister_->text();
  const std::string name = nameField_->text();
  const char* problem = nullptr;
  // Three failures share one message: no code was successfully requested, the field is empty, or
  // its length isn't 6.
  if (!isSuccessGetCode_ || !StringExtends::isNotEmpty(code) || !isRegisterCodeCorrect()) {
    problem = "亲,请输正确的验证码!";
  } else if (!StringExtends::enteredTextIsCorrect(name)) {
    problem = "亲,请输入姓名!";
  } else if (StringExtends::stringContainsEmoji(name)) {
    problem = "亲,姓名不能包含表情的,请稍做修改!~";
  } else if (newPwdField_) {
    // The password rules live in DMAccount and are shared with the reset form; just the wording is
    // chosen here.
    switch (DMAccount::newPasswordProblem(newPwdField_->text())) {
      case DMAccount::NewPasswordProblem::None: break;
      case DMAccount::NewPasswordProblem::Empty: problem = "亲,请输入密码!"; break;
      case DMAccount::NewPasswordProblem::Blank: problem = "亲,密码输入有误,请确认输入!"; break;
      case DMAccount::NewPasswordProblem::Emoji: problem = "亲,密码不能包含表情的,请重新输入!"; break;
      case DMAccount::NewPasswordProblem::Length: problem = "亲,密码长度不符合,请确认输入!"; break;
    }
  } else if (!thirdPartyLogin_) {
    // Reached with no password field although a password is required, which happens if
    // thirdPartyLogin_ was cleared after the form was built.
    problem = "亲,请输入密码!";
  }
  if (problem) alert("提示", problem, "确定");
  return problem == nullptr;
}

void NewLoginView::actionRegisterNext() {
  // Runs before the checks, so the delegate is called even when the entries are then rejected.
  clickToRecover();
  if (!confirmRegisterInofFirst()) return;
  commonOperation();
  // Once step one is accepted the countdown must not go on: reaching zero would resize the card
  // for an advice row. Returning the button to its first state goes with stopping it.
  if (codeTimer_) {
    codeTimer_->invalidate();
    codeTimer_.reset();
    resetCodeState();
  }
  base::Value step = base::Value::dictionary({
      {"mobile", base::Value(phoneForRegisterField_->text())},
      {"code", base::Value(validCodeFieldForRegister_->text())},
  });
  // Without a password field the key is left out altogether, not sent as an empty string.
  if (newPwdField_) step.set("password", base::Value(newPwdField_->text()));
  step.set("name", base::Value(nameField_->text()));
  // The owner starts the outbox (stopped by a log-out) before the write is handed over: the
  // write's store wakes the outbox on the database's thread, and a stopped outbox takes nothing.
  if (auto owner = m_delegate()) owner->sendRegister();
  Global::sendMessage(kTaskMsgRegisterNewUser, step);
}

// ---- registration step two ----

std::shared_ptr<ui::Button> NewLoginView::choiceButton(int tag) const {
  // Finds a gender or school-kind button by its tag, among the container's direct children. The
  // first match wins, so tags must be unique there. The result is null when step two isn't built
  // or the match isn't a button, and callers test for that.
  if (!registerBgView_) return nullptr;
  for (const auto& v : registerBgView_->subviews())
    if (v->tag() == tag) return std::dynamic_pointer_cast<ui::Button>(v);
  return nullptr;
}

void NewLoginView::createRegisterView(bool) {
  const double width = bounds().width();
  // Step two normally takes over step one's container; it makes its own when step one was never
  // shown.
  if (!registerBgView_) {
    registerBgView_ = ui::View::create(gfx::Rect(0, kHeadHeight, width, 0));
    addSubview(registerBgView_);
  }
  // Iterates over a copy, because removing a view changes the container's own list. Step one's
  // fields leave the screen but stay alive through their members, and actionRegisterNow still
  // reads them.
  for (const auto& v : std::vector<std::shared_ptr<ui::View>>(registerBgView_->subviews())) v->removeFromSuperview();
  // The container may have been hidden by registerSuccessToDisplayview.
  registerBgView_->setHidden(false);
  registerBgView_->setFrame(gfx::Rect(0, kHeadHeight, width, std::max(0.0, bounds().height() - kHeadHeight)));
  const double left = (width - kFieldWidth) / 2;
  auto label = [&](const gfx::Rect& frame, const std::string& text) {
    auto l = ui::Label::create(frame);
    l->setText(text);
    l->setFont(gfx::Font::systemFont(15));
    l->setTextColor(grey(90));
    registerBgView_->addSubview(l);
    return l;
  };
  // Creates one choice button. The tag is what choiceButton later uses to find it, as these
  // buttons have no members of their own.
  auto choice = [&](double x, double y, int tag, const char* image, void (NewLoginView::*action)()) {
    auto b = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x, y, 35, 35));
    b->setTag(tag);
    b->setImage(gfx::Image::named(image), ui::kControlStateNormal);
    onTap(*b, action);
    registerBgView_->addSubview(b);
    return b;
  };
  // Gender row, then the school-kind row: title, button, label, button, label.
  double y = 12;
  // Describes one row with two choices; index i ties together a button's tag, image, label and
  // action, so the arrays must keep the same order.
  struct Row {
    const char* title;
    int tags[2];
    const char* images[2];
    const char* labels[2];
    void (NewLoginView::*actions[2])();
  };
  const Row rows[] = {
      {"性别", {kMaleTag, kFemaleTag}, {"common_male", "common_female"}, {"帅哥", "美女"},
       {&NewLoginView::clickMaleAction, &NewLoginView::clickFemaleAction}},
      {"类型", {kCollegeTag, kHighSchoolTag}, {"tabrin_improve_school_type_image", "tabrin_improve_school_type_image"},
       {"大学", "高中"}, {&NewLoginView::clickCollegeAction, &NewLoginView::clickHighSchoolAction}},
  };
  for (const Row& row : rows) {
    auto title = label(gfx::Rect(left, y, 45, 30), row.title);
    // Each label's end sets the next start. With left at 20: title 20 to 65, button 75 to 110,
    // label 115 to 165, then the second button at 180.
    double x = title->frame().maxX() + 10;
    for (int i = 0; i < 2; ++i) {
      auto b = choice(x, y - 2, row.tags[i], row.images[i], row.actions[i]);
      auto text = label(gfx::Rect(b->frame().maxX() + 5, y, 50, 30), row.labels[i]);
      x = text->frame().maxX() + 15;
    }
    // Rows start at 12 and 54, which puts the school button at 96.
    y += 42;
  }
  schoolBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(left, y, kFieldWidth, kRowHeight));
  schoolBtn_->setBackgroundImage(gfx::Image::named("find_friend_textfieldBg"), ui::kControlStateNormal);
  onTap(*schoolBtn_, &NewLoginView::clickSchool);
  schoolLabel_ = ui::Label::create(gfx::Rect(10, 0, kFieldWidth - 20, kRowHeight));
  schoolLabel_->setFont(gfx::Font::systemFont(13));
  schoolLabel_->setTextColor(grey(102));
  schoolLabel_->setBackgroundColor(gfx::Color::clear());
  // The label is also where the chosen school is stored: the final check and the data read its
  // text. The placeholder therefore stands for "none chosen" and must be this same constant
  // everywhere.
  schoolLabel_->setText(kSchoolPlaceholder);
  schoolBtn_->addSubview(schoolLabel_);
  registerBgView_->addSubview(schoolBtn_);
  y += kRowHeight + 12;

  checkBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(16, y + 4, 25, 22));
  checkBtn_->setImage(gfx::Image::named("login_register_check_bg"), ui::kControlStateNormal);
  checkBtn_->setImage(gfx::Image::named("login_register_check_focus_bg"), ui::kControlStateSelected);
  // Starts ticked to match a register button that can be tapped; haveSelectedOrNot flips the two
  // together.
  checkBtn_->setSelected(true);
  onTap(*checkBtn_, &NewLoginView::haveSelectedOrNot);
  registerBgView_->addSubview(checkBtn_);
  auto read = ui::Label::create(gfx::Rect(checkBtn_->frame().maxX() + 4, y, 72, 30));
  read->setText("我已经阅读");
  read->setFont(gfx::Font::systemFont(14));
  read->setTextColor(grey(102));
  registerBgView_->addSubview(read);
  const gfx::Color blue = gfx::Color::fromRGB255(3, 83, 164);
  privateBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(read->frame().maxX(), y, 160, 30));
  privateBtn_->setTitle("使用条款和隐私政策", ui::kControlStateNormal);
  privateBtn_->setTitleColor(blue, ui::kControlStateNormal);
  privateBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  // Centred under the title: 16 on each side of 128 fills the button's 160.
  auto underline = ui::View::create(gfx::Rect(16, 23, 128, 1));
  underline->setBackgroundColor(blue);
  privateBtn_->addSubview(underline);
  onTap(*privateBtn_, &NewLoginView::clickPrivateAndItem);
  registerBgView_->addSubview(privateBtn_);
  y += 38;

  registerNowBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(15, y, width - 30, kRowHeight), "立即注册", kOrangeButton);
  onTap(*registerNowBtn_, &NewLoginView::actionRegisterNow);
  registerBgView_->addSubview(registerNowBtn_);
}

void NewLoginView::clickMaleAction() {
  // sexSelectedType_ is 0 for no choice, 1 for male and 2 for female. Tapping the current choice
  // again returns here, so a choice can be changed but not undone.
  if (sexSelectedType_ == 1) return;
  if (auto male = choiceButton(kMaleTag)) {
    // The selected image is attached on the tap itself, since the builder sets just the normal
    // one.
    male->setImage(gfx::Image::named("common_male_touch"), ui::kControlStateSelected);
    male->setSelected(true);
  }
  if (sexSelectedType_ == 2) {
    if (auto female = choiceButton(kFemaleTag)) female->setSelected(false);
  }
  sexSelectedType_ = 1;
}

void NewLoginView::clickFemaleAction() {
  if (sexSelectedType_ == 2) return;
  if (auto female = choiceButton(kFemaleTag)) {
    female->setImage(gfx::Image::named("common_female_touch"), ui::kControlStateSelected);
    female->setSelected(true);
  }
  // The other button needs deselecting just when it was the choice before; on a first tap nothing
  // is selected.
  if (sexSelectedType_ == 1) {
    if (auto male = choiceButton(kMaleTag)) male->setSelected(false);
  }
  sexSelectedType_ = 2;
}

void NewLoginView::clickCollegeAction() {
  // collegeType_ is 5 for college, 3 for high school and -1 for none. Returning on a repeated tap
  // also keeps the school already chosen.
  if (collegeType_ == 5) return;
  if (auto college = choiceButton(kCollegeTag)) {
    college->setImage(gfx::Image::named("tabrin_improve_school_type_image_selected"), ui::kControlStateSelected);
    college->setSelected(true);
  }
  if (collegeType_ == 3) {
    if (auto high = choiceButton(kHighSchoolTag)) high->setSelected(false);
  }
  collegeType_ = 5;
  // A school picked for the other kind no longer fits, so the label goes back to the placeholder
  // and the final check asks for a new one.
  if (schoolLabel_) schoolLabel_->setText(kSchoolPlaceholder);
}

void NewLoginView::clickHighSchoolAction() {
  if (collegeType_ == 3) return;
  if (auto high = choiceButton(kHighSchoolTag)) {
    high->setImage(gfx::Image::named("tabrin_improve_school_type_image_selected"), ui::kControlStateSelected);
    high->setSelected(true);
  }
  if (collegeType_ == 5) {
    if (auto college = choiceButton(kCollegeTag)) college->setSelected(false);
  }
  collegeType_ = 3;
  if (schoolLabel_) schoolLabel_->setText(kSchoolPlaceholder);
}

// The school kind decides which selection the delegate opens, so a kind must be picked before a
// school.
void NewLoginView::clickSchool() {
  auto owner = m_delegate();
  if (collegeType_ == 5) {
    if (owner) owner->actionToSecectSchoolInfo();
  } else if (collegeType_ == 3) {
    if (owner) owner->actionToSelectMiddleSchool();
  } else {
    alert("提示", "请选择学校类型", "确定");
  }
}

void NewLoginView::haveSelectedOrNot() {
  // Both states are inverted, not derived from each other, so they match as long as nothing else
  // changes one alone. Unticking the box disables registration.
  checkBtn_->setSelected(!checkBtn_->isSelected());
  registerNowBtn_->setEnabled(!registerNowBtn_->isEnabled());
}

void NewLoginView::clickPrivateAndItem() {
  if (auto owner = m_delegate()) owner->lookThePrivateAndItem();
}

bool NewLoginView::confirmRegisterInfo() {
  const char* problem = nullptr;
  // A missing label reads as an empty school and is refused below, which is what lets
  // actionRegisterNow use schoolLabel_ without a test.
  const std::string school = schoolLabel_ ? schoolLabel_->text() : std::string();
  if (sexSelectedType_ == 0) {
    problem = "亲,请选择你的性别,我们暂时不支持无性别的童鞋哦!";
  } else if (school.empty() || school == kSchoolPlaceholder) {
    problem = "亲,请确认输入学校信息";
  }
  if (problem) alert("提示", problem, "确定");
  return problem == nullptr;
}

void NewLoginView::actionRegisterNow() {
  if (!confirmRegisterInfo()) return;
  if (nameField_) nameField_->resignFirstResponder();
  if (newPwdField_) newPwdField_->resignFirstResponder();
  if (registerHasOffset_) {
    tellKeyboard("register_down");
    registerHasOffset_ = false;
  }
  // Collects values from both steps for the delegate. Optional entries that are empty or unset are
  // left out, so a missing key means "not given".
  base::Value data = base::Value::dictionary();
  if (phoneForRegisterField_) data.set("mobile", phoneForRegisterField_->text());
  if (nameField_ && !nameField_->text().empty()) data.set("name", nameField_->text());
  // A third-party registration sends no password, even if a field happens to exist.
  if (!thirdPartyLogin_ && newPwdField_ && !newPwdField_->text().empty()) data.set("password", newPwdField_->text());
  const std::string school = schoolLabel_->text();
  if (!school.empty() && school != kSchoolPlaceholder) data.set("school", school);
  if (sexSelectedType_ != 0) data.set("sex", base::format("%d", sexSelectedType_));
  // Sex and kind travel as decimal text, such as "1" and "5", not as numbers. The value -1 means
  // no kind was chosen and is not sent.
  if (collegeType_ != -1) data.set("type", base::format("%d", collegeType_));
  if (auto owner = m_delegate()) owner->turnToControllerRegisterWithData(data);
}

void NewLoginView::setSchoolInfo(const std::string& school) {
  // The completion page shows the school in its first row (a new school clears the department).
  if (viewType_ == kTypeImprove) {
    refreshImproveInfoWithSelectData(school, 0);
    return;
  }
  if (schoolLabel_) schoolLabel_->setText(school);
}

// Does by hand what refreshLoginViewWithType does for this type, and also hides the registration
// form so it can't show beneath the success page.
void NewLoginView::registerSuccessToDisplayview() {
  if (registerBgView_) registerBgView_->setHidden(true);
  if (auto owner = m_delegate()) owner->refreshNewLoginView(kTypeRegisterSuccess);
  createRegisterSuccessView();
  viewType_ = kTypeRegisterSuccess;
}

void NewLoginView::createRegisterSuccessView() {
  const double width = bounds().width();
  if (registerSuccessView_) registerSuccessView_->removeFromSuperview();
  registerSuccessView_ = ui::View::create(gfx::Rect(0, kHeadHeight, width, std::max(0.0, bounds().height() - kHeadHeight)));
  registerSuccessView_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  auto picture = ui::ImageView::create(gfx::Rect(12, 15, width - 24, 131));
  picture->setImage(gfx::Image::named("new_login_register_success_image"));
  registerSuccessView_->addSubview(picture);
  // Follows the picture, which runs from 15 to 146, so the button's top is 166.
  experienceBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(18, picture->frame().maxY() + 20, width - 36, 35),
                                                              "开始体验", kOrangeButton);
  onTap(*experienceBtn_, &NewLoginView::clickExperiencesAction);
  registerSuccessView_->addSubview(experienceBtn_);
  addSubview(registerSuccessView_);
}

void NewLoginView::clickExperiencesAction() {
  if (auto owner = m_delegate()) owner->experience();
}

// ---- password recovery ----

void NewLoginView::createFetchPasswordView() {
  const double width = bounds().width();
  // Opening the form again starts with empty fields; the earlier container goes with its contents.
  if (fetchPwdView_) fetchPwdView_->removeFromSuperview();
  fetchPwdView_ = ui::View::create(gfx::Rect(0, kHeadHeight, width, std::max(0.0, bounds().height() - kHeadHeight)));
  fetchPwdView_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  const double left = (width - kFieldWidth) / 2;
  phoneFieldForFetchPwd_ = makeField(gfx::Rect(left, 16, kFieldWidth, kRowHeight), "输入手机号");
  phoneFieldForFetchPwd_->setKeyboardType(ui::KeyboardType::NumberPad);
  fetchPwdView_->addSubview(phoneFieldForFetchPwd_);
  const double codeTop = phoneFieldForFetchPwd_->frame().maxY() + kRowGap;
  validCodeFieldForFetchPwd_ = makeField(gfx::Rect(left, codeTop, kCodeFieldWidth, kRowHeight), "输入验证码");
  validCodeFieldForFetchPwd_->setKeyboardType(ui::KeyboardType::NumberPad);
  fetchPwdView_->addSubview(validCodeFieldForFetchPwd_);
  // The same member as in registration. From here on the countdown, its title and the enabling act
  // on this form's button.
  getValidCodeBtn_ = ControlAdditions::tabrinStdButtonWithFrame(
      gfx::Rect(left + kCodeFieldWidth + 20, codeTop, kCodeButtonWidth, kRowHeight), kGetCodeTitle, kOrangeButton);
  onTap(*getValidCodeBtn_, &NewLoginView::getValidCodeForFecthPwd);
  fetchPwdView_->addSubview(getValidCodeBtn_);

  // The rows follow from the top: phone at 16, code at 61, box at 106.
  const double boxTop = codeTop + kRowHeight + kRowGap;
  fetchPwdBox_ = ui::ImageView::create(gfx::Rect(12, boxTop, width - 24, 42));
  fetchPwdBox_->setImage(gfx::Image::named("pm_inputBox"));
  fetchPwdView_->addSubview(fetchPwdBox_);
  // A plain text field laid over the box image, so it repeats settings that makeField would give.
  // It is transparent and added after the box, and 3 lower centres its 36 in the box's 42.
  fetchPwdField_ = ui::TextField::create(gfx::Rect(30, boxTop + 3, width - 60, 36));
  fetchPwdField_->setBackgroundColor(gfx::Color::clear());
  fetchPwdField_->setFont(gfx::Font::systemFont(16));
  fetchPwdField_->setPlaceholder("设置长度为6到16位的密码");
  fetchPwdField_->setKeyboardType(ui::KeyboardType::ASCIICapable);
  fetchPwdField_->setReturnKeyType(ui::ReturnKeyType::Done);
  fetchPwdField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  fetchPwdField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  // Needed here because makeField isn't used; without it, editing this field would send no
  // "fetch_up" and Return would not reach this view.
  fetchPwdField_->setDelegate(asFieldDelegate());
  fetchPwdView_->addSubview(fetchPwdField_);

  fetchPwdBtn_ = ControlAdditions::tabrinStdButtonWithFrame(
      gfx::Rect(14, fetchPwdField_->frame().maxY() + 26, width - 28, 40), "确定", kOrangeButton);
  fetchPwdBtn_->titleLabel()->setFont(gfx::Font::boldSystemFont(16));
  onTap(*fetchPwdBtn_, &NewLoginView::clickFetchPwdAction);
  fetchPwdView_->addSubview(fetchPwdBtn_);
  addSubview(fetchPwdView_);
}

bool NewLoginView::isFetchPwdCodeCorrect() const {
  return validCodeFieldForFetchPwd_ && length(validCodeFieldForFetchPwd_->text()) == 6;
}

// Code first, then the new password, with one alert for the first problem. It relies on the three
// fields built by createFetchPasswordView.
bool NewLoginView::confirmFetchPwdInfo() {
  const std::string code = validCodeFieldForFetchPwd_->text();
  const char* problem = nullptr;
  const char* button = "确定";
  if (!isSuccessGetCode_ || !StringExtends::isNotEmpty(code) || !isFetchPwdCodeCorrect()) {
    problem = "亲,请输入正确的验证码!";
  } else {
    switch (DMAccount::newPasswordProblem(fetchPwdField_->text())) {
      case DMAccount::NewPasswordProblem::None: break;
      case DMAccount::NewPasswordProblem::Empty: problem = "亲,请输入新密码!"; break;
      case DMAccount::NewPasswordProblem::Blank: problem = "亲,密码不能为全空格,请确认输入!"; break;
      case DMAccount::NewPasswordProblem::Emoji:
        problem = "亲,密码不能包含表情的,请重新输入!";
        // The button text is a variable because this one case uses a different label.
        button = "好的";
        break;
      case DMAccount::NewPasswordProblem::Length: problem = "亲,密码长度不符,请确认输入!"; break;
    }
  }
  if (problem) alert("提示", problem, button);
  return problem == nullptr;
}

void NewLoginView::clickFetchPwdAction() {
  if (!confirmFetchPwdInfo()) return;
  phoneFieldForFetchPwd_->resignFirstResponder();
  validCodeFieldForFetchPwd_->resignFirstResponder();
  fetchPwdField_->resignFirstResponder();
  if (fetchPwdOffset_) {
    tellKeyboard("fetch_down");
    fetchPwdOffset_ = false;
  }
  // The order is new password, phone, code. All three are texts, so the compiler wouldn't notice a
  // swap.
  if (auto owner = m_delegate())
    owner->turnToControllerFetchPwdWithData(fetchPwdField_->text(), phoneFieldForFetchPwd_->text(),
                                            validCodeFieldForFetchPwd_->text());
}

// Lists the fields built so far, including those of forms no longer on screen. The pointers are
// borrowed from the members, so use them at once and don't keep them across a rebuild.
std::vector<ui::TextField*> NewLoginView::allFields() const {
  std::vector<ui::TextField*> fields;
  for (ui::TextField* field : std::initializer_list<ui::TextField*>{
           phoneField_.get(), pswField_.get(), nameField_.get(), newPwdField_.get(), fetchPwdField_.get(),
           phoneForRegisterField_.get(), validCodeFieldForRegister_.get(), phoneFieldForFetchPwd_.get(),
           validCodeFieldForFetchPwd_.get()}) {
    if (field) fields.push_back(field);
  }
  return fields;
}

void NewLoginView::hiddenKeyboard() {
  for (ui::TextField* field : allFields()) {
    if (field->isFirstResponder()) field->resignFirstResponder();
  }
  // Clears the flags without a "down" message, unlike Return. The next field to gain focus sends
  // its "up" again.
  loginHasOffset_ = registerHasOffset_ = fetchPwdOffset_ = false;
}

// ---- the keyboard flow ----

void NewLoginView::tellKeyboard(const std::string& name) {
  // The names pair up as login_up and login_down, and likewise for register and fetch. The
  // delegate receives them as plain strings, so the spelling must match on both sides.
  if (auto owner = m_delegate()) owner->resetLoginViewWithKeyboards(name);
}

void NewLoginView::textFieldDidBeginEditing(ui::TextField& field) {
  // Fields are told apart by address. Members not built yet are null and can't match a real field.
  const ui::TextField* f = &field;
  bool* flag = nullptr;
  const char* name = nullptr;
  if (f == phoneField_.get() || f == pswField_.get()) {
    flag = &loginHasOffset_;
    name = "login_up";
  } else if (f == nameField_.get() || f == newPwdField_.get() || f == phoneForRegisterField_.get() ||
             f == validCodeFieldForRegister_.get()) {
    flag = &registerHasOffset_;
    name = "register_up";
  } else if (f == fetchPwdField_.get() || f == phoneFieldForFetchPwd_.get() || f == validCodeFieldForFetchPwd_.get()) {
    flag = &fetchPwdOffset_;
    name = "fetch_up";
  }
  // Moving between fields of one form sends nothing more, as its flag is already set. A field
  // outside the three groups is ignored.
  if (!flag || *flag) return;
  tellKeyboard(name);
  *flag = true;
}

bool NewLoginView::shouldChangeCharactersInRange(ui::TextField& field, base::Utf16Range range,
                                                 const std::string& replacement) {
  // The filter covers the three phone fields; edits in other fields pass unchanged.
  const bool mobile = &field == phoneField_.get() || &field == phoneForRegisterField_.get() ||
                      &field == phoneFieldForFetchPwd_.get();
  if (!mobile) return true;
  // A deletion arrives as an empty replacement and must pass. A pasted number with spaces or
  // dashes is refused as a whole, not stripped.
  if (!replacement.empty() && !base::isAsciiDigits(replacement)) return false;
  const std::size_t length = base::utf16Length(field.text());
  // Limited to the text's length because the subtraction below is unsigned and would wrap around
  // to a huge value. A range that isn't found counts as a plain insertion.
  const std::size_t replaced = range.found() ? std::min(range.length, length) : 0;
  // Tests the length after the edit, so replacing digits in a full field works: with a limit of
  // 11, 11 - 3 + 3 = 11 passes, while one more typed digit gives 12 and fails.
  return length - replaced + base::utf16Length(replacement) <= kMobileDigits;
}

bool NewLoginView::textFieldShouldReturn(ui::TextField& returned) {
  // Resigns on each field without asking which one has the focus, so the keyboard closes whichever
  // field Return came from.
  for (ui::TextField* field : allFields()) {
    field->resignFirstResponder();
  }
  // Sends one "down" at most, for the first group whose flag is set. This comes before the login
  // call below, so actionLoginNow finds its flag cleared.
  const std::pair<bool*, const char*> groups[] = {
      {&loginHasOffset_, "login_down"}, {&registerHasOffset_, "register_down"}, {&fetchPwdOffset_, "fetch_down"}};
  for (const auto& [flag, name] : groups) {
    if (!*flag) continue;
    tellKeyboard(name);
    *flag = false;
    break;
  }
  // Return in the password field is the login button's, as a keyboard's user expects.
  if (&returned == pswField_.get()) actionLoginNow();
  return true;
}
