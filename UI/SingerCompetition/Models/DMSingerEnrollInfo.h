// DMSingerEnrollInfo: one contest enrolment as the two sign-up steps and the song screens fill
// it: the mobile number, the declaration, the song's name and length, and the posts that carry
// the contest photo, video and song. The enrolment body names only what is set; the length,
// the activity and its type never go to the server.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/BaseDM.h"

class DMSpace;
class FileData;

class DMSingerEnrollInfo : public BaseDM {
  BASE_DECLARE_CLASS(DMSingerEnrollInfo)

 public:
  DMSingerEnrollInfo();
  ~DMSingerEnrollInfo() override;

  std::string mobile;
  std::string declaration;
  std::string music_name;
  double music_duration = 0;  // seconds
  std::string act_id;
  std::shared_ptr<DMSpace> photoSpace;  // a personal post (DMPersonalSpace)
  std::shared_ptr<DMSpace> musicSpace;
  int activityType = 0;  // 207: the singer contest
  std::shared_ptr<DMSpace> videoSpace;

  // A personal post of the current user carrying `files` in order (a new file: no file id),
  // under a new message id. The text is not used.
  static std::shared_ptr<DMSpace> generatePersonalSpaceWithContentMessage(
      const std::string& text, const std::vector<std::shared_ptr<FileData>>& files, int messageType);

  // The enrolment body: "mobile", "declaration", "music", "photo", "video", "music_name", each
  // only when set; the posts as space-message JSON objects.
  base::Value converTODic() const;
};
