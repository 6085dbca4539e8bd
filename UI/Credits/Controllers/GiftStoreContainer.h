// GiftStoreContainer: a store frame that, when it was given no store, makes the gift store for
// no friend, titled "礼物商城", with itself as the store's delegate. It answers no purchase
// dialog, so a confirmation there buys nothing.
#pragma once

#include "UI/Credits/Controllers/ItemStoreContainer.h"

class GiftStoreContainer : public ItemStoreContainer {
  BASE_DECLARE_CLASS(GiftStoreContainer)

 public:
  static constexpr const char* kTitle = "礼物商城";

  GiftStoreContainer();
  ~GiftStoreContainer() override;

  // The store keys of ItemStoreContainer when any of them is given; without them only "title"
  // is read and the frame makes its own store.
  void initWithJS(const base::Value& argument) override;
  void setUpTabrinContainer() override;
};
