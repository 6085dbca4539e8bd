// One row of goods on the credits home screen: its title, the picture before the title (from
// the app's resources) and its goods in display order, filled when the row's reply arrives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"

class CreditsItem;

class CreditsStore : public base::Object {
  BASE_DECLARE_CLASS(CreditsStore)

 public:
  CreditsStore();
  ~CreditsStore() override;

  void initWithName(const std::string& rowName, std::vector<std::shared_ptr<CreditsItem>> goods,
                    const std::string& picture);

  std::string name;
  std::vector<std::shared_ptr<CreditsItem>> items;
  std::string icon;
};
