// The menu for starting a post: five kinds of post as large picture buttons in a 3 x 2 grid
// with a cancel entry, and in its head a duel ("PK") check box. Any entry closes the menu; a
// kind tells the delegate which one it was and whether the box was ticked. The box remembers
// its state per user, written only when a kind is chosen (never on cancel or on a toggle).
// The host that shows it decides what each kind opens.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/MaskView.h"

namespace ui {
class Button;
class Control;
class ImageView;
}  // namespace ui
class PKKindMenu;
class PKMenuItem;

class PKKindMenuDelegate {
 public:
  virtual ~PKKindMenuDelegate() = default;
  // `index` is the kind's entry, 0 to 4; never called for the cancel entry.
  virtual void didSelectPKKindMenu(PKKindMenu& menu, bool pkChecked, int index) = 0;
};

class PKKindMenu : public MaskView {
  BASE_DECLARE_CLASS(PKKindMenu)

 public:
  // The per-user setting that keeps the check box's last state (a boolean number).
  static constexpr const char* kLastShowMainPKKey = "last_show_main_pk";
  static constexpr int kCancelTag = 5;
  static constexpr int kEntryCount = 6;
  static constexpr double kEntryHeight = 90;
  static constexpr double kLineWidth = 2;
  static constexpr double kContentHeight = 280;
  static constexpr double kCheckWidth = 90;
  static constexpr double kCheckHeight = 30;
  static constexpr double kCheckRightMargin = 6;
  // The entries' titles by tag.
  static const char* const kTitles[kEntryCount];

  PKKindMenu();
  explicit PKKindMenu(const gfx::Rect& frame);
  ~PKKindMenu() override;
  static std::shared_ptr<PKKindMenu> create(const gfx::Rect& frame);

  // ---- MaskView hooks --------------------------------------------------------------------
  // Builds the grid once and returns its height.
  double LayOutContentView(ui::ImageView& contentView) override;
  void LayOutHeadView(ui::ImageView& headBackGround) override;

  void actionTouchDown(PKMenuItem& item);
  // Touch-up inside, or a touch the system cancelled: closes the menu and, for a kind, stores
  // the box's state and tells the delegate.
  void actionTouchUp(PKMenuItem& item);
  void actionTouchCancel(PKMenuItem& item);
  // While pressed the box shows the state it would change to.
  void updateCheckBtnBackground();
  void actionCheck(ui::Button& sender);

  std::shared_ptr<PKKindMenuDelegate> pkKindMenuDelegate() const { return pkKindMenuDelegate_.lock(); }
  void setPkKindMenuDelegate(std::weak_ptr<PKKindMenuDelegate> delegate) {
    pkKindMenuDelegate_ = std::move(delegate);
  }

  ui::Button* pkCheckBtn() const { return pkCheckBtn_.get(); }
  // The entry with the tag (null before the first layout).
  PKMenuItem* item(int tag) const;

 private:
  void buildGrid(ui::ImageView& contentView);

  std::shared_ptr<ui::Button> pkCheckBtn_;
  std::shared_ptr<PKMenuItem> items_[kEntryCount];
  std::weak_ptr<PKKindMenuDelegate> pkKindMenuDelegate_;
};
