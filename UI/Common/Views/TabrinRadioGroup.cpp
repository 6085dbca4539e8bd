/*
 * Keeps weak references to its boxes and moves the selection between them, recording the new one
 * before telling the delegate.
 */
#include "UI/Common/Views/TabrinRadioGroup.h"

#include "UI/Common/Views/TabrinRadioBox.h"

BASE_REGISTER_CLASS(TabrinRadioGroup, base::Object)

TabrinRadioGroup::TabrinRadioGroup() = default;
TabrinRadioGroup::~TabrinRadioGroup() = default;

void TabrinRadioGroup::addRadio(const std::shared_ptr<TabrinRadioBox>& radio) {
  if (radio) radioArray_.push_back(radio);
}

TabrinRadioBox* TabrinRadioGroup::selectedRadioBox() const {
  // The downcast holds because selectRadio stores nothing but radio boxes here.
  return static_cast<TabrinRadioBox*>(selectedRadioBox_.lock().get());
}

std::vector<std::shared_ptr<TabrinRadioBox>> TabrinRadioGroup::radioArray() const {
  std::vector<std::shared_ptr<TabrinRadioBox>> out;
  for (const auto& weak : radioArray_) {
    if (auto radio = weak.lock()) out.push_back(radio);
  }
  return out;
}

void TabrinRadioGroup::selectRadio(TabrinRadioBox* radio) {
  auto keep = radio ? radio->weak_from_this().lock() : nullptr;
  auto last = selectedRadioBox_.lock();
  auto* lastRadio = static_cast<TabrinRadioBox*>(last.get());
  // Deselecting comes first so that reselecting the same box leaves it selected. A null radio just
  // clears the selection, and the delegate is still told.
  if (lastRadio) lastRadio->setSelected(false);
  if (radio) radio->setSelected(true);
  selectedRadioBox_ = keep;
  if (auto delegate = delegate_.lock()) delegate->didSelectRadio(*this, radio, lastRadio);
}
