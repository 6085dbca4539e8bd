// Stores one page of a user's signature history (posts of message type 1000 in the
// personal-space table) from a save message.
#pragma once

#include <memory>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class PersonalSpaceDAO;

class SignatureHistoryHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(SignatureHistoryHandler)

 public:
  static constexpr int kRefreshMessage = 200025;
  static constexpr int kMoreMessage = 200026;
  static constexpr const char* kSignatureMessageType = "1000";

  SignatureHistoryHandler();
  ~SignatureHistoryHandler() override;

  // Rows of DMPersonalSpace::parseSpace; on refresh with rows the stored signatures of the
  // first row's owner go first (the owner's other posts stay). `type` is broadcast when the
  // save is done.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;

  std::shared_ptr<PersonalSpaceDAO> spaceDao;
};
