// Creates the user's own theater channel with its cover picture in one multipart request
// through the outbox, and stores the channel the server returns (reported as 700438).
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class CreateChannelHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(CreateChannelHandler)

 public:
  CreateChannelHandler();

  // The resource is the new channel (DMChannel), whose cover names the local picture.
  void handleCommonResource(base::Value resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
};
