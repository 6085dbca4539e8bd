// ItemStoreContainer: the frame of a store screen (navigation bar with the back item, and the
// store as its one child screen). A guest who opens it from a web page link is asked to log in
// instead (needCondition 1).
//
// Made by class name, it takes its store from the opener's argument (initWithJS), by key:
//   "controller"  an ItemStoreViewController the opener made; when it is present the keys
//                 "kind", "afriend" and "delegate" are ignored;
//   "kind"        otherwise, the store to make: "title" (the title store), "item" (the item
//                 store) or "gift" (the gift store); without it, the gift store;
//   "afriend"     a UserInfo: the friend a gift store gives to (no friend when absent);
//   "delegate"    the screen the store's goods confirm their purchase to (not retained);
//   "title"       the bar's title.
// The store shown is readable as controller(); a gift store's friend as its afriend().
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class ItemStoreViewController;
class UserInfo;

class ItemStoreContainer : public TabrinContainerController {
  BASE_DECLARE_CLASS(ItemStoreContainer)

 public:
  static constexpr const char* kKindTitle = "title";
  static constexpr const char* kKindItem = "item";
  static constexpr const char* kKindGift = "gift";

  ItemStoreContainer();
  ~ItemStoreContainer() override;

  // The store a kind names, with that friend and delegate; the gift store for an unknown kind.
  static std::shared_ptr<ItemStoreViewController> makeStore(const std::string& kind, std::shared_ptr<UserInfo> afriend,
                                                            std::weak_ptr<base::Object> delegate);

  unsigned needCondition() const override { return 1; }
  void initWithJS(const base::Value& argument) override;
  void setUpTabrinContainer() override;

  const std::shared_ptr<ItemStoreViewController>& controller() const { return controller_; }
  void setController(std::shared_ptr<ItemStoreViewController> controller) { controller_ = std::move(controller); }

 private:
  std::shared_ptr<ItemStoreViewController> controller_;
};
