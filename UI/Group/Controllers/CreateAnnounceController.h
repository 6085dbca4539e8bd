// A text composer with a confirm item: a box limited to `maxCount` UTF-16 units with a
// "typed/limit" counter under it. "确定" hands a non-empty text to the delegate, which
// publishes it, and waits behind a progress overlay for the publication's answer (700534):
// success pops the screen, a failure shows "发送失败！" and keeps the text for another try. A
// text the delegate refuses (it answers 1) ends the wait at once with "请输入公告内容". The
// screen knows nothing of what it composes: title, initial text and limit come from its maker.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Group/Views/WordCountLimitTextView.h"

namespace ui {
class ImageView;
class Label;
class ProgressHUD;
}  // namespace ui

class CreateAnnounceDelegate {
 public:
  virtual ~CreateAnnounceDelegate() = default;
  // 0: sent (its answer will come as 700534); 1: refused, nothing was sent.
  virtual int sendNewAnnounce(const std::string& text) = 0;
};

class CreateAnnounceController : public TabrinContainerController, public wordCountLimitTextViewDelegate {
  BASE_DECLARE_CLASS(CreateAnnounceController)

 public:
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kEmptyText = "请输入公告内容";
  static constexpr const char* kFailedText = "发送失败！";
  static constexpr int kRefused = 1;

  CreateAnnounceController();
  ~CreateAnnounceController() override;
  static std::shared_ptr<CreateAnnounceController> initWithTitle(const std::string& title,
                                                                 const std::string& labelText,
                                                                 const std::string& sign, int maxCount);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void itemAction();
  void limitTextViewDidChange(WordCountLimitTextView& view) override;

  std::shared_ptr<CreateAnnounceDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CreateAnnounceDelegate> d) { delegate_ = std::move(d); }

  const std::string& navTitle() const { return navTitle_; }
  const std::string& labelText() const { return labelText_; }
  const std::string& sign() const { return sign_; }
  int maxCount() const { return maxCount_; }
  int message() const { return message_; }
  // Between a handed-over text and its answer.
  bool isWaiting() const { return waiting_; }
  const std::shared_ptr<WordCountLimitTextView>& textView() const { return textView_; }
  const std::shared_ptr<ui::Label>& wordCountLabel() const { return wordCountLabel_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }

 private:
  void updateCounter();
  void endWaiting();

  std::string navTitle_;
  std::string labelText_;
  std::string sign_;
  int maxCount_ = 0;
  int message_ = 0;
  bool waiting_ = false;
  std::weak_ptr<CreateAnnounceDelegate> delegate_;
  std::shared_ptr<ui::ImageView> backgroundView_;
  std::shared_ptr<WordCountLimitTextView> textView_;
  std::shared_ptr<ui::Label> wordCountLabel_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
};
