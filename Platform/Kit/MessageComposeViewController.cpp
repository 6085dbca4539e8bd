/*
 * Lays out one compose page and turns its text into an "sms:" link for the application to open.
 * The recipients and the body each live in a member and, once the page is built, also in a
 * control: the setters write both, while typed text reaches the members only in send(). Both
 * buttons end in finish(), which tells the delegate the outcome.
 */
#include "Platform/Kit/MessageComposeViewController.h"

#include "Platform/Base/Escape.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"

namespace ui {

BASE_REGISTER_CLASS(MessageComposeViewController, NavigationController)

namespace {
constexpr double kMargin = 10;
constexpr double kWidth = 300;
constexpr double kFieldHeight = 30;
constexpr double kBodyHeight = 150;
constexpr double kActionButtonHeight = 40;
constexpr double kActionButtonWidth = 140;

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += ",";
    out += part;
  }
  return out;
}
}  // namespace

MessageComposeViewController::MessageComposeViewController() = default;
MessageComposeViewController::~MessageComposeViewController() = default;

std::shared_ptr<MessageComposeViewController> MessageComposeViewController::create() {
  return base::make<MessageComposeViewController>();
}

// The page is set here and not in the constructor, because changeStack() calls shared_from_this(),
// which needs an object already owned by a shared_ptr.
void MessageComposeViewController::didInit() {
  NavigationController::didInit();
  setViewControllers({base::make<ViewController>()}, false);
}

bool MessageComposeViewController::canSendText() {
  return Application::sharedApplication().canOpenURL(std::string(kScheme) + ":");
}

// Runs once, with recipientsField_ as the "already built" mark; the accessors for the controls
// call it first, so they can dereference their pointers. Text set earlier is copied into the new
// fields.
void MessageComposeViewController::buildComposeView() {
  if (recipientsField_) return;
  View& page = *viewControllers().front()->view();
  page.setBackgroundColor(gfx::Color::white());
  double y = NavigationController::kContentTop + kMargin;
  recipientsField_ = TextField::create(gfx::Rect(kMargin, y, kWidth, kFieldHeight));
  recipientsField_->setBorderStyle(TextBorderStyle::RoundedRect);
  recipientsField_->setKeyboardType(KeyboardType::PhonePad);
  recipientsField_->setText(joined(recipients_));
  page.addSubview(recipientsField_);
  y += kFieldHeight + kMargin;
  bodyView_ = TextView::create(gfx::Rect(kMargin, y, kWidth, kBodyHeight));
  bodyView_->setText(body_);
  page.addSubview(bodyView_);
  y += kBodyHeight + kMargin;
  // The handlers hold the controller weakly: it owns the buttons, so a strong capture would form a
  // cycle and neither would be freed.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto makeButton = [&](const char* title, double x, void (MessageComposeViewController::*action)()) {
    auto button = Button::create(ButtonType::RoundedRect, gfx::Rect(x, y, kActionButtonWidth, kActionButtonHeight));
    button->setTitle(title, kControlStateNormal);
    button->addTarget(weakSelf, [weakSelf, action](Control&) {
      if (auto self = std::static_pointer_cast<MessageComposeViewController>(weakSelf.lock())) ((*self).*action)();
    }, kControlEventTouchUpInside);
    page.addSubview(button);
    return button;
  };
  cancelButton_ = makeButton(kCancelTitle, kMargin, &MessageComposeViewController::cancel);
  sendButton_ = makeButton(kSendTitle, kMargin * 2 + kActionButtonWidth, &MessageComposeViewController::send);
}

TextField& MessageComposeViewController::recipientsField() {
  buildComposeView();
  return *recipientsField_;
}
TextView& MessageComposeViewController::bodyView() {
  buildComposeView();
  return *bodyView_;
}
Button& MessageComposeViewController::sendButton() {
  buildComposeView();
  return *sendButton_;
}
Button& MessageComposeViewController::cancelButton() {
  buildComposeView();
  return *cancelButton_;
}

// Before the page exists only the member changes, and buildComposeView() picks the value up later.
void MessageComposeViewController::setRecipients(std::vector<std::string> recipients) {
  recipients_ = std::move(recipients);
  if (recipientsField_) recipientsField_->setText(joined(recipients_));
}

void MessageComposeViewController::setBody(std::string body) {
  body_ = std::move(body);
  if (bodyView_) bodyView_->setText(body_);
}

// Recipients are escaped one by one before joining, so the separating commas stay plain: {"100",
// "200"} with the body "hi" gives "sms:100,200?body=hi".
std::string MessageComposeViewController::smsURL() const {
  std::vector<std::string> escaped;
  for (const auto& r : recipients_) escaped.push_back(base::escapeQueryComponent(r));
  return std::string(kScheme) + ":" + joined(escaped) + "?body=" + base::escapeQueryComponent(body_);
}

void MessageComposeViewController::send() {
  // What the user typed on the page is what goes out.
  if (recipientsField_) {
    std::vector<std::string> list;
    std::string current;
    // The added comma closes the last entry, spaces are dropped and empty entries skipped: "100,
    // 20 0,," becomes {"100", "200"}.
    for (char c : recipientsField_->text() + ",") {
      if (c == ',') {
        if (!current.empty()) list.push_back(current);
        current.clear();
      } else if (c != ' ') {
        current.push_back(c);
      }
    }
    recipients_ = std::move(list);
  }
  if (bodyView_) body_ = bodyView_->text();
  // An empty recipient list counts as Failed without trying to open a link.
  const bool opened = !recipients_.empty() && Application::sharedApplication().openURL(smsURL());
  finish(opened ? MessageComposeResult::Sent : MessageComposeResult::Failed);
}

void MessageComposeViewController::cancel() { finish(MessageComposeResult::Cancelled); }

// The delegate hears one result per composer. The flag is set before the call, so a delegate that
// calls cancel() from its callback gets no second report.
void MessageComposeViewController::finish(MessageComposeResult result) {
  if (finished_) return;
  finished_ = true;
  if (auto delegate = messageComposeDelegate_.lock()) delegate->didFinishWithResult(*this, result);
}

}  // namespace ui
