// A text box with a limit in UTF-16 units: after every change that is not part of a running
// input-method composition, a text longer than the limit is cut to its first `limitCount`
// units (a character made of two units that would be split is dropped whole). Typing is never
// refused in advance, and a composition may run past the limit until it is committed. The view
// is its own text-view delegate and passes every event on to its limit delegate.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/TextView.h"

class WordCountLimitTextView;

// All optional.
class wordCountLimitTextViewDelegate {
 public:
  virtual ~wordCountLimitTextViewDelegate() = default;
  virtual bool limitTextViewShouldBeginEditing(WordCountLimitTextView& view) { (void)view; return true; }
  virtual bool limitTextViewShouldEndEditing(WordCountLimitTextView& view) { (void)view; return true; }
  virtual void limitTextViewDidBeginEditing(WordCountLimitTextView& view) { (void)view; }
  virtual void limitTextViewDidEndEditing(WordCountLimitTextView& view) { (void)view; }
  virtual bool limitTextViewShouldChangeTextInRange(WordCountLimitTextView& view, base::Utf16Range range,
                                                    const std::string& replacement) {
    (void)view;
    (void)range;
    (void)replacement;
    return true;
  }
  virtual void limitTextViewDidChange(WordCountLimitTextView& view) { (void)view; }
  virtual void limitTextViewDidChangeSelection(WordCountLimitTextView& view) { (void)view; }
};

class WordCountLimitTextView : public ui::TextView, public ui::TextViewDelegate {
  BASE_DECLARE_CLASS(WordCountLimitTextView)

 public:
  WordCountLimitTextView();
  explicit WordCountLimitTextView(const gfx::Rect& frame);
  ~WordCountLimitTextView() override;
  // Made as its own delegate.
  static std::shared_ptr<WordCountLimitTextView> create(const gfx::Rect& frame = gfx::Rect());

  int limitCount() const { return limitCount_; }
  void setLimitCount(int count) { limitCount_ = count; }
  std::shared_ptr<wordCountLimitTextViewDelegate> limitTextViewDelegate() const { return limitDelegate_.lock(); }
  void setLimitTextViewDelegate(std::weak_ptr<wordCountLimitTextViewDelegate> d) { limitDelegate_ = std::move(d); }

  // ---- input-method composition ----
  // Puts the candidate text in place of the running composition (or of the selection when none
  // runs); "" removes the candidate. The candidate counts as text but is not cut.
  void setMarkedText(const std::string& candidate);
  // Commits the candidate: it becomes plain text, and the limit applies again.
  void unmarkText();
  // The candidate's units; empty when no composition runs.
  base::Utf16Range markedTextRange() const { return markedRange_; }

  // ---- as its own text-view delegate ----
  bool textViewShouldBeginEditing(ui::TextView& view) override;
  bool textViewShouldEndEditing(ui::TextView& view) override;
  void textViewDidBeginEditing(ui::TextView& view) override;
  void textViewDidEndEditing(ui::TextView& view) override;
  bool shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range, const std::string& replacement) override;
  void textViewDidChange(ui::TextView& view) override;
  void textViewDidChangeSelection(ui::TextView& view) override;

 private:
  int limitCount_ = 0;
  std::weak_ptr<wordCountLimitTextViewDelegate> limitDelegate_;
  bool composing_ = false;
  base::Utf16Range markedRange_{0, 0};
};
