// One tile of the master rankings' first five, built from the layout "MasterTopRankView": the
// avatar, the name, a description line and, on the first tile only, the styled disciple count.
// The first tile is blue, the other four red.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class DMRank;
class TabrinNameLabel;
class TTTabrinStyledTextLabel;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class MasterTopRankView : public ui::View {
  BASE_DECLARE_CLASS(MasterTopRankView)

 public:
  static constexpr const char* kLayout = "MasterTopRankView";
  static constexpr const char* kCountMarkup =
      "<span class=\"redBox\" font=\"10\" >徒弟</span><span class=\"count\" font=\"12\">%@</span>";

  MasterTopRankView();
  ~MasterTopRankView() override;
  // A new tile from the layout.
  static std::shared_ptr<MasterTopRankView> load();

  void awakeFromNib();
  // The kind is not used: every tile shows grabbed disciples.
  void updateWithRank(const std::shared_ptr<DMRank>& rank, int rankType, unsigned index);

  ui::ImageView* avatarView() const { return avatarView_; }
  ui::ImageView* levelImage() const { return levelImage_; }
  TabrinNameLabel* nameLabel() const { return nameLabel_; }
  ui::Label* descLabel() const { return descLabel_; }
  TTTabrinStyledTextLabel* discipleCount() const { return discipleCount_; }
  const std::shared_ptr<DMRank>& mrank() const { return mrank_; }
  unsigned index() const { return index_; }

  // The layout builder hands over the views it made (children of this view).
  void setOutlets(ui::ImageView* avatar, ui::ImageView* level, TabrinNameLabel* name, ui::Label* desc,
                  TTTabrinStyledTextLabel* count);

 private:
  ui::ImageView* avatarView_ = nullptr;
  ui::ImageView* levelImage_ = nullptr;
  TabrinNameLabel* nameLabel_ = nullptr;
  ui::Label* descLabel_ = nullptr;
  TTTabrinStyledTextLabel* discipleCount_ = nullptr;
  std::shared_ptr<DMRank> mrank_;
  unsigned index_ = 0;
};
