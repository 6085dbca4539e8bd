// One row of the weekly ranking: the place medal (only places 1 to 3 have one; a reused row
// loses its old medal), the avatar, the name, the school, "%@ 赞" and the "online" mark that
// every row shows, whatever the user's state.
#pragma once

#include <memory>

#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class DMRank;
class TabrinAvatarButton;
class TabrinNameLabel;

class RankListCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(RankListCell)

 public:
  static constexpr const char* kPraiseFormat = "%@ 赞";

  RankListCell();
  RankListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~RankListCell() override;
  void didInit() override;

  void loadData(const DMRank& rank);

  const ui::IndexPath& indexPath() const { return indexPath_; }
  void setIndexPath(const ui::IndexPath& indexPath) { indexPath_ = indexPath; }

  ui::ImageView* noView() const { return noView_.get(); }
  TabrinAvatarButton* avatar() const { return avatar_.get(); }
  TabrinNameLabel* nameLb() const { return nameLb_.get(); }
  ui::Label* shoolLb() const { return shoolLb_.get(); }
  ui::Label* priseLb() const { return priseLb_.get(); }
  ui::ImageView* onlineMark() const { return online_.get(); }

 private:
  ui::IndexPath indexPath_;
  std::shared_ptr<ui::ImageView> noView_;
  std::shared_ptr<TabrinAvatarButton> avatar_;
  std::shared_ptr<TabrinNameLabel> nameLb_;
  std::shared_ptr<ui::Label> shoolLb_;
  std::shared_ptr<ui::Label> priseLb_;
  std::shared_ptr<ui::ImageView> online_;
};
