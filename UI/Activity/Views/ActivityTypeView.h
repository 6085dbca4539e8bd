// The type picker of the older create form: four type buttons over the whole screen, tagged
// 201 (sport), 202 (game), 203 (music) and 204 (club); a tap hands the button to the delegate.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
}

class ActivityTypeViewDelegate {
 public:
  virtual ~ActivityTypeViewDelegate() = default;
  virtual void selectType(ui::Button& button) = 0;
};

class ActivityTypeView : public ui::View {
  BASE_DECLARE_CLASS(ActivityTypeView)

 public:
  enum Tag : int { kSport = 201, kGame = 202, kMusic = 203, kClub = 204 };

  using ui::View::View;
  ~ActivityTypeView() override;
  static std::shared_ptr<ActivityTypeView> create();
  void didInit() override;

  void setDelegate(std::weak_ptr<ActivityTypeViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void clickBtn(ui::Button& button);
  ui::Button* buttonWithTag(int tag) const;

 private:
  std::weak_ptr<ActivityTypeViewDelegate> delegate_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
};
