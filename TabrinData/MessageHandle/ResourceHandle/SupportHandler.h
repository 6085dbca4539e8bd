// The feedback form: {"file": "", "json": the form} as a multipart POST; no local row.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class SupportHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(SupportHandler)

 public:
  SupportHandler();
  base::Value generateJson(const base::Value& resource) override;
  void generateMainJob(base::Value jobList, const base::Value& json, TaskEntity& task,
                       const base::Value& resource) override;
};
