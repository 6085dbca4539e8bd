// "意见反馈": free-text feedback to the operators. The text goes to the core as 700535 (through
// the outbox to the API host); its answer shows "发送建议成功!" and closes the screen, or
// "发送失败!" and keeps the text for another try. An empty text sends nothing. Return sends
// and never enters the text. The box shrinks above the keyboard and grows back on a tap
// outside it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/TextView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class Button;
class GestureRecognizerDelegate;
class ImageView;
}

class AdviceViewController : public TabrinContainerController, public ui::TextViewDelegate {
  BASE_DECLARE_CLASS(AdviceViewController)

 public:
  static constexpr double kBoxHeight = 200;
  static constexpr double kBoxHeightWithKeyboard = 130;
  static constexpr double kResizeDuration = 0.2;
  // What the empty box shows: what to write and how to send it.
  static constexpr const char* kHint = "写下你对软件的意见或建议，点“发送”告诉我们";

  AdviceViewController();
  ~AdviceViewController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  void keyboardWillShow();
  void resetFrame();
  void sendButton();
  // Builds the feedback record from the text and sends it; an empty text does nothing.
  void sendMessage(ui::TextView& textView);
  bool handleMessage(int type, int result, base::Value arg) override;
  // A lone "\n" sends and is refused; every other change is allowed.
  bool shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range, const std::string& replacement) override;

  const std::shared_ptr<ui::TextView>& inputTextView() const { return inputTextView_; }
  const std::shared_ptr<ui::ImageView>& textBackGoundView() const { return textBackGoundView_; }
  const std::shared_ptr<ui::Button>& sendBtn() const { return sendBtn_; }

 private:
  using BaseViewController::sendMessage;
  void resizeBox(double height);

  std::shared_ptr<ui::TextView> inputTextView_;
  std::shared_ptr<ui::ImageView> textBackGoundView_;
  std::shared_ptr<ui::Button> sendBtn_;
  base::NotificationCenter::ObserverToken keyboardToken_;
  std::shared_ptr<ui::GestureRecognizerDelegate> outsideTheBox_;
};
