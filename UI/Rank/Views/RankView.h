// A first-place entry laid out like place 1 of the weekly board's header: the avatar, the name
// and the praise count, with "NO.1" and "本周人气" on the right and a white line along the top.
// It has nothing that fills it; its owner sets the parts.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Label;
}
class TabrinAvatarButton;

class RankView : public ui::View {
  BASE_DECLARE_CLASS(RankView)

 public:
  RankView();
  explicit RankView(const gfx::Rect& frame);
  ~RankView() override;
  static std::shared_ptr<RankView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  TabrinAvatarButton* avatar() const { return avatar_.get(); }
  void setAvatar(std::shared_ptr<TabrinAvatarButton> avatar) { avatar_ = std::move(avatar); }
  ui::Label* name() const { return name_.get(); }
  void setName(std::shared_ptr<ui::Label> name) { name_ = std::move(name); }
  ui::Label* priseNo() const { return priseNo_.get(); }
  void setPriseNo(std::shared_ptr<ui::Label> priseNo) { priseNo_ = std::move(priseNo); }

 private:
  std::shared_ptr<TabrinAvatarButton> avatar_;
  std::shared_ptr<ui::Label> name_;
  std::shared_ptr<ui::Label> priseNo_;
};
