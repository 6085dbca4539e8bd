// Who published a feed item, when, and its content parts (for a channel item: the channel's
// cover, name, id and first programme time).
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class School;
class UserInfo;

class CampusSpaceContent : public base::Object {
  BASE_DECLARE_CLASS(CampusSpaceContent)

 public:
  CampusSpaceContent();

  std::string avatar;
  std::string name;
  std::string publisher;  // the publisher's user id
  std::string time;
  // Set for just-published posts only (a tile's record from a page file leaves them empty), so
  // they live in a part made at their first setter; a record without it reads "" and nil.
  const std::string& update() const;
  void setUpdate(std::string text);
  const std::shared_ptr<School>& school() const;
  void setSchool(std::shared_ptr<School> school);
  // The post's content parts as the server sent them (each with "type" and its value).
  const base::Value& detailContentArr() const;
  void setDetailContentArr(base::Value parts);

  // The session's name for the publisher, else the name as sent.
  std::string displayName() const;
  // A new user record of the publisher.
  std::shared_ptr<UserInfo> user() const;

 private:
  struct Rare {
    std::string update;
    std::shared_ptr<School> school;
    base::Value detailContentArr;
  };
  Rare& rare();
  std::unique_ptr<Rare> rare_;
};
