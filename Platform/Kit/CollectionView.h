// ui::CollectionView: items in sections placed by a flow layout (a grid or a horizontal strip),
// realised lazily from a data source.
//
// The frames come from the layout and the data source's counts alone; only items whose frame
// meets the bounds have cells. A cell that scrolls out is removed and kept for
// dequeueReusableCellWithReuseIdentifier, which hands out a kept cell (after prepareForReuse)
// or makes a new one of the class registered for the identifier. Cells are realised on every
// layout and offset change, so visibleCells and cellForItemAtIndexPath answer right after a
// scroll or a reload.
//
// Selection: a tap on an item (one that no button inside took) selects it, unless the delegate's
// shouldSelectItemAtIndexPath says no; with single selection the earlier item is deselected
// first; with multiple selection a tap on a selected item deselects it. didSelect/didDeselect
// follow. selectItemAtIndexPath and deselectItemAtIndexPath change the selection without
// telling the delegate. Selection follows deleted items (later ones move down); a reload keeps
// the index paths still in range.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Kit/CollectionViewCell.h"
#include "Platform/Kit/CollectionViewFlowLayout.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/ScrollView.h"

namespace ui {

class CollectionView;

// IndexPath's row is the item number.
class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual std::size_t numberOfSectionsInCollectionView(CollectionView& collectionView) {
    (void)collectionView;
    return 1;
  }
  virtual std::size_t numberOfItemsInSection(CollectionView& collectionView, std::size_t section) = 0;
  virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& collectionView,
                                                                     const IndexPath& indexPath) = 0;
};

class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool shouldSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    (void)collectionView;
    (void)indexPath;
    return true;
  }
  virtual void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    (void)collectionView;
    (void)indexPath;
  }
  virtual void didDeselectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    (void)collectionView;
    (void)indexPath;
  }
};

enum class CollectionViewScrollPosition { None, Left, CenteredHorizontally, Right, Top, CenteredVertically, Bottom };

class CollectionView : public ScrollView {
  BASE_DECLARE_CLASS(CollectionView)

 public:
  using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;

  CollectionView();
  CollectionView(const gfx::Rect& frame, const CollectionViewFlowLayout& layout);
  ~CollectionView() override;
  static std::shared_ptr<CollectionView> create(const gfx::Rect& frame, const CollectionViewFlowLayout& layout);

  void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
  void setCollectionDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
  const CollectionViewFlowLayout& collectionViewLayout() const { return layout_; }
  void setCollectionViewLayout(const CollectionViewFlowLayout& layout);

  // registerClass:forCellWithReuseIdentifier:, with the class given as its maker.
  void registerClass(CellFactory factory, const std::string& identifier);
  template <typename Cell>
  void registerClass(const std::string& identifier) {
    registerClass([] { return base::make<Cell>(); }, identifier);
  }
  // A kept cell of that identifier, else a new one of its class; null for an unknown identifier.
  std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                                             const IndexPath& indexPath);

  void reloadData();
  void reloadItemsAtIndexPaths(const std::vector<IndexPath>& paths);
  // The data source has already dropped these items.
  void deleteItemsAtIndexPaths(const std::vector<IndexPath>& paths);
  void insertItemsAtIndexPaths(const std::vector<IndexPath>& paths);

  std::size_t numberOfSections();
  std::size_t numberOfItemsInSection(std::size_t section);
  std::optional<gfx::Rect> frameForItemAtIndexPath(const IndexPath& path);
  std::optional<IndexPath> indexPathForItemAtPoint(const gfx::Point& point);
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& path);
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
  // In no particular order, as on the phone.
  std::vector<IndexPath> indexPathsForVisibleItems() const;

  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool on) { allowsSelection_ = on; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }
  // In the order they were selected.
  std::vector<IndexPath> indexPathsForSelectedItems() const { return selected_; }
  void selectItemAtIndexPath(const IndexPath& path, bool animated, CollectionViewScrollPosition position);
  void deselectItemAtIndexPath(const IndexPath& path, bool animated);
  void scrollToItemAtIndexPath(const IndexPath& path, CollectionViewScrollPosition position, bool animated);

  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;

 protected:
  void contentOffsetDidChange() override;

 private:
  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return delegate_.lock(); }
  void ensureLoaded();
  void computeLayout();
  void realiseCells();
  void recycle(const std::shared_ptr<CollectionViewCell>& cell);
  void recycleAll();
  void dropSelectionOutOfRange();
  void selectFromTouch(const IndexPath& path);
  bool isSelected(const IndexPath& path) const;

  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> delegate_;
  CollectionViewFlowLayout layout_;
  std::map<std::string, CellFactory> factories_;
  std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> reusePool_;
  std::map<IndexPath, std::shared_ptr<CollectionViewCell>> visible_;
  std::vector<std::vector<gfx::Rect>> frames_;
  std::vector<IndexPath> selected_;
  std::optional<IndexPath> touchedItem_;
  bool loaded_ = false;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  bool realising_ = false;
};

}  // namespace ui
