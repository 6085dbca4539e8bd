// A post in the campus hall of a school (space type 4), kept in "_space_campus". Adds the
// publisher's department and school to the group post and brings its own conversions; on the
// campus hall the owner is the school's space, so the publisher stands for the person.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/DataModel/DMGroupSpace.h"

class DMCampusSpace : public DMGroupSpace {
  BASE_DECLARE_CLASS(DMCampusSpace)

 public:
  static constexpr int kCampusSpaceType = 4;

  // Filled from rows only; a copy does not carry them. The like flag is the personal post's
  // `commendationFlag`, set by whoever builds the post from a feed item's live counters.
  std::string departName;
  std::string schoolName;

  // --- server JSON -> rows ---
  // The undeleted posts of "myspace" "messages"; nil when there are none listed.
  static base::Value parseSpace(const base::Value& reply);
  static base::Value parseSingleSpace(const base::Value& item);
  // The pending row of a post written on the device: counters 0, time and update now; nil
  // without a post.
  static base::Value generateCampusSpaceDictionary(const std::shared_ptr<DMSpace>& post,
                                                   int status);

  // --- into the record ---
  void convertFromServerDictionary(const base::Value& dic) override;
  using DMPersonalSpace::convertFromSpaceDBDic;  // (row, kind): records the kind only
  void convertFromSpaceDBDic(const base::Value& row);

  // The publisher (not the owner) as a user, and its display name.
  std::shared_ptr<UserInfo> publisherInfo() const;
  std::string displayName() const;
};
