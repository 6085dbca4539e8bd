// A display block of the home information: a text and a picture, with its dictionary form
// (keys "text", "numberOfLine", "imgURL", "imgHeight", "imgWidth").
#pragma once

#include <memory>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class MainPageUI : public base::Object {
  BASE_DECLARE_CLASS(MainPageUI)

 public:
  base::Value text;
  base::Value numberOfLine;
  base::Value imgURL;
  base::Value imgHeight;
  base::Value imgWidth;

  // Every key of the dictionary that names one of the five properties sets it; other keys
  // are ignored.
  static std::shared_ptr<MainPageUI> initFromDic(const base::Value& dic);
  // A property that is nil leaves its key out.
  base::Value convertToDic() const;
};
