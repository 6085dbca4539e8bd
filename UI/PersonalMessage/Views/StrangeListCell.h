// The row of one incoming request in a retractable section (built from the layout
// "StrangeListCell", reused under that identifier, 63 points high): the sender's avatar,
// their name (else the alias, else the mobile number), and two lines that depend on the
// request: a friend request (4) reads "want to add you as a friend" over its message text, a
// close-friend invitation (36) shows its text as the subtitle over an empty line. While an
// answer is on its way ("_friends_status" not 0) the indicator spins in place of the arrow.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
}  // namespace ui
class TabrinAvatarButton;

class StrangeListCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(StrangeListCell)

 public:
  static constexpr const char* kReuseIdentifier = "StrangeListCell";
  static constexpr double kHeight = 63;

  StrangeListCell();
  StrangeListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~StrangeListCell() override;

  // A fresh row from the layout "StrangeListCell".
  static std::shared_ptr<StrangeListCell> loadFromInterface();

  // The backgrounds "pm_cell_background" and, selected, "pm_cell_background_highlight".
  void awakeFromNib();
  // A plain view of the cell's frame holding the named picture at its own size, at x 0 and
  // centred vertically.
  std::shared_ptr<ui::View> allocBackGroundViewWithImageName(const std::string& imageName) const;

  // A request row: friend-table columns joined with one personal message.
  void setCell(const base::Value& row);
  // Group rows show nothing of their own here.
  void setCellForGroup(const base::Value& row) { (void)row; }

  // Outlets (the cell's tree owns them; the arrow is owned so it survives leaving the row).
  std::shared_ptr<ui::Label> title() const { return title_.lock(); }
  void setTitle(const std::shared_ptr<ui::Label>& view) { title_ = view; }
  std::shared_ptr<ui::Label> subtitile() const { return subtitile_.lock(); }
  void setSubtitile(const std::shared_ptr<ui::Label>& view) { subtitile_ = view; }
  std::shared_ptr<ui::Label> content() const { return content_.lock(); }
  void setContent(const std::shared_ptr<ui::Label>& view) { content_ = view; }
  std::shared_ptr<TabrinAvatarButton> avatarButton() const { return avatarButton_.lock(); }
  void setAvatarButton(const std::shared_ptr<TabrinAvatarButton>& view) { avatarButton_ = view; }
  std::shared_ptr<ui::ActivityIndicatorView> indicator() const { return indicator_.lock(); }
  void setIndicator(const std::shared_ptr<ui::ActivityIndicatorView>& view) { indicator_ = view; }
  const std::shared_ptr<ui::ImageView>& arrowImage() const { return arrowImage_; }
  void setArrowImage(std::shared_ptr<ui::ImageView> view) { arrowImage_ = std::move(view); }

 private:
  std::weak_ptr<ui::Label> title_;
  std::weak_ptr<ui::Label> subtitile_;
  std::weak_ptr<ui::Label> content_;
  std::weak_ptr<TabrinAvatarButton> avatarButton_;
  std::weak_ptr<ui::ActivityIndicatorView> indicator_;
  std::shared_ptr<ui::ImageView> arrowImage_;
};
