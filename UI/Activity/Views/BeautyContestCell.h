// A row of the photo contest's grid: three entrant slots inside the dashed frame. A slot
// without an entrant is fully transparent, so it shows nothing and takes no touch. Each slot
// reports its vote and its tap to the delegate with the entrant's absolute position in the
// list (row × 3 + slot).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "UI/Rank/Views/DashFrameCell.h"

class AmbassadorPlayerItemView;
class DMPersonalSpace;

class BeautyContestCellDelegate {
 public:
  virtual ~BeautyContestCellDelegate() = default;
  virtual void voteHandle(const std::shared_ptr<DMPersonalSpace>& entrant, int position) = 0;
  virtual void shwoAmbassdorWorksWith(int position) = 0;
};

class BeautyContestCell : public DashFrameCell {
  BASE_DECLARE_CLASS(BeautyContestCell)

 public:
  static constexpr int kSlots = 3;
  static constexpr double kSideMargin = 15;
  static constexpr double kGap = 3;
  static constexpr double kTop = 5;
  static constexpr const char* kIdentifier = "cell";

  BeautyContestCell();
  BeautyContestCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~BeautyContestCell() override;
  void didInit() override;

  // The row height: the entrant's height + 10 (176 while voting is open, else 151).
  static double getCellHeihtWihtCanVote(bool canVote);

  // Up to three entrants, a may-vote flag for each, and whether voting is open.
  void loadData(const std::vector<std::shared_ptr<DMPersonalSpace>>& entrants, const std::vector<bool>& mayVote,
                bool canVote);
  void layoutSubviews() override;

  int cellRow() const { return cellRow_; }
  void setCellRow(int row) { cellRow_ = row; }
  void setDelegate(std::weak_ptr<BeautyContestCellDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isCanVote() const { return isCanVote_; }
  const std::array<std::shared_ptr<AmbassadorPlayerItemView>, kSlots>& playerViewArr() const { return playerViewArr_; }

 private:
  std::array<std::shared_ptr<AmbassadorPlayerItemView>, kSlots> playerViewArr_;
  std::vector<std::shared_ptr<DMPersonalSpace>> entrants_;
  std::weak_ptr<BeautyContestCellDelegate> delegate_;
  int cellRow_ = 0;
  bool isCanVote_ = false;
};
