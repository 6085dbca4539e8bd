// Praising a user's space, and the follow-up of the praise reply.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class RecommandHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(RecommandHandler)

 public:
  RecommandHandler();
  // The praised user's id and the message type the handler was made for.
  void initWithPraisePerson(const std::string& userId, int type);

  // Broadcasts `type` (result 0) with {"praiseId": last path component of the reply's
  // "VxUploadModule_url" up to its query, "response": "creditCount.count" when present}.
  static void parseResponse(const base::Value& reply, int type);

  int type() const { return type_; }

 private:
  int type_ = 0;
};
