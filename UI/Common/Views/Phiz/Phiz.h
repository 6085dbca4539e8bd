// One cell's content in the emoji and gift panel: a built-in emoji (type 0) or an owned gift
// (type 1, with its owned-goods row). `phizMeaning` is the markup the cell inserts.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class Phiz : public base::Object {
  BASE_DECLARE_CLASS(Phiz)

 public:
  static constexpr int kEmoji = 0;
  static constexpr int kGift = 1;

  Phiz();
  ~Phiz() override;
  static std::shared_ptr<Phiz> create(std::string imageName, std::string meaning, int type,
                                      base::Value item = {});

  // "Phiz:<phizImageName:%@, phizMeaning:%@>"
  std::string description() const override;

  std::string phizImageName;  // built-in picture name, or the gift picture's path on the download host
  std::string phizMeaning;
  int type = kEmoji;
  base::Value phizItem;       // the owned-goods row of a gift
};
