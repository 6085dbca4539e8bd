// MenuAlertView: a dialog whose content is a column of buttons, one per title; choosing one
// closes the dialog and reports the row to the callback. A background tap closes it even
// while the keyboard is up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Views/MaskView.h"

class MenuAlertView : public MaskView {
  BASE_DECLARE_CLASS(MenuAlertView)

 public:
  static constexpr double kDefaultMenuWidth = 220;
  static constexpr int kFirstTag = 2000;

  MenuAlertView();
  // 220 wide.
  explicit MenuAlertView(const gfx::Rect& frame);
  explicit MenuAlertView(double menuWidth);
  ~MenuAlertView() override;

  static std::shared_ptr<MenuAlertView> create(const gfx::Rect& frame);
  // A zero frame, no action row; below 1 the width is the header artwork's.
  static std::shared_ptr<MenuAlertView> createWithMenuWidth(double menuWidth);
  // A menu of `titles` over `frame`, shown at once; `chosen` hears the picked row.
  static void showChoices(const gfx::Rect& frame, const std::string& title, std::vector<std::string> titles,
                          std::function<void(int index)> chosen);

  const std::vector<std::string>& menuTitles() const { return menuTitles_; }
  void setMenuTitles(std::vector<std::string> titles) { menuTitles_ = std::move(titles); }
  const std::function<void(int index)>& selectedAtIndex() const { return selectedAtIndex_; }
  void setSelectedAtIndex(std::function<void(int index)> callback) {
    selectedAtIndex_ = std::move(callback);
  }
  double menuWidth() const { return menuWidth_; }

  double LayOutContentView(ui::ImageView& contentView) override;
  void LayOutHeadView(ui::ImageView& headBackGround) override;
  double viewWidth() const override;
  bool shouldObserveKeyboard() const override { return false; }
  // A menu button: closes, then reports its row.
  void click(int tag);

 private:
  double menuWidth_ = kDefaultMenuWidth;
  std::vector<std::string> menuTitles_;
  std::function<void(int index)> selectedAtIndex_;
};
