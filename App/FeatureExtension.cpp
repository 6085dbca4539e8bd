#include "App/FeatureExtension.h"

#include <memory>

void FeatureExtension::registerUnlessPresent(const std::string& name, int id) {
  if (TabrinExtension::named(name)) return;
  TabrinExtension::registerExtension(std::make_shared<FeatureExtension>(name, id));
}
