/*
 * Fills a goods row in one call, replacing its name, goods and picture; the goods list is moved
 * in, not copied again.
 */
#include "UI/Credits/Models/CreditsStore.h"

#include "TabrinData/DataModel/CreditsItem.h"

BASE_REGISTER_CLASS(CreditsStore, base::Object)

CreditsStore::CreditsStore() = default;
CreditsStore::~CreditsStore() = default;

void CreditsStore::initWithName(const std::string& rowName, std::vector<std::shared_ptr<CreditsItem>> goods,
                                const std::string& picture) {
  name = rowName;
  items = std::move(goods);
  icon = picture;
}
