// Marks a conversation's unread messages read: locally at once, then on the server with a PUT
// of {"idList": [{"server": id}, ...]} through the outbox. Nothing is broadcast.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class PersonalMessageDAO;

class UpdatePersonalMessageHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(UpdatePersonalMessageHandler)

 public:
  UpdatePersonalMessageHandler();
  ~UpdatePersonalMessageHandler() override;

  // The account's unread rows of that other party (synchronous).
  base::Value getPMByOtherId(const std::string& otherId);
  // `resource`: the array of rows to mark; an empty one sends nothing.
  void handleCommonResource(base::Value resource, int type) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;

 protected:
  std::shared_ptr<PersonalMessageDAO> pmDao;
};
