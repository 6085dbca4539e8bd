// A photo-contest entry: a personal post with the contest it belongs to and its round, read
// from a "_space_ambassador" row (whose columns mirror "_space_personal").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Space/Models/DMPersonalSpace.h"

class DMAmbassador : public DMPersonalSpace {
  BASE_DECLARE_CLASS(DMAmbassador)

 public:
  std::string parentId;  // message id of the entrant's entry post the post belongs to
  std::string round;     // the contest round as decimal text; "" when the row names none

  // Takes the two contest columns, renames every "_space_ambassador" column to its
  // "_space_personal" twin and reads the result as a personal post.
  void convertFromTypeSpace(const base::Value& row) override;
  static std::vector<std::shared_ptr<DMAmbassador>> convertFromSpaceDBDicArr(const base::Value& rows);

  // A copy carries the base fields and the parent and round.
  void copyFieldsTo(DMSpace& target) const override;
};
