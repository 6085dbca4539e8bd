// A picture box: its image is the unselected look, its highlighted image the selected or
// pressed look. A tap selects it in its group, or, for a box made with a target and an action,
// runs the action with the box. Only one box in the whole app tracks a touch at a time.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ImageView.h"

namespace ui {
class Label;
}
class TabrinRadioGroup;

class TabrinRadioBox : public ui::ImageView {
  BASE_DECLARE_CLASS(TabrinRadioBox)

 public:
  using Action = std::function<void(TabrinRadioBox& box)>;

  TabrinRadioBox();
  explicit TabrinRadioBox(const gfx::Rect& frame);
  ~TabrinRadioBox() override;
  static std::shared_ptr<TabrinRadioBox> create(const gfx::Rect& frame = gfx::Rect());
  // A box that joins the group and keeps it.
  static std::shared_ptr<TabrinRadioBox> createWithRadioGroup(std::shared_ptr<TabrinRadioGroup> group);
  // A plain picture button: a tap runs `action` with the box while `target` lives. Without an
  // action the box has no handler and taps do nothing.
  static std::shared_ptr<TabrinRadioBox> createWithTarget(std::weak_ptr<const void> target,
                                                          Action action);

  bool selected() const { return selected_; }
  // Stores it and shows the highlighted picture for YES; tells nobody.
  void setSelected(bool selected);

  TabrinRadioGroup* radioGroup() const { return group_.get(); }
  std::shared_ptr<const void> target() const { return target_.lock(); }
  bool hasAction() const { return static_cast<bool>(action_); }

  // A centred title over the picture, made on first access.
  ui::Label* titleLabel();
  const base::Value& userInfo() const { return userInfo_; }
  void setUserInfo(base::Value info) { userInfo_ = std::move(info); }
  bool canBecomeFirstResponder() const override { return true; }

  // The box tracking a touch now, app-wide (null when none).
  static TabrinRadioBox* trackingBox();

  void touchesBegan(const ui::TouchSet& touches) override;
  void touchesMoved(const ui::TouchSet& touches) override;
  void touchesEnded(const ui::TouchSet& touches) override;
  void touchesCancelled(const ui::TouchSet& touches) override;
  void layoutSubviews() override;

 private:
  bool holdsSlot() const;
  void releaseSlot();

  bool selected_ = false;
  std::shared_ptr<TabrinRadioGroup> group_;
  std::weak_ptr<const void> target_;
  Action action_;
  base::Value userInfo_;
  std::shared_ptr<ui::Label> titleLabel_;
};
