// Deletes a whole conversation: the DELETE goes out first, and only when the server confirms
// are the account's rows of that party removed (100037 broadcast after each step). The
// party's mark in CampusSingleton::deletingPmConversation is 2 while the delete is under way
// and 203 once it failed; it goes when the server confirms.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"

class DeletePMConversationHandler : public DeleteResourceHandler {
  BASE_DECLARE_CLASS(DeletePMConversationHandler)

 public:
  DeletePMConversationHandler();

  // For a party known only by its number (id "0") the pair's update filter carries
  // {"mobile": number}, so only that number's rows go.
  // Broadcasts 100037 (result 0, no argument); changes no row.
  void saveToDataBase(const base::Value& resource, int type) override;
  // The statement deleting the current account's rows of the party bound as ":other" (and,
  // for other "0", of the number bound as ":mobile"); `table` is this handler's table.
  std::string getDeleteSql(const std::string& table, const std::string& otherId) const;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;
};
