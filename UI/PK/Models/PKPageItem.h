// PKPageItem: one row of a two-sided post list (the duel list, the hand-holding list): the post,
// the thumbnails of its two entries and the height both pictures take in the row. The row's
// cell fills the item once, when it enters the list, so layout never measures pictures.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"

class DMPKSpace;

class PKPageItem : public base::Object {
  BASE_DECLARE_CLASS(PKPageItem)

 public:
  PKPageItem();
  ~PKPageItem() override;

  std::shared_ptr<DMPKSpace> pkSpace;
  std::string owner_pic;  // the owner's entry thumbnail (left), absolute; empty: none
  std::string other_pic;  // the challenger's entry thumbnail (right), absolute; empty: none
  double pic_height = 0;  // display height of both pictures
};
