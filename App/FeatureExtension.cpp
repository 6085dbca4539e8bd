/*
 * Gives a plug-in name a plain FeatureExtension only while that name is still free, so a class
 * registered earlier keeps it.
 */
#include "App/FeatureExtension.h"

#include <memory>

void FeatureExtension::registerUnlessPresent(const std::string& name, int id,
                                             std::set<int> plainGets) {
  if (TabrinExtension::named(name)) return;
  TabrinExtension::registerExtension(
      std::make_shared<FeatureExtension>(name, id, std::move(plainGets)));
}
