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

  // The outbox task of this enrolment, set by the enrol handler when 2000032 queues it (a send
  // on the main thread runs the handler before it returns; "" until then). The sign-up follows
  // only the progress messages 54 whose row's "_job_task_id" is this id, and cancels or
  // removes the task with OutboxRunner::cancelUploadJob(outboxTaskId), started or not.
  std::string outboxTaskId;

  // One file of a post in the records' own terms (what a composer's FileData holds).
  struct File {
    std::string fileId;  // set for a file already on the server
    std::string fileUrl;  // the local path of a new file
    std::string name;
    int fileType = 0;  // 3 picture, 4 music, 5 video, 6 voice
    double duration = 0;  // seconds
  };

  // A personal post of the current user carrying `files` in order (a new file: no file id),
  // under a new message id. The text is not used.
  static std::shared_ptr<DMSpace> generatePersonalSpaceWithContentMessage(
      const std::string& text, const std::vector<std::shared_ptr<FileData>>& files, int messageType);
  // The same from files in the records' terms (the FileData form maps onto this one).
  static std::shared_ptr<DMSpace> generatePersonalSpaceWithFiles(const std::vector<File>& files,
                                                                 int messageType);

  // The enrolment body: "mobile", "declaration", "music", "photo", "video", "music_name", each
  // only when set; the posts as space-message JSON objects.
  base::Value converTODic() const;
};
