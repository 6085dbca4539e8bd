// Creates (POST) or changes (PUT) the user's student profile on the server, with the avatar
// picture, through the outbox. The body is the current profile in request-body form with the
// given fields merged in. Nothing local is written; the reply is handled by the routing of
// results.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class CreateStudentHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(CreateStudentHandler)

 public:
  CreateStudentHandler();
  // `resource`: the profile fields; "basicInfAvtarURL" names the local avatar file.
  void handleCommonResource(base::Value resource, int type) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
};
