// A singer contestant's song (2000044), posted to ".../telecom/<activity>/user/music" with the
// song's name as "music_name": the name of the post's last music or voice file, "新歌" when it
// has none. No pending row; the saved copy announces 2000050.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandle/ContestUploadHandler.h"

class SendActivityMusicHandler : public ContestPostHandler {
  BASE_DECLARE_CLASS(SendActivityMusicHandler)

 public:
  static std::string songName(const DMSpace& post);

 protected:
  std::string postURL(const DMSpace& post, const std::string& activityId) const override;
  int completionType() const override;
  bool savesPendingRow() const override { return false; }
};
