// Posts of personal spaces, kept in "_space_personal": a post published to one's own space
// (200009) or to another user's (200034, also guest-book messages) goes through the outbox and
// the server's copy replaces the pending row; timeline and guest-book pages are stored (a
// refreshing page first clears what it replaces); one post, and the duel post that both
// participants' spaces show, are stored from their replies. Changes are reported as 200010
// (200035 for writes sent as 200034).
#pragma once

#include <memory>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class PersonalSpaceDAO;

class PersonalSpaceHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(PersonalSpaceHandler)

 public:
  static constexpr const char* kTableName = "_space_personal";

  PersonalSpaceHandler();
  ~PersonalSpaceHandler() override;

  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  // Only a campus-hall post of message type 0 or 12 gets a pending row.
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void generateDic(const base::Value& resource) override;
  // A timeline or guest-book page; with `refresh`, a guest-book page first removes that
  // owner's guest-book messages, a timeline page the publisher's posts of types 0 and 4000.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  int getRefreshMessageType(const base::Value& result) override;

  // The one post of the reply's "spacemessage"; the flag is ignored.
  void saveSingleResultFromDic(const base::Value& dic, int type, bool refresh);
  // A duel post answered by both participants: each stored copy gets the new state, the copy
  // in the other participant's space with the opponent's side swapped in.
  void savePKSpaceMessage(const base::Value& reply);

  const std::shared_ptr<PersonalSpaceDAO>& spaceDao() const { return spaceDao_; }

 private:
  std::shared_ptr<PersonalSpaceDAO> spaceDao_;
};
