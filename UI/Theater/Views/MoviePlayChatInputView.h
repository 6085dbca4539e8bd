// The full-screen player's chat input: a dimmed overlay over the picture holding the landscape
// message box; a tap outside the box closes it. The typed text goes to the delegate.
//
// The box waits just below the overlay's visible area; the player opens the overlay with the
// box's switchToState(1) and adds it to its content view. Closing (a tap, a send, the box's
// state 0) takes the overlay off the screen; the typed text survives a close without a send.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/View.h"
#include "UI/Theater/Views/LanscapeTextSendBoxDelegate.h"

class SendMessageBoxLanscape;

class moviePlaySendChatMessageDelegate {
 public:
  virtual ~moviePlaySendChatMessageDelegate() = default;
  virtual void sendChatMesaage(const std::string& text) = 0;
};

class MoviePlayChatInputView : public ui::View,
                               public LanscapeTextSendBoxDelegate,
                               public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(MoviePlayChatInputView)

 public:
  static constexpr double kAnimationDuration = 0.2;

  MoviePlayChatInputView();
  explicit MoviePlayChatInputView(const gfx::Rect& frame);
  ~MoviePlayChatInputView() override;
  static std::shared_ptr<MoviePlayChatInputView> create(const gfx::Rect& frame);
  // The dimmed ground, the tap that closes and the box below the visible area.
  void didInit() override;

  std::shared_ptr<moviePlaySendChatMessageDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<moviePlaySendChatMessageDelegate> delegate) { delegate_ = std::move(delegate); }
  // The box; the player opens the overlay with switchToState(1) and closes it with 0.
  const std::shared_ptr<SendMessageBoxLanscape>& sendBox() const { return sendBox_; }

  // The box closes and the overlay leaves the screen.
  void tapGesture();

  // LanscapeTextSendBoxDelegate.
  void didChangeStateWithOffset(SendMessageBoxLanscape& box, float offset) override;
  void sendText(SendMessageBoxLanscape& box, const std::string& text) override;

  // Touches on the box are the box's own: only a tap on the dimmed ground closes.
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

  void frameDidChange() override;

 protected:
  std::shared_ptr<SendMessageBoxLanscape> sendBox_;

 private:
  std::weak_ptr<moviePlaySendChatMessageDelegate> delegate_;
};
