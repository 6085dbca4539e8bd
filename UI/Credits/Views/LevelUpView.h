// LevelUpView: the content of the pop-up that congratulates the user on a new level: the level
// picture with the new level's number, the title that comes with it and a "使用" button that
// wears it at once, then up to three titles of the title store as purchase tiles. The credits
// home screen builds it, shows it in a NaviBarAlertView and keeps it up to date while it lives
// (refreshView() with a new store list, disableButton() after a successful apply).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"

class CreditsItem;
class CreditsItemView;
class TabrinNumberView;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class LevelUpView : public ui::View {
  BASE_DECLARE_CLASS(LevelUpView)

 public:
  static constexpr double kIconLeft = 10;
  static constexpr double kIconTop = 20;
  static constexpr double kCongratsTop = 145;
  static constexpr double kCongratsHeight = 23;
  static constexpr double kTitleBlock = 33;  // under the icon, only when a title is given
  static constexpr double kTilesGap = 10;
  static constexpr double kBottomGap = 19;
  static constexpr double kTileLeft = 9;
  static constexpr double kTileStep = 95;
  static constexpr std::size_t kMaxTiles = 3;
  static constexpr const char* kCongrats = "恭喜您获得称号";
  static constexpr const char* kUse = "使用";
  static constexpr const char* kUsed = "已使用";

  LevelUpView();
  ~LevelUpView() override;

  // Only the frame's origin and width are kept; the height becomes what the content needs.
  // A title of nullopt hides the congratulation line and the use button.
  static std::shared_ptr<LevelUpView> create(const gfx::Rect& frame, std::optional<std::string> title,
                                             const std::vector<std::shared_ptr<CreditsItem>>& items, int level,
                                             int titleId);

  // Wears the new title: 700598 with the PUT ".../commodity/<title id>/put".
  void useAction();
  // Enabled exactly while the title worn differs from this level's title; disabled reads "已使用".
  void disableButton();
  // Replaces the store tiles on the line the tiles stand on; the view keeps its size.
  void refreshView(const std::vector<std::shared_ptr<CreditsItem>>& items);
  // Lays up to three tiles on the line `top`; answers the height of the last one (0 for none).
  double layoutItems(const std::vector<std::shared_ptr<CreditsItem>>& items, double top);

  const std::string& getTitle() const { return getTitle_; }
  void setGetTitle(std::string title) { getTitle_ = std::move(title); }
  int titleid() const { return titleid_; }
  const std::vector<std::shared_ptr<CreditsItemView>>& viewArray() const { return viewArray_; }
  ui::Button& useButton() const { return *useButton_; }
  ui::Label& congratsLabel() const { return *congrats_; }
  ui::Label& titleLabel() const { return *titleLabel_; }
  ui::ImageView& levelIcon() const { return *icon_; }
  TabrinNumberView& levelNumber() const { return *number_; }
  // The line the tiles stand on.
  double tilesTop() const { return tilesTop_; }

 private:
  void build(const gfx::Rect& frame, const std::optional<std::string>& title,
             const std::vector<std::shared_ptr<CreditsItem>>& items, int level);

  std::vector<std::shared_ptr<CreditsItemView>> viewArray_;
  std::shared_ptr<ui::Button> useButton_;
  std::shared_ptr<ui::ImageView> icon_;
  std::shared_ptr<TabrinNumberView> number_;
  std::shared_ptr<ui::Label> congrats_;
  std::shared_ptr<ui::Label> titleLabel_;
  int titleid_ = 0;
  std::string getTitle_;
  double tilesTop_ = 0;
};
