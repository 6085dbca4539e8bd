// Adds players (a list of user ids) to an activity with one JSON request through the outbox;
// nothing is written locally.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class ActivityMemberHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(ActivityMemberHandler)

 public:
  ActivityMemberHandler();
  // The argument {"activityID": text, "playersList": [user ids]}: POST to its player list.
  void initWithResourse(const base::Value& arg);

  base::Value generateJson(const base::Value& resource) override;
  // {"ids": list} as JSON text.
  static base::Value generateMemberArrayJson(const base::Value& players);
};
