// Registers the device's push token and push settings with the server: a POST of the push
// record's JSON through the outbox. No local row; success and failure change nothing here.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class AppPushHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(AppPushHandler)

 public:
  AppPushHandler();
  // `resource` is a DMApplePush record.
  void generateDic(const base::Value& resource) override;
  base::Value generateJson(const base::Value& resource) override;
};
