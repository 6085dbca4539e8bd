// ui::MessageComposeViewController: the SMS composer, presented modally. Its one screen shows
// the recipients line, the body and the "取消" / "发送" buttons.
//
// This platform has no messaging service of its own: a text is sent by handing the link
// "sms:<recipients>?body=<text>" (recipients joined by ",", both percent-escaped) to the
// application's handler for the "sms" scheme. Without such a handler the device cannot send
// texts (canSendText() is false). Sending reports Sent when the handler took the link, else
// Failed; cancelling reports Cancelled. The composer never dismisses itself: its delegate does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/NavigationController.h"

namespace ui {

class Button;
class TextField;
class TextView;
class MessageComposeViewController;

enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

class MessageComposeViewControllerDelegate {
 public:
  virtual ~MessageComposeViewControllerDelegate() = default;
  virtual void didFinishWithResult(MessageComposeViewController& controller,
                                   MessageComposeResult result) = 0;
};

class MessageComposeViewController : public NavigationController {
  BASE_DECLARE_CLASS(MessageComposeViewController)

 public:
  static constexpr const char* kScheme = "sms";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kSendTitle = "发送";

  MessageComposeViewController();
  ~MessageComposeViewController() override;
  static std::shared_ptr<MessageComposeViewController> create();
  void didInit() override;

  static bool canSendText();

  const std::vector<std::string>& recipients() const { return recipients_; }
  void setRecipients(std::vector<std::string> recipients);
  const std::string& body() const { return body_; }
  void setBody(std::string body);

  std::shared_ptr<MessageComposeViewControllerDelegate> messageComposeDelegate() const {
    return messageComposeDelegate_.lock();
  }
  void setMessageComposeDelegate(std::weak_ptr<MessageComposeViewControllerDelegate> delegate) {
    messageComposeDelegate_ = std::move(delegate);
  }

  // The compose screen's controls (its view is loaded on first access).
  TextField& recipientsField();
  TextView& bodyView();
  Button& sendButton();
  Button& cancelButton();

  // What the two buttons do.
  void send();
  void cancel();

  // The link send() hands over.
  std::string smsURL() const;

 private:
  void finish(MessageComposeResult result);
  void buildComposeView();

  std::vector<std::string> recipients_;
  std::string body_;
  std::weak_ptr<MessageComposeViewControllerDelegate> messageComposeDelegate_;
  std::shared_ptr<TextField> recipientsField_;
  std::shared_ptr<TextView> bodyView_;
  std::shared_ptr<Button> sendButton_;
  std::shared_ptr<Button> cancelButton_;
  bool finished_ = false;
};

}  // namespace ui
