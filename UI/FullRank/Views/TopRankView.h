// TopRankView: one of the first three places of a user ranking, built from the layout
// "TopRankView": avatar, the place's number picture, name and the ranked count, on the place's
// colour.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

class DMRank;
class TabrinNameLabel;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class TopRankView : public ui::View {
  BASE_DECLARE_CLASS(TopRankView)

 public:
  static constexpr const char* kLayout = "TopRankView";

  TopRankView();
  ~TopRankView() override;
  // A new view from the layout.
  static std::shared_ptr<TopRankView> load();

  void updateWithRank(const std::shared_ptr<DMRank>& rank, int rankType, unsigned index);
  std::string rankDescriptionForType(int rankType, int count, unsigned index) const;

  ui::ImageView* avatarView() const;
  ui::ImageView* numberView() const;
  TabrinNameLabel* nameLabel() const;
  ui::Label* descLabel() const;
  unsigned index() const { return index_; }
  const std::shared_ptr<DMRank>& mrank() const { return mrank_; }

  void layoutSubviews() override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;
  // The layout builder hands over the views it made (children of this view), then the name
  // gets its look.
  void setOutlets(ui::ImageView* avatar, ui::ImageView* number, TabrinNameLabel* name, ui::Label* desc);
  void awakeFromNib();

 private:
  unsigned index_ = 0;
  std::shared_ptr<DMRank> mrank_;
  ui::ImageView* avatarView_ = nullptr;
  ui::ImageView* numberView_ = nullptr;
  TabrinNameLabel* nameLabel_ = nullptr;
  ui::Label* descLabel_ = nullptr;
};
