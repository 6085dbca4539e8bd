// The photo wall of the signed-in user and of the users it looks at: uploads a new photo
// through the outbox (a pending "_photo_wall" row with status 1, keyed by the post's id, which
// is also the task id), stores a fetched wall in place of what was stored for its publisher,
// confirms an uploaded photo with the server's copy, and reads a user's wall back. Changes
// made for an upload are reported as 700374, so an open wall reloads.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class PhotoWallDAO;

class PhotoWallHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(PhotoWallHandler)

 public:
  static constexpr int kTaskMsgUploadPhoto = ::kTaskMsgUploadPhoto;
  static constexpr int kTaskMsgSavePhotoWall = ::kTaskMsgSavePhotoWall;
  static constexpr int kTaskMsgReadPhotoWall = ::kTaskMsgReadPhotoWall;
  static constexpr int kPhotoWallChangedType = ::kTaskMsgPhotoWallChanged;
  static constexpr const char* kTableName = "_photo_wall";

  PhotoWallHandler();
  ~PhotoWallHandler() override;

  // The resource is the photo post (a DMSpace of message type 1603 on the campus hall of the
  // user's school, with one picture item).
  void generateDic(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  // A fetched wall replaces every stored row of its publisher (the refresh flag is not read);
  // a reply without photos changes nothing.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;

  // Sync: the publisher's rows, newest first; nil for a missing or blank id.
  base::Value getPhotoWallByPublisherId(const std::string& publisherId);

 private:
  std::shared_ptr<PhotoWallDAO> photoDao;
};
