// One entrant of the photo contest's grid: the photo, the name, the school and, while the
// activity's voting is open, the vote button with the entrant's count ("投票 %@" while the
// user may vote, the bare count in an outlined, disabled button once today's vote is used).
// The button runs voteHandle, a touch anywhere else runs showAmbassadorWorks, each with the
// view's tag (its slot in the row).
#pragma once

#include <functional>
#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class DMPersonalSpace;

class AmbassadorPlayerItemView : public ui::View {
  BASE_DECLARE_CLASS(AmbassadorPlayerItemView)

 public:
  static constexpr double kPhotoHeight = 86;
  static constexpr double kButtonWidth = 55;
  static constexpr double kButtonHeight = 23;
  static constexpr const char* kBackground = "Ambassador_player_bg";

  AmbassadorPlayerItemView();
  explicit AmbassadorPlayerItemView(const gfx::Rect& frame);
  ~AmbassadorPlayerItemView() override;
  void didInit() override;

  // 166 while voting is open, else 141.
  static double getAmbassadorPlayerViewHeightWithCanVote(bool canVote);

  void loadData(const std::shared_ptr<DMPersonalSpace>& entrant, bool mayVote, bool canVote);
  void layoutSubviews() override;
  void touchesBegan(const ui::TouchSet& touches) override;
  // The vote button's action.
  void vote();

  std::function<void(int slot)> voteHandle;
  std::function<void(int slot)> showAmbassadorWorks;

  bool canVote() const { return canVote_; }
  const std::shared_ptr<ui::ImageView>& bgView() const { return bgView_; }
  const std::shared_ptr<ui::ImageView>& img() const { return img_; }
  const std::shared_ptr<ui::Label>& nameLB() const { return nameLB_; }
  const std::shared_ptr<ui::Label>& schoolLB() const { return schoolLB_; }
  const std::shared_ptr<ui::Button>& btn() const { return btn_; }
  // Declared for the entrant shown; nothing fills it.
  std::shared_ptr<DMPersonalSpace> msg;

 private:
  std::shared_ptr<ui::ImageView> bgView_;
  std::shared_ptr<ui::ImageView> img_;
  std::shared_ptr<ui::Label> nameLB_;
  std::shared_ptr<ui::Label> schoolLB_;
  std::shared_ptr<ui::Button> btn_;
  bool canVote_ = false;
};
