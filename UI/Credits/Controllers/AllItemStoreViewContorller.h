// AllItemStoreViewContorller: a store of items and gifts in rows, special above ordinary, under
// two tabs (items, gifts). It asks for the items it lacks when made; its gift rows fill from a
// gift list reply (700507) should one arrive, which nothing asks for. The items tab shows first.
#pragma once

#include <memory>
#include <vector>

#include "UI/Credits/Controllers/ItemStoreViewController.h"

class CreditsStore;
class TitleTypeButton;

class AllItemStoreViewContorller : public ItemStoreViewController {
  BASE_DECLARE_CLASS(AllItemStoreViewContorller)

 public:
  using Rows = std::vector<std::shared_ptr<CreditsStore>>;
  static constexpr const char* kCellIdentifier = "ItemcreditStoreCell";

  AllItemStoreViewContorller();
  ~AllItemStoreViewContorller() override;
  // On the bus: asks for the items the user does not own (700506).
  void didInit() override;

  void setupHeaderView(ui::View& header) override;
  void changeType(TitleTypeButton* tab);
  // 0 the items, 1 the gifts.
  void changeTypeWithType(int type);
  bool handleMessage(int type, int result, base::Value arg) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  int type() const { return type_; }
  const Rows& Allitems() const { return Allitems_; }
  const Rows& allGifts() const { return allGifts_; }
  const Rows& currentRows() const { return type_ == 0 ? Allitems_ : allGifts_; }
  TitleTypeButton* allItemBtn() const { return allItemBtn_.get(); }
  TitleTypeButton* allGiftBtn() const { return allGiftBtn_.get(); }

 private:
  void markTabs();

  std::shared_ptr<TitleTypeButton> allItemBtn_;
  std::shared_ptr<TitleTypeButton> allGiftBtn_;
  std::shared_ptr<CreditsStore> specialItem_;
  std::shared_ptr<CreditsStore> normalItem_;
  std::shared_ptr<CreditsStore> specialGift_;
  std::shared_ptr<CreditsStore> normalGift_;
  int type_ = 0;
  Rows Allitems_;
  Rows allGifts_;
};
