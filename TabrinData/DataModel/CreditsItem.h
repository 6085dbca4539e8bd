// One goods item the user owns from the credits store (a title, an item, an emoticon or a
// gift), as kept in "_goods".
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class CreditsItem : public base::Object {
  BASE_DECLARE_CLASS(CreditsItem)

 public:
  std::string itemId;
  std::string title;
  std::string icon;
  std::string count;
  int type = 0;

  // From a "_goods" row.
  void initWithTitleDictionary(const base::Value& row);
  // The item's "_goods" row: not disabled, owned by the current user.
  base::Value generateDBDic() const;
};
