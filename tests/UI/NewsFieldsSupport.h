// Every field a page file's record reader fills in a feed record, one text a field, so that two
// records that differ name the field: for tests that compare two roads to the same records.
#pragma once

#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"

namespace news_fields_support {

inline std::vector<std::string> fieldsOf(const News& n) {
  std::vector<std::string> f = {
      "newsId=" + n.newsId, "cid=" + n.cid, "title=" + n.title, "image=" + n.image(),
      "imageURL=" + n.imageURL, "time=" + n.time, "md_w=" + n.md_w, "md_h=" + n.md_h,
      "sm_w=" + n.sm_w, "sm_h=" + n.sm_h, "summary=" + n.summary, "localURL=" + n.localURL(),
      "message_type=" + n.message_type, "space_type=" + n.space_type, "owner=" + n.owner,
      "newerFlag=" + n.newerFlag, "attachmentType=" + n.attachmentType,
      "disPlayType=" + std::to_string(n.disPlayType), "titleHeight=" + std::to_string(n.titleHeight),
      "isQingAoZone=" + std::to_string(n.isQingAoZone), "isLongPic=" + std::to_string(n.isLongPic),
      "pk_status=" + std::to_string(n.pk_status), "challenger=" + n.pkChallengerImgURLString()};
  if (n.realtimeInfo)
    f.push_back("counts=" + n.realtimeInfo->commendation_count + "/" + n.realtimeInfo->comment_count + "/" +
                n.realtimeInfo->share_count);
  if (n.spaceContent)
    f.push_back("content=" + n.spaceContent->avatar + "/" + n.spaceContent->name + "/" + n.spaceContent->publisher +
                "/" + n.spaceContent->time);
  if (n.letterPaper)
    f.push_back("paper=" + n.letterPaper->name + "/" + n.letterPaper->fontsize + "/" + n.letterPaper->colorvalue);
  // A channel's record keeps the channel: its kind, not its address.
  const base::Value& post = n.novelSpaceDic;
  f.push_back("post=" + (post.isNil()      ? std::string("nil")
                         : post.isObject() ? std::string("an object")
                                           : post.description()));
  return f;
}

}  // namespace news_fields_support
