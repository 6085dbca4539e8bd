// GroupDescriptionView: a group's introduction under its "小组介绍" title, with the pencil that
// edits it in place and the count of characters left while editing (140 at most). It tells
// its delegate how much taller than its resting size the introduction has become; the holder
// moves what lies below and chooses the mode (editable, editing, display only).
#pragma once

#include <memory>

#include "Platform/Kit/View.h"
#include "Toolkit/UIPlaceHolderTextView.h"

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
}  // namespace ui

class GroupDescriptionViewDeleaget {
 public:
  virtual ~GroupDescriptionViewDeleaget() = default;
  // The extra height beyond the resting size (0: the resting size).
  virtual void refrsehSelfHight(float extra) = 0;
};

class GroupDescriptionView : public ui::View, public UIPlaceHolderTextViewDelegate {
  BASE_DECLARE_CLASS(GroupDescriptionView)

 public:
  static constexpr int kMaxLength = 140;
  static constexpr int kModeEditable = 100;
  static constexpr int kModeEditing = 101;
  static constexpr int kModeDisplay = 102;
  static constexpr double kRestingBackground = 56;
  static constexpr double kEditingBackground = 76;
  static constexpr double kRestingText = 36;
  static constexpr double kRestingContent = 34;

  GroupDescriptionView();
  explicit GroupDescriptionView(const gfx::Rect& frame);
  ~GroupDescriptionView() override;

  void didInit() override;
  void configView(int mode);
  void editHandle(ui::Control& sender);

  // From the text view.
  void beginEditing(UIPlaceHolderTextView& view) override;
  void refrsehSelfHight(float contentHeight) override;
  void wordsCount(int count) override;

  // "还剩%d字" for a text of `length` characters (never below 0).
  static std::string remainingText(int length);

  std::shared_ptr<GroupDescriptionViewDeleaget> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GroupDescriptionViewDeleaget> delegate) { delegate_ = std::move(delegate); }

  std::shared_ptr<UIPlaceHolderTextView> descripView;
  std::shared_ptr<ui::ImageView> textViewBg;
  std::shared_ptr<ui::Button> editBtn;
  std::shared_ptr<ui::Label> wordsCountLabel;

 private:
  void setBackgroundHeight(double height);
  std::weak_ptr<GroupDescriptionViewDeleaget> delegate_;
};
