// Course photos: posts of the personal space with message type 10, kept in "_space_personal".
// A fetched list of an owner's photos is stored (a refreshed first page first removes that
// owner's stored photos); a new photo is stored at once as a pending row (status 1) and sent
// through the outbox to the current user's personal posts, and the server's post replaces the
// pending row. Every change is broadcast as 800012 with the photos' owner as argument.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class PersonalSpaceDAO;

class CoursePhotoHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(CoursePhotoHandler)

 public:
  static constexpr int kCoursePhotoMessageType = 10;
  // An owner's stored photos, newest first; of equal times the row stored last first.
  static constexpr const char* kPhotosOfOwnerSQL =
      "SELECT * FROM _space_personal WHERE _space_personal_publisher = :publisher AND "
      "_space_personal_message_type = '10' ORDER BY _space_personal_time DESC, rowid DESC";

  CoursePhotoHandler();
  ~CoursePhotoHandler() override;

  void generateDic(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  int getRefreshMessageType(const base::Value& result) override;
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;

  // The stored photos of `owner` (800013).
  base::Value photosOf(const std::string& owner);

  const std::string& publisher() const { return publisher_; }
  void setPublisher(std::string publisher) { publisher_ = std::move(publisher); }
  const std::shared_ptr<PersonalSpaceDAO>& spaceDao() const { return spaceDao_; }

 private:
  std::shared_ptr<PersonalSpaceDAO> spaceDao_;
  std::string publisher_;
};
