// The type bar of a school's activity page: six picture buttons in two rows of three (sport,
// music, game, club, trip, chat; tags 8000 + the type index), each with a count label "现有活动
// <n>" under it. A tap reports the button's tag to the delegate.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/View.h"

namespace ui {
class Button;
class Label;
class ScrollView;
}  // namespace ui

class ActivityTypeListViewDelegate {
 public:
  virtual ~ActivityTypeListViewDelegate() = default;
  virtual void clicItem(int tag) = 0;
};

class ActivityTypeListView : public ui::View {
  BASE_DECLARE_CLASS(ActivityTypeListView)

 public:
  static constexpr int kTypeCount = 6;
  static constexpr int kTagBase = 8000;
  static constexpr const char* kCountFormat = "现有活动 %@";

  ActivityTypeListView();
  explicit ActivityTypeListView(const gfx::Rect& frame);
  ~ActivityTypeListView() override;
  static std::shared_ptr<ActivityTypeListView> create(const gfx::Rect& frame);
  void didInit() override;

  std::shared_ptr<ActivityTypeListViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ActivityTypeListViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Label i takes string i, for as many as both hold; the rest keep their text.
  void refreshCountLbWithDataArr(const std::vector<std::string>& counts);
  void clicItem(ui::Button& button);

  const std::vector<std::shared_ptr<ui::Label>>& countLbArr() const { return countLbArr_; }
  const std::vector<std::shared_ptr<ui::Button>>& typeButtons() const { return typeButtons_; }

 private:
  std::weak_ptr<ActivityTypeListViewDelegate> delegate_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::vector<std::shared_ptr<ui::Label>> countLbArr_;
  std::vector<std::shared_ptr<ui::Button>> typeButtons_;
};
