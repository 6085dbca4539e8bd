// The base of the contest's outbox writers: the enrolment and the contestants' photo, video,
// song and fan-message uploads. One task each: an upload job per new file of the posts in the
// body, then the main job posting the body.
//
// File slots are filled by tag: every open slot ("[%s]") of a post in the body carries the tag
// "<post's message id>#<n>" (n: the item's place among the post's content items), and the
// upload job of that item names the same tag (JobDAO.h). An upload thus fills the slot of its
// own item whichever order the uploads end in, and a post is never sent with a slot left open.
//
// The works and fan-message writers key the task by the post's message id and keep a pending
// row in "_singer_activity_space" (status 1) under it; a failed upload or post adds 200 to the
// row's status and announces the writer's completion type, so the lists offer retry or delete;
// success replaces the row with the server's copy of the post.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

class DMSpace;

class ContestUploadHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(ContestUploadHandler)

 public:
  ContestUploadHandler();

  // The write (see above): the pending save, the class recorded for the type, the body, the
  // task, the tagged upload jobs and the main job, stored in one transaction.
  void handleCommonResource(base::Value resource, int type) override;

  // The tag of the open slot of content item `index` of the post `messageId`.
  static std::string slotTag(const std::string& messageId, std::size_t index);
  // Tags the open file slots of `postJson` (a post's space-message object, shared: changed in
  // place) and appends one upload job per new file of `post`, in content order, to `jobs`.
  // Returns the number of jobs appended.
  std::size_t tagPostUploads(base::Value postJson, const DMSpace& post, base::Value jobs,
                             const std::string& taskId);

 protected:
  // A post of the body: under `key` of the body object ("" for the body itself).
  struct BodyPost {
    std::string key;
    std::shared_ptr<DMSpace> post;
  };
  // The posts whose files the task uploads, in body order.
  virtual std::vector<BodyPost> bodyPosts(const base::Value& resource) const;
  // Called once the task and its jobs are handed to the store.
  virtual void taskQueued(const TaskEntity& task, const base::Value& resource);
};

// The argument [post, activity id] of the works and fan-message uploads.
namespace contest_upload {
std::shared_ptr<DMSpace> postOf(const base::Value& arg);
std::string activityOf(const base::Value& arg);
}  // namespace contest_upload

// The works and fan-message uploads: argument [post, activity id]. The post's pending row
// (status 1) is written under its message id, which also keys the task; the body is the
// post's space-message object. Subclasses name the path and the completion type.
class ContestPostHandler : public ContestUploadHandler {
  BASE_DECLARE_CLASS(ContestPostHandler)

 public:
  // The post's row with the contest table's prefix, kept as the row dictionary.
  void generateDic(const base::Value& resource) override;
  // The pending row, announced with completionType() (unless savesPendingRow() is false).
  void saveToDataBase(const base::Value& resource, int type) override;
  // Sets the URL (postURL); the body as JSON text.
  base::Value generateJson(const base::Value& resource) override;
  // The base's task keyed by the post's message id, table "_singer_activity_space".
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  // Replaces the pending row named by "key_task" with the server's "spacemessage".
  void sentTaskSuccessed(const base::Value& result, int type) override;
  // The failure (the base's: status + 200) is announced with completionType().
  int getRefreshMessageType(const base::Value& result) override;

 protected:
  virtual std::string postURL(const DMSpace& post, const std::string& activityId) const;
  virtual int completionType() const;
  virtual bool savesPendingRow() const { return true; }
  std::vector<BodyPost> bodyPosts(const base::Value& resource) const override;
};
