#include "TabrinData/MessageHandle/ResourceHandle/SendActivityMusicHandler.h"

#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(SendActivityMusicHandler, ContestPostHandler)

std::string SendActivityMusicHandler::songName(const DMSpace& post) {
  std::string name = "新歌";
  if (auto items = post.contentArray.arrayRef()) {
    for (const auto& element : items->items()) {
      auto item = element.objectAs<ContentInfo>();
      if (!item || item->contentKind() != ContentInfo::kFile) continue;
      if (item->itemType == "4" || item->itemType == "6") name = item->name;
    }
  }
  return name;
}

std::string SendActivityMusicHandler::postURL(const DMSpace& post, const std::string& activityId) const {
  return ApiURL::user("/telecom/%@/user/music?music_name=%@", {activityId, songName(post)});
}

int SendActivityMusicHandler::completionType() const { return kTaskMsgContestSongsStored; }
