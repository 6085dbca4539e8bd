// The counter strip under a post: icons with the like, comment and share counts, or a duel
// mark in place of the likes. Three kinds:
//   0 full:      like icon, like count, comment icon, comment count, share icon, share count
//   1 duel:      duel icon, duel mark ("PKing", font 10), comment icon, comment count
//   2 comments:  comment icon, comment count
// Two layouts: a flowing row (sizeToFitWithHeight) where labels take their text's width and
// icons h * 17 / 14, and fixed slots (sizeToFitWithSize) of 13 x 10 icons and 38 x 10 labels.
// A count below 0 (a live counter that went astray) is shown as 0.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class AttentionRateView : public ui::View {
  BASE_DECLARE_CLASS(AttentionRateView)

 public:
  static constexpr int kFull = 0;
  static constexpr int kDuel = 1;
  static constexpr int kCommentsOnly = 2;

  AttentionRateView();
  explicit AttentionRateView(int attentionRateType);
  ~AttentionRateView() override;
  static std::shared_ptr<AttentionRateView> create(int attentionRateType = kFull);
  void didInit() override;

  // Lays the subviews out as a flowing row of height `height` and answers its size; the
  // strip's own frame is not changed.
  gfx::Size sizeToFitWithHeight(double height);
  // Fixed slots; the frame becomes (0, 0, size).
  void sizeToFitWithSize(const gfx::Size& size);
  // Re-flows at the current height, keeping the origin.
  void relayout();

  void setShareCount(int count);
  void setCommentCount(int count);
  void setcommendationCount(int count);
  // Kind 1 sets the comment count only; then re-flows whatever layoutFlag says.
  void setShareCount(int share, int comment, int commendation);
  int getCommentCount() const;
  int getCommendationCount() const;
  int getShareCount() const;
  void setPKStatus(const std::string& status);

  int attentionRateType() const { return attentionRateType_; }
  bool layoutFlag() const { return layoutFlag_; }
  void setLayoutFlag(bool on) { layoutFlag_ = on; }
  double viewGap() const { return viewGap_; }
  void setViewGap(double gap) { viewGap_ = gap; }
  ui::Label* commendationCountLabel() const { return commendationCountLabel_.get(); }
  ui::Label* commentCountLabel() const { return commentCountLabel_.get(); }
  ui::Label* shareCountLabel() const { return shareCountLabel_.get(); }
  ui::ImageView* loveImageView() const { return loveImageView_.get(); }
  ui::ImageView* commentImageView() const { return commentImageView_.get(); }
  ui::ImageView* shareImageView() const { return shareImageView_.get(); }

 private:
  std::shared_ptr<ui::Label> makeCount(int r, int g, int b);
  std::shared_ptr<ui::ImageView> makeIcon(const char* name);
  void countChanged();

  std::shared_ptr<ui::Label> commendationCountLabel_;
  std::shared_ptr<ui::Label> commentCountLabel_;
  std::shared_ptr<ui::Label> shareCountLabel_;
  std::shared_ptr<ui::ImageView> loveImageView_;
  std::shared_ptr<ui::ImageView> commentImageView_;
  std::shared_ptr<ui::ImageView> shareImageView_;
  int attentionRateType_ = kFull;
  bool layoutFlag_ = false;
  double viewGap_ = 6;
};
