// A video a user uploaded to the theater ("_video"). Times are milliseconds since 1970 as
// decimal text, as the server sends them.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/DMObject.h"

class DMVideo : public DMObject {
  BASE_DECLARE_CLASS(DMVideo)

 public:
  bool disabled = false;
  bool checked = false;
  bool isExpanding = false;
  std::string video_id;
  std::string user_id;
  std::string name;
  std::string cover;
  std::string descrip;
  std::string duration;
  std::string file_name;
  std::string file_size;
  std::string time;
  std::string update_time;
  std::string local_path;  // the file of a video being uploaded
  std::string progress;    // its upload progress text

  void convertFromServiceDictionary(const base::Value& dic);
  void convertFromDBDictionary(const base::Value& row);
  // The "_video" row: the fields that have a value, "_video_checked" 0 or 1 and
  // "_video_status" "1" (a video being sent).
  base::Value convertToDBDic() const;
  base::Value jsonDictionary() const override;
  base::Value valueForKey(const std::string& key) const override;

  // The row dictionary the theater table object stores: the server's object itself.
  static base::Value parseServerDictionary(const base::Value& dic) { return dic; }
};
