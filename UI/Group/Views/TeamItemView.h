// One tile of a strip of groups: the group's logo over its name. A tap anywhere on the tile
// hands the tile's tag to the delegate; the tile keeps no group, the owner finds it by tag.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class DMGroup;
class TabrinLogoView;
namespace ui {
class Label;
}

class TeamItemViewDelgate {
 public:
  virtual ~TeamItemViewDelgate() = default;
  virtual void actionToItemTeam(int tag) = 0;
};

class TeamItemView : public ui::View {
  BASE_DECLARE_CLASS(TeamItemView)

 public:
  TeamItemView();
  explicit TeamItemView(const gfx::Rect& frame);
  ~TeamItemView() override;
  // A tile of side s (the frame's width): logo at (16, 10, s − 32, s − 32), name under it.
  static std::shared_ptr<TeamItemView> create(const gfx::Rect& frame, const DMGroup& group);

  void setDelegate(std::weak_ptr<TeamItemViewDelgate> delegate) { delegate_ = std::move(delegate); }
  // What a tap does.
  void actionItemView();

  TabrinLogoView* logoView() const { return logoView_.get(); }
  ui::Label* nameLabel() const { return nameLabel_.get(); }

 private:
  std::shared_ptr<TabrinLogoView> logoView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::weak_ptr<TeamItemViewDelgate> delegate_;
};
