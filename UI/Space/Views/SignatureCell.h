// One row of the signature history: the text over the like, comment and share counts and the
// time, told relative to now. Rows are 38 plus the text's height at the row's width in the
// 14-pt font, one line at least ("X" for an empty text) and 100 at most.
#pragma once

#include <memory>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Label;
}
class AttentionRateView;
class DMPersonalSpace;

class SignatureCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(SignatureCell)

 public:
  static constexpr const char* kReuseIdentifier = "SignatureCell";
  static constexpr double kStripHeight = 28;

  SignatureCell();
  ~SignatureCell() override;
  static std::shared_ptr<SignatureCell> create();
  void didInit() override;
  void layoutSubviews() override;

  void updateWithData(const DMPersonalSpace& post);
  static double cellHeightForData(const DMPersonalSpace& post, double maxWidth);

  const std::shared_ptr<ui::Label>& signatureLabel() const { return signatureLabel_; }
  const std::shared_ptr<ui::Label>& dateLabel() const { return dateLabel_; }
  const std::shared_ptr<AttentionRateView>& ccsView() const { return ccsView_; }

 private:
  std::shared_ptr<ui::Label> signatureLabel_;
  std::shared_ptr<ui::Label> dateLabel_;
  std::shared_ptr<AttentionRateView> ccsView_;
};
