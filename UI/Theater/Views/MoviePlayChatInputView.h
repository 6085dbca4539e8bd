// The full-screen player's chat input: a dimmed overlay over the picture holding the landscape
// message box; a tap outside the box closes it. The typed text goes to the delegate.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

class SendMessageBoxLanscape;

class moviePlaySendChatMessageDelegate {
 public:
  virtual ~moviePlaySendChatMessageDelegate() = default;
  virtual void sendChatMesaage(const std::string& text) = 0;
};

class MoviePlayChatInputView : public ui::View {
  BASE_DECLARE_CLASS(MoviePlayChatInputView)

 public:
  MoviePlayChatInputView();
  ~MoviePlayChatInputView() override;

  std::shared_ptr<moviePlaySendChatMessageDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<moviePlaySendChatMessageDelegate> delegate) { delegate_ = std::move(delegate); }
  // The box; the player opens the overlay with switchToState(1) and closes it with 0.
  const std::shared_ptr<SendMessageBoxLanscape>& sendBox() const { return sendBox_; }

 protected:
  std::shared_ptr<SendMessageBoxLanscape> sendBox_;

 private:
  std::weak_ptr<moviePlaySendChatMessageDelegate> delegate_;
};
