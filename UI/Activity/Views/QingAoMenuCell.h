// One topic row of the campaign board: a coloured strip at the left edge, the topic's icon and
// its grey bold title, on white with a thin grey line at the bottom. 60 points high.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

class QingAoMenuCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(QingAoMenuCell)

 public:
  static constexpr double kHeight = 60;

  QingAoMenuCell();
  QingAoMenuCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~QingAoMenuCell() override;

  // Strip colour, icon and title of topic `index`; outside 0 to 4 a black strip, no icon and no
  // title. The first argument is not used.
  void updateMenuCell(const base::Value& unused, int index);

  const std::shared_ptr<ui::View>& colorTips() const { return colorTips_; }
  const std::shared_ptr<ui::ImageView>& menuImage() const { return menuImage_; }
  const std::shared_ptr<ui::Label>& menuLabel() const { return menuLabel_; }

 private:
  void build();

  std::shared_ptr<ui::View> colorTips_;
  std::shared_ptr<ui::ImageView> menuImage_;
  std::shared_ptr<ui::Label> menuLabel_;
};
