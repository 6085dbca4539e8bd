// One special emoji (a sticker from the user's goods) as a post or message shows it. Rows keep a
// post's or message's emoji as the JSON text of a list of emoji dictionaries
// {"name", "src", "id"}; the goods id is not kept here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMEmo : public base::Object {
  BASE_DECLARE_CLASS(DMEmo)

 public:
  std::string name;  // "name"
  std::string src;   // "src": URL of the picture
  int type = 0;      // no conversion sets it

  static std::shared_ptr<DMEmo> initwithName(const std::string& name, const std::string& src);
  // "name" and "src" of an emoji dictionary.
  static std::shared_ptr<DMEmo> initFromDic(const base::Value& dic);
  // One emoji per dictionary of the JSON list text, in order; empty when the text is missing or
  // does not parse.
  static std::vector<std::shared_ptr<DMEmo>> generateDMemoArray(const std::string& json);
};
