// A post in the space of a group or a class group, kept in "_group_space". Adds to the personal
// post the group-space conversions: the reply parser into rows, the readers of a server item
// and of a row, the row of a post waiting in the outbox and the class-group post factory.
#pragma once

#include <memory>
#include <string>

#include "UI/Space/Models/DMPersonalSpace.h"

class DMGroupSpace : public DMPersonalSpace {
  BASE_DECLARE_CLASS(DMGroupSpace)

 public:
  static constexpr int kGroupSpaceType = 1;
  static constexpr int kClassGroupSpaceType = 5;

  // --- server JSON -> rows ---
  // The undeleted posts of "myspace" "messages" (possibly none of them); without messages the
  // reply's undeleted "spacemessage" as a list of one; nil otherwise.
  static base::Value parseGroup(const base::Value& reply);
  static base::Value parseSingleGroup(const base::Value& item);

  // The pending row of a post written on the device (status as a number, time now); nil
  // without a post. Name, avatar and counters come from a personal post or descendant.
  static base::Value generateGroupSpaceDictionary(const std::shared_ptr<DMSpace>& post,
                                                  int status);
  // A class-group post (space type 5 only, else nil) with a fresh UUID message id; the
  // publisher is not set.
  static std::shared_ptr<DMGroupSpace> generateGroupSpacewithContentArray(
      const base::Value& contentArray, int messageType, int spaceType, const std::string& owner);

  // --- into the record ---
  void convertFromServerDictionary(const base::Value& dic) override;
  void convertFromGroupDBDic(const base::Value& row);
};
