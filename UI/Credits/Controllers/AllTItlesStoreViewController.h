// AllTItlesStoreViewController: the title store (flag YES) or the item store (flag NO), two tabs
// over the list of goods the user does not own yet: ordinary and special. Made by name, it is
// the title store and asks for nothing until initWithtype() runs; the container does that.
// Every list reply replaces both lists: titles 1 | 2, items 11, 12 | 13; other types are
// dropped. A failed reply changes nothing.
#pragma once

#include <memory>

#include "UI/Credits/Controllers/ItemStoreViewController.h"

class TitleTypeButton;

class AllTItlesStoreViewController : public ItemStoreViewController {
  BASE_DECLARE_CLASS(AllTItlesStoreViewController)

 public:
  AllTItlesStoreViewController();
  ~AllTItlesStoreViewController() override;

  // A store of that flag that has sent its list request.
  static std::shared_ptr<AllTItlesStoreViewController> create(bool isTitleFlag);
  // Keeps the flag and asks for its list (700505 titles, 700506 items); the ordinary list shows.
  void initWithtype(bool isTitleFlag);

  void setupHeaderView(ui::View& header) override;
  // A tab touched: its list shows and only its mark.
  void changeType(TitleTypeButton* tab);
  // Reads the store's own list reply; the answer is always false.
  bool handleMessage(int type, int result, base::Value arg) override;

  bool isTitleFlag() const { return isTitleFlag_; }
  const Goods& normalTitles() const { return normalTitles_; }
  const Goods& specialTitles() const { return specialTitles_; }
  TitleTypeButton* normalTitleBtn() const { return normalTitleBtn_.get(); }
  TitleTypeButton* specialTitleBtn() const { return specialTitleBtn_.get(); }

 private:
  void showCounts();

  std::shared_ptr<TitleTypeButton> normalTitleBtn_;
  std::shared_ptr<TitleTypeButton> specialTitleBtn_;
  bool isTitleFlag_ = true;
  bool listed_ = false;
  Goods normalTitles_;
  Goods specialTitles_;
};
