// One row of the part-time job list: the app's logo with the offer's month and day under it,
// and a text column with the title, the company, the job and the pay ("待遇：" and the
// salary). A text the offer lacks hides its label and takes no room; the row is never lower
// than the logo and the date (105 points). The height rule and the layout are one computation.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class DMPartTimeJob;

class PartTimeJobCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(PartTimeJobCell)

 public:
  static constexpr const char* kReuseIdentifier = "PartTimeJobCell";
  static constexpr const char* kLogoImage = "Icon";
  static constexpr const char* kSalaryPrefix = "待遇：";
  static constexpr double kMinimumHeight = 105;

  PartTimeJobCell();
  PartTimeJobCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~PartTimeJobCell() override;

  void updateWithData(const std::shared_ptr<DMPartTimeJob>& job);
  static double cellHeightForData(const DMPartTimeJob& job, double maxWidth);

  void layoutSubviews() override;

  ui::ImageView* logoView() const { return logoView_.get(); }
  ui::Label* timeLabel() const { return timeLabel_.get(); }
  ui::Label* titleLabel() const { return titleLabel_.get(); }
  ui::Label* companyNameLabel() const { return companyNameLabel_.get(); }
  ui::Label* jobNameLabel() const { return jobNameLabel_.get(); }
  ui::Label* salaryLabel() const { return salaryLabel_.get(); }

  // The text column's frames for these texts at a content width, and the row's height.
  struct Layout {
    gfx::Rect title;
    gfx::Rect company;
    gfx::Rect job;
    gfx::Rect salary;
    double height = kMinimumHeight;
  };
  static Layout layoutFor(const std::string& title, const std::string& company, const std::string& job,
                          const std::string& salaryText, double contentWidth);

 private:
  void setUp();

  std::shared_ptr<ui::ImageView> logoView_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> companyNameLabel_;
  std::shared_ptr<ui::Label> jobNameLabel_;
  std::shared_ptr<ui::Label> salaryLabel_;
};
