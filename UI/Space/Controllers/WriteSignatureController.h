// WriteSignatureController: one's own signature line, at most 18 UTF-16 units, on the post
// composer without attachments, emoji or voice. A longer text is cut back to the limit at the
// nearest character boundary, so no half emoji is ever published; the Done key (a line break)
// publishes the trimmed text as a profile update (700038) and leaves without waiting. The
// right bar item opens the signature history.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Space/Controllers/WriteSpaceController.h"

namespace ui {
class Label;
}
class TabrinBarItem;

class WriteSignatureController : public WriteSpaceController {
  BASE_DECLARE_CLASS(WriteSignatureController)

 public:
  static constexpr int kDefaultMaxLength = 18;

  WriteSignatureController();
  ~WriteSignatureController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void calculateAllViewPosition(double keyboardHeight) override;

  virtual std::vector<std::shared_ptr<TabrinBarItem>> rightItems();
  virtual void sendText(const std::string& text);
  virtual void pop();

  void textViewDidChange(ui::TextView& view) override;
  bool shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range, const std::string& replacement) override;

  int maxLength() const { return maxLength_; }
  void setMaxLength(int length) { maxLength_ = length; }
  const std::shared_ptr<ui::Label>& maxLengthLable() const { return maxLengthLable_; }

 private:
  void showCount();

  int maxLength_ = kDefaultMaxLength;
  std::shared_ptr<ui::Label> maxLengthLable_;
};
