// The result entries of an activity (posts of message type 1710 in the owner's space, kept in
// "_space_personal"): published through the outbox like a campus post, and fetched pages
// stored in place of the owner's earlier entries. Written rows are reported as 700371,
// confirmed ones as 700209; a failure reports nothing.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandle/CampusSpaceHandler.h"

class ActivityResultCatagoryHandler : public CampusSpaceHandler {
  BASE_DECLARE_CLASS(ActivityResultCatagoryHandler)

 public:
  ActivityResultCatagoryHandler();

  int getRefreshMessageType(const base::Value& result) override;

  // The owner id of a result page's request URL: the path segment after "/campus/myspace/";
  // "" when the URL has none.
  static std::string ownerFromURL(const std::string& url);

 protected:
  base::Value pendingRow(const base::Value& post, int status) const override;
  base::Value serverRow(const base::Value& item) const override;
  base::Value pageRows(const base::Value& reply) const override;
  void deleteOwnerRows(const std::string& owner) override;
  int writtenType(int taskType) const override;
  int confirmedType(int taskType) const override;
};
