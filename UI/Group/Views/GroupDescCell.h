// GroupDescCell: the description row: the group's introduction in a text area that grows with
// its text (at least 30 points) and, under it, the count of characters left of 140. Only the
// group's manager may type; for anybody else the text is read-only and the counter invisible,
// though the row still keeps the counter's room when the host asks for it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Toolkit/UIPlaceHolderTextView.h"
#include "UI/Group/Views/GroupBgCell.h"

class DMGroup;

class GroupDescCell : public GroupBgCell, public UIPlaceHolderTextViewDelegate {
  BASE_DECLARE_CLASS(GroupDescCell)

 public:
  static constexpr int kMaxLength = 140;
  static constexpr const char* kPlaceholder = "填写介绍让更多的人加入！";
  static constexpr const char* kWordsLeftFormat = "还剩%d字";
  static constexpr double kMinTextHeight = 30;
  static constexpr double kCounterHeight = 20;

  using UpdateCellContentBlock = std::function<void(UIPlaceHolderTextView& textView)>;

  GroupDescCell();
  GroupDescCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GroupDescCell() override;
  void didInit() override;

  static double getCellHeihtWithMaxCellWidth(double width, const std::string& desc, bool showWordsLimit);

  void loadData(const DMGroup& group, bool showWordsLimit);
  // Told whenever the text area's content height changes (the host resizes the row).
  void setUpdateCellContentBlock(UpdateCellContentBlock block) { updateCellContentBlock_ = std::move(block); }

  void layoutSubviews() override;

  void refrsehSelfHight(float height) override;
  void wordsCount(int count) override;
  void beginEditing(UIPlaceHolderTextView& view) override;

  UIPlaceHolderTextView& textView() const { return *textView_; }
  ui::Label& wordsCountLabel() const { return *wordsCount_; }

 private:
  std::shared_ptr<UIPlaceHolderTextView> textView_;
  std::shared_ptr<ui::Label> wordsCount_;
  UpdateCellContentBlock updateCellContentBlock_;
};
