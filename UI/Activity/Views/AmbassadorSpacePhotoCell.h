// The photo row of a round on the contestant photo page: the round's photos as square
// thumbnails, three to a row. A tap opens the full-screen browser on the tapped photo, inside
// the list of every photo of the entrant (all rounds, in the order of the stored posts).
//
// For a width W the side of a thumbnail is s = (W - 5 - 5 - 2 * 5) / 3, cut to a whole number;
// thumbnails lie 5 apart with margins of 5 left and right and 3 above; the row is
// full rows * (s + 5) + 3, plus s for a part row, plus 6.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

class DMAmbassador;
namespace ui {
class Button;
}

class AmbassadorSpacePhotoCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(AmbassadorSpacePhotoCell)

 public:
  static constexpr double kSideMargin = 5;
  static constexpr double kGap = 5;
  static constexpr double kTopMargin = 3;
  static constexpr double kBottomMargin = 3;
  static constexpr int kColumns = 3;
  static constexpr double kTapInset = 2;

  AmbassadorSpacePhotoCell();
  AmbassadorSpacePhotoCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~AmbassadorSpacePhotoCell() override;

  // Keeps every stored post of the entrant; shows the photos of the posts of `round`.
  void updateData(const std::vector<std::shared_ptr<DMAmbassador>>& posts, const std::string& round);
  void layoutSubviews() override;
  // Broadcasts the browser request for the thumbnail (its tag is the photo's index).
  void viewImage(const ui::Button& thumbnail);

  // The side of a thumbnail for a row `width` wide.
  static double thumbnailSide(double width);
  // The row height for `photos` (an array of ContentInfo) at `width`.
  static double GetCellHight(const base::Value& photos, double maxWidth);
  static double GetCellHight(std::size_t photoCount, double maxWidth);

  const std::vector<std::shared_ptr<DMAmbassador>>& spaceArray() const { return spaceArray_; }
  // The photos shown: ContentInfo objects.
  const std::vector<base::Value>& imgArr() const { return imgArr_; }

 private:
  std::vector<std::shared_ptr<DMAmbassador>> spaceArray_;
  std::vector<base::Value> imgArr_;
};
