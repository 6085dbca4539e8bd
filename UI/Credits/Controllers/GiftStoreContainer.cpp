/*
 * Decides, before the inherited setup runs, whether the store comes from the opener's argument or
 * is made here with this container as its delegate.
 */
#include "UI/Credits/Controllers/GiftStoreContainer.h"

#include "UI/Credits/Controllers/ItemStoreViewController.h"

BASE_REGISTER_CLASS(GiftStoreContainer, ItemStoreContainer)

GiftStoreContainer::GiftStoreContainer() = default;
GiftStoreContainer::~GiftStoreContainer() = default;

void GiftStoreContainer::initWithJS(const base::Value& argument) {
  for (const char* key : {"controller", "kind", "afriend", "delegate"}) {
    if (argument[key].isPresent()) return ItemStoreContainer::initWithJS(argument);
  }
  if (argument["title"].isString()) setTitle(argument["title"].string());
}

void GiftStoreContainer::setUpTabrinContainer() {
  if (!controller()) {
    // Must come before the inherited setup, which would otherwise fill the empty slot with a store
    // that has no delegate.
    setController(makeStore(kKindGift, nullptr, weak_from_this()));
    if (title().empty()) setTitle(kTitle);
  }
  ItemStoreContainer::setUpTabrinContainer();
}
