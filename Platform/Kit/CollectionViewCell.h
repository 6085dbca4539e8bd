// ui::CollectionViewCell: one item of a collection view. Its content view holds what the item
// shows; the background view (optional) lies behind it and the selected-background view
// (optional) replaces the background while the cell is selected. All three fill the cell's
// bounds unless a subclass lays them out otherwise. Cells are made by the collection view from
// the class registered for their reuse identifier and handed back for reuse when they scroll
// out; prepareForReuse runs before a reused cell is handed out again.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {

class CollectionViewCell : public View {
  BASE_DECLARE_CLASS(CollectionViewCell)

 public:
  CollectionViewCell();
  explicit CollectionViewCell(const gfx::Rect& frame);
  ~CollectionViewCell() override;

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }

  View& contentView() const { return *contentView_; }
  const std::shared_ptr<View>& contentViewRef() const { return contentView_; }
  View* backgroundView() const { return backgroundView_.get(); }
  void setBackgroundView(std::shared_ptr<View> view);
  View* selectedBackgroundView() const { return selectedBackgroundView_.get(); }
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  virtual void prepareForReuse();

  void layoutSubviews() override;

 private:
  void showSelection();

  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<View> selectedBackgroundView_;
  bool selected_ = false;
};

}  // namespace ui
