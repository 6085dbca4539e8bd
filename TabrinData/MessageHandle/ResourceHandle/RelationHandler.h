// The secret-crush handler: adds a crush (or removes one) through the outbox with a pending
// row in "_relation" first, stores the server's relation lists, and answers the relation
// screen's reads. Rows in step with the server have no status; a pending addition has 1, a
// pending removal 2, and a failed task adds 200 to it.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class RelationDAO;

class RelationHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(RelationHandler)

 public:
  RelationHandler();
  ~RelationHandler() override;

  // POST "<api>/<user>/campus/relation/<target user_id>"; the target is a DMStudent.
  static std::shared_ptr<RelationHandler> initWithAdd(const base::Value& target);
  // DELETE "<api>/<user>/campus/relation/<target relation_id>".
  static std::shared_ptr<RelationHandler> initWithDelete(const base::Value& target);

  // Refuses (logged) a target that is no user, or one without the id the command needs.
  void handleCommonResource(base::Value resource, int type) override;
  void generateDic(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;

  // A list of server relation dictionaries, owned by the current user; a refresh first
  // removes all of the owner's rows, pending ones included. The type is broadcast when saved.
  void saveResultFromDic(const base::Value& list, int type, bool refresh) override;
  // The "relation" of each reply dictionary of the list (entries without one are skipped);
  // never deletes.
  void saveUnlockResultFromDic(const base::Value& list, int type, bool refresh);
  // The "relation" of one reply dictionary; nothing without one.
  void AddRelation(const base::Value& reply, int type);

  // The owner's crushes in step with the server (state "0" or "1"), broadcast under `type`.
  void searchByOwner(const base::Value& arg, int type);
  // The owner's rows of that state, whatever their status.
  base::Value getUnlockListByRelationState(const std::string& state);
  // The owner's rows in step with the server of state "1" or "2".
  base::Value searchRelationDataWithState();
  // The owner's crushes in step with the server (state "0" or "1") on that user.
  base::Value searchRelationByUserId(const std::string& userId);

  std::shared_ptr<RelationDAO> relationDao;
};
