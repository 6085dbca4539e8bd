// CreditsItemView: the purchase tile, one good of the credits store in a grid (name, picture,
// the permanent-title line, price, one action button), always made 92 points wide. Its height
// comes from tileLayout(), the one place that decides which rows a good has, so cellHeight()
// and the built tile can never disagree. A completed tap (finger up inside, without moving)
// on the button or elsewhere on the tile runs buyItem(), which raises the purchase dialog
// whose confirmation goes to the good's delegate; the tile never buys anything itself. A good
// that asks for a level the signed-in student has not reached (known from the session's credits
// summary) is not offered: its dialog says which level the student has and only closes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Kit/View.h"

class CreditsItem;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class CreditsItemView : public ui::View {
  BASE_DECLARE_CLASS(CreditsItemView)

 public:
  static constexpr double kTileWidth = 92;
  // Finger travel (points) past which a touch is no tap.
  static constexpr double kTapSlop = 4;

  // The rows a good's tile has, and the height they add up to.
  struct Layout {
    std::string title;        // "" for a good without one: the row is still there
    bool picture = false;     // a picture path of length 1 or more
    bool remainingDays = false;  // an owned title (availableDays not 0)
    double height = 0;
  };
  static Layout tileLayout(const CreditsItem& item);

  // Look groups of the action button: the ordinary and special pictures, or none.
  enum class Look { Ordinary, Special, Plain };
  static Look lookOf(int type);

  CreditsItemView();
  ~CreditsItemView() override;

  // Only the frame's width is used; the frame becomes (0, 0, width, the tile's height).
  static std::shared_ptr<CreditsItemView> create(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item);
  virtual void initWithFrame(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item);

  static double cellHeight(const CreditsItem& item);
  static bool isTitle(const CreditsItem& item);
  static bool isEmo(const CreditsItem& item);
  static bool isGift(const CreditsItem& item);

  // Shows another good in this tile: plain name, picture, price and look; then a layout pass.
  void resetItemIcon(std::shared_ptr<CreditsItem> item);
  // The tile's action: the purchase dialog of the good.
  virtual void buyItem();
  // The dialog's title by kind ("购买道具", "购买称号", "购买礼物", or "").
  static std::string dialogTitle(const CreditsItem& item);
  // The dialog's styled content: the name, then the conditions (or "普通称号" for types 0, 1).
  static std::string dialogContent(const CreditsItem& item);
  // The student's level when it is known and below the level the good asks for, else nothing.
  static std::optional<int> levelShortOf(const CreditsItem& item);
  static constexpr const char* kLevelShortFormat = "<br><span class=\"SubTitle\">您现在是%d级，还不能购买</span>";

  const std::shared_ptr<CreditsItem>& item() const { return item_; }
  void setItem(std::shared_ptr<CreditsItem> item) { item_ = std::move(item); }
  ui::Button& buy() const { return *buy_; }
  ui::Label& price() const { return *price_; }
  ui::Label& titleLabel() const { return *title_; }
  ui::ImageView& icon() const { return *icon_; }
  ui::ImageView& spc() const { return *spc_; }
  // The "永久" line of an owned title (null when the tile has none).
  ui::Label* remainingDaysLabel() const { return days_.get(); }

  void touchesBegan(const ui::TouchSet& touches) override;
  void touchesMoved(const ui::TouchSet& touches) override;
  void touchesEnded(const ui::TouchSet& touches) override;
  void touchesCancelled(const ui::TouchSet& touches) override;

 protected:
  void applyLook(Look look, bool keepPicturesOfPlain);
  std::shared_ptr<ui::Button> buy_;
  std::shared_ptr<ui::Label> price_;
  std::shared_ptr<ui::ImageView> icon_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::ImageView> spc_;
  std::shared_ptr<ui::Label> days_;
  std::shared_ptr<ui::ImageView> coin_;
  std::shared_ptr<CreditsItem> item_;

 private:
  void loadPicture();
  bool tracking_ = false;
  gfx::Point touchStart_;
};
