// A ready-made screen that edits a longer text in a text view filling the page, with an
// optional limit (UTF-16 units) shown as a "current/limit" counter. "完成" asks the delegate
// and, when it agrees, hands the text back and pops the screen; going back hands nothing back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/TextView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class Label;
class PlaceholderTextView;
}
class TextEditController;

class TextEditDelegate {
 public:
  virtual ~TextEditDelegate() = default;
  // Asked at "完成"; false keeps the editor open.
  virtual bool textEditShouldEndEditing(TextEditController& editor) = 0;
  // The editor's text() holds the confirmed text; the editor pops itself after this.
  virtual void textEditDidEndEditing(TextEditController& editor) = 0;
};

class TextEditController : public TabrinContainerController, public ui::TextViewDelegate {
  BASE_DECLARE_CLASS(TextEditController)

 public:
  static constexpr const char* kDoneTitle = "完成";
  static constexpr double kCounterHeight = 15;
  static constexpr double kFitDuration = 0.15;

  TextEditController();
  ~TextEditController() override;
  void didInit() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void textViewDidChange(ui::TextView& view) override;

  // Asks the delegate; on yes takes the text, tells the delegate and pops.
  void actionDone();

  std::uint32_t maxLength() const { return maxLength_; }
  void setMaxLength(std::uint32_t limit) { maxLength_ = limit; }
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  const std::string& placeHolder() const { return placeHolder_; }
  void setPlaceHolder(std::string text) { placeHolder_ = std::move(text); }
  std::shared_ptr<TextEditDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextEditDelegate> delegate) { delegate_ = std::move(delegate); }
  std::int32_t tag() const { return tag_; }
  void setTag(std::int32_t tag) { tag_ = tag; }

  ui::View* parentView() const { return parentView_.get(); }
  ui::PlaceholderTextView* textView() const { return textView_.get(); }
  ui::Label* countLabel() const { return countLabel_.get(); }

 private:
  void fixCount();
  void cutText();
  void updateCount();
  void keyboardWillShow(const base::Notification& notification);

  std::shared_ptr<ui::View> parentView_;
  std::shared_ptr<ui::PlaceholderTextView> textView_;
  std::shared_ptr<ui::Label> countLabel_;
  std::uint32_t maxLength_ = 0;
  std::string text_;
  std::string placeHolder_;
  std::weak_ptr<TextEditDelegate> delegate_;
  std::int32_t tag_ = 0;
  base::NotificationCenter::ObserverToken keyboardObserver_;
};
