// The user's own changes to campus activities through the outbox: joining (kind 0), quitting
// (kind 1) and creating (kind 2, with a credits charge). The activity row is written at once
// (reported as 700200) and one request carries the activity's page picture; a confirmed
// creation takes the server's copy (status "204") and raises the count of its kind. It also
// answers the reads of the featured activities.
#pragma once

#include <memory>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class ActivityDAO;

class ActivityHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(ActivityHandler)

 public:
  static constexpr int kJoin = 0;
  static constexpr int kQuit = 1;
  static constexpr int kCreate = 2;

  ActivityHandler();
  ~ActivityHandler() override;
  // The request of the kind for the argument {"dmActivity": DMActivity, "credit": text}.
  void initWithType(int kind, const base::Value& arg);

  // Task (keyed by the activity id, table "_activity"), the activity row, one multipart job.
  void handleCommonResource(base::Value resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;

  // The current student's school's activities marked for the home page.
  base::Value searchMajorActivityData();
  // Every activity of kind 6 or 200 and above.
  base::Value searchAllMajorActivityData();

  int handlerType() const { return handlerType_; }

 private:
  std::shared_ptr<ActivityDAO> activityDAO;
  int handlerType_ = kJoin;
};
