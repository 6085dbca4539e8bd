// One gift a contestant was given, as the gifts list shows it: the giver's round avatar and
// the line "<giver>送了<count>个<gift>", the count and the gift's name in gold. A hidden "回赠"
// button is built with the row and never wired. 46 points high; the separator starts under
// the text.
#pragma once

#include <memory>
#include <string>

#include "UI/SingerCompetition/Views/LineBoundsCell.h"

namespace ui {
class Button;
}  // namespace ui
class DMGift;
class RoundAvatarView;
class TTStyledTextLabel;
class UserInfo;

class SingerGiftCell : public LineBoundsCell {
  BASE_DECLARE_CLASS(SingerGiftCell)

 public:
  static constexpr const char* kIdentifier = "SingerGiftCell";
  static constexpr std::size_t kNameLimit = 10;
  static constexpr std::size_t kNameKeep = 9;

  SingerGiftCell();
  SingerGiftCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~SingerGiftCell() override;
  void didInit() override;

  static double viewHeight() { return 46; }
  double leftMargin() const override { return 45; }

  void updateWithData(const std::shared_ptr<DMGift>& gift);
  // The giver's display name; one longer than 10 characters as its first 9 and "...", cut on
  // a character boundary.
  static std::string displayNameForUser(const UserInfo& user);
  // The markup of the gift line: the count and the gift's name in the "giftCount" run.
  static std::string lineMarkup(const std::string& giver, int count, const std::string& giftName);
  void layoutSubviews() override;

  RoundAvatarView& avatarBtn() const { return *avatarBtn_; }
  TTStyledTextLabel& descLabel() const { return *descLabel_; }
  const std::shared_ptr<ui::Button>& rebateBtn() const { return rebateBtn_; }
  void setRebateBtn(std::shared_ptr<ui::Button> button) { rebateBtn_ = std::move(button); }
  const std::shared_ptr<DMGift>& gift() const { return gift_; }

 private:
  std::shared_ptr<RoundAvatarView> avatarBtn_;
  std::shared_ptr<TTStyledTextLabel> descLabel_;
  std::shared_ptr<ui::Button> rebateBtn_;
  std::shared_ptr<DMGift> gift_;
};
