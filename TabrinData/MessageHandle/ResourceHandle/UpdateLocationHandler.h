// The device's location, sent as it is; a failure changes nothing and is not logged.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class UpdateLocationHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(UpdateLocationHandler)

 public:
  UpdateLocationHandler();
  void generateDic(const base::Value& resource) override;
  base::Value generateJson(const base::Value& resource) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;
};
