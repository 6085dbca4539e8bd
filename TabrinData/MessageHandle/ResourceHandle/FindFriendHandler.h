// A POST about one user found by the campus friend search, through the outbox; the body is the
// resource's JSON text.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class FindFriendHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(FindFriendHandler)

 public:
  FindFriendHandler();
  void initWithData(const std::string& friendId);

  void generateDic(const base::Value& resource) override;
  base::Value generateJson(const base::Value& resource) override;
};
