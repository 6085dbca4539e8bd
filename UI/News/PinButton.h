// A small picture of a person pinned to a board: the avatar in a white frame with the name under
// it, the whole view turned a little clockwise. No action of its own.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class UserInfo;

class PinButton : public ui::View {
  BASE_DECLARE_CLASS(PinButton)

 public:
  PinButton();
  explicit PinButton(const gfx::Rect& frame);
  ~PinButton() override;
  static std::shared_ptr<PinButton> create(const gfx::Rect& frame);
  void didInit() override;

  // The person's avatar (the placeholder "defaultAvatar" until it loads) and display name.
  void loadData(const std::shared_ptr<UserInfo>& user);

  const std::shared_ptr<ui::ImageView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<ui::Label>& name() const { return name_; }

 private:
  std::shared_ptr<ui::ImageView> avatarView_;
  std::shared_ptr<ui::Label> name_;
};
