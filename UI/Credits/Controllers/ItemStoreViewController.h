// ItemStoreViewController: the common list of a store screen, one table of one row showing the
// goods of the screen's current list as purchase tiles, three a line. The store makes every
// good it parses answer to its `delegate` (the screen that carries out purchases, not
// retained), so a tile's purchase dialog confirms to that screen; the store itself buys
// nothing and claims no result, which therefore always goes on to older screens.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Graphics/Geometry.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

class CreditsItem;
namespace ui {
class View;
}

class ItemStoreViewController : public BaseTabrinController, public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(ItemStoreViewController)

 public:
  using Goods = std::vector<std::shared_ptr<CreditsItem>>;
  static constexpr const char* kCellIdentifier = "allTitleStoreCell";
  static constexpr double kHeaderHeight = 65;
  static constexpr double kOverhang = 12;
  static constexpr int kColums = 3;

  ItemStoreViewController();
  ~ItemStoreViewController() override;

  // The clipping panel with the table, its clear header, then setupHeaderView() with it.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  // The subclasses' header content; nothing here.
  virtual void setupHeaderView(ui::View& header);
  // Always false: results go on to older screens.
  bool handleMessage(int type, int result, base::Value arg) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  std::shared_ptr<base::Object> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<base::Object> delegate) { delegate_ = std::move(delegate); }
  // The list the table shows now (empty until the screen points it at one of its lists).
  const Goods& currentArray() const { return currentArray_ ? *currentArray_ : none_; }
  ui::TableView* headtable() const { return headtable_.get(); }

 protected:
  // Hands the store's delegate to every good.
  void adoptGoods(const Goods& goods) const;
  void setCurrentArray(const Goods* list) { currentArray_ = list; }
  void reloadTable();

 private:
  std::shared_ptr<ui::TableView> headtable_;
  const Goods* currentArray_ = nullptr;
  Goods none_;
  std::weak_ptr<base::Object> delegate_;
};
