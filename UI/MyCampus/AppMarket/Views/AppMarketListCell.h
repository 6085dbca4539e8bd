// One row of the app market on the rounded row card: the app's icon (loaded from its address,
// no placeholder), its name and its one-line description.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/RoundRectCell/RoundRectCell.h"

namespace ui {
class ImageView;
class Label;
}
class DMApp;

class AppMarketListCell : public RoundRectCell {
  BASE_DECLARE_CLASS(AppMarketListCell)

 public:
  static constexpr const char* kIdentifier = "recell";

  AppMarketListCell();
  AppMarketListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~AppMarketListCell() override;
  void didInit() override;

  void updateWithData(std::shared_ptr<DMApp> app);

  const std::shared_ptr<DMApp>& app() const { return app_; }
  ui::ImageView* icon() const { return icon_.get(); }
  ui::Label* nameLB() const { return nameLB_.get(); }
  ui::Label* descLB() const { return descLB_.get(); }

 private:
  std::shared_ptr<ui::ImageView> icon_;
  std::shared_ptr<ui::Label> nameLB_;
  std::shared_ptr<ui::Label> descLB_;
  std::shared_ptr<DMApp> app_;
};
