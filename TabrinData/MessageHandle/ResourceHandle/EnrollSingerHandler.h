// The enrolment (2000032): the record's body posted to ".../telecom/<activity>/user/enroll"
// (the singer contest, activity type 207) or ".../enroll/other" (every other template), after
// one upload per new file of its song, photo and video posts, in body order. No contest row is
// written and the outcome changes no local data: the screens and the plug-in's root handling
// read the result (toasts 650 to 653).
//
// The sender learns the outbox task of its enrolment from the record itself: handling sets
// DMSingerEnrollInfo::outboxTaskId before the send returns, so the sign-up can follow that
// task's progress (54) alone and cancel it.
#pragma once

#include <vector>

#include "TabrinData/MessageHandle/ResourceHandle/ContestUploadHandler.h"

class EnrollSingerHandler : public ContestUploadHandler {
  BASE_DECLARE_CLASS(EnrollSingerHandler)

 public:
  static constexpr int kSingerContest = 207;

  EnrollSingerHandler();

  // Sets the URL by the activity type; the record's body as JSON text (nil without a record).
  base::Value generateJson(const base::Value& resource) override;
  // The base's task, with no table (nothing local to mark).
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;

 protected:
  std::vector<BodyPost> bodyPosts(const base::Value& resource) const override;
  void taskQueued(const TaskEntity& task, const base::Value& resource) override;
};
