/*
 * Converts a video record between the server's JSON, its database row and the request body by
 * running the shared field-table helpers over lists of member pointers. One table serves both
 * reads and the row write, with the key slot passed in choosing server names or columns. Two more
 * tables limit the request body and name the fields for lookup. The checked flag is not text, so
 * each conversion that carries it handles it apart from the tables.
 */
#include "TabrinData/DataModel/DMVideo.h"

#include "Platform/Base/Format.h"
#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMVideo, DMObject)

namespace {

using VideoField = RecordField<DMVideo>;
const VideoField kVideoFields[] = {
    {&DMVideo::video_id, "id", "_video_id"},
    {&DMVideo::user_id, "user_id", "_video_user_id"},
    {&DMVideo::name, "name", "_video_name"},
    {&DMVideo::cover, "cover", "_video_cover"},
    {&DMVideo::descrip, "description", "_video_description"},
    {&DMVideo::duration, "duration", "_video_duration"},
    {&DMVideo::file_name, "file_name", "_video_file_name"},
    {&DMVideo::file_size, "file_size", "_video_file_size"},
    {&DMVideo::time, "time", "_video_time"},
    {&DMVideo::update_time, "update_time", "_video_update_time"},
};

// The request body: these fields under their server keys.
const VideoField kVideoBody[] = {
    {&DMVideo::video_id, "id", nullptr},
    {&DMVideo::user_id, "user_id", nullptr},
    {&DMVideo::name, "name", nullptr},
    {&DMVideo::file_name, "file_name", nullptr},
    {&DMVideo::cover, "cover", nullptr},
    {&DMVideo::descrip, "description", nullptr},
};

// Field names for valueForKey (the column slot is unused).
const VideoField kVideoNames[] = {
    {&DMVideo::video_id, "video_id", nullptr},   {&DMVideo::user_id, "user_id", nullptr},
    {&DMVideo::name, "name", nullptr},           {&DMVideo::cover, "cover", nullptr},
    {&DMVideo::descrip, "descrip", nullptr},     {&DMVideo::duration, "duration", nullptr},
    {&DMVideo::file_name, "file_name", nullptr}, {&DMVideo::file_size, "file_size", nullptr},
    {&DMVideo::time, "time", nullptr},           {&DMVideo::update_time, "update_time", nullptr},
    {&DMVideo::local_path, "local_path", nullptr}, {&DMVideo::progress, "progress", nullptr},
};

}  // namespace

// A key missing from dic empties its field, so a partial reply wipes what the record held. Fields
// outside the table, such as local_path and progress, keep their values.
void DMVideo::convertFromServiceDictionary(const base::Value& dic) {
  record_fields::read<DMVideo>(*this, kVideoFields, &VideoField::serverKey, dic);
  checked = dic["checked"].intValue() != 0;
}

void DMVideo::convertFromDBDictionary(const base::Value& row) {
  record_fields::read<DMVideo>(*this, kVideoFields, &VideoField::column, row);
  checked = row["_video_checked"].intValue() != 0;
}

base::Value DMVideo::convertToDBDic() const {
  base::Value row = record_fields::write<DMVideo>(*this, kVideoFields, &VideoField::column);
  // Written even when false, unlike the text fields, which are left out when empty.
  row.set("_video_checked", base::Value(checked ? 1 : 0));
  row.set("_video_status", base::Value(base::format("%d", 1)));
  return row;
}

base::Value DMVideo::jsonDictionary() const {
  return record_fields::write<DMVideo>(*this, kVideoBody, &VideoField::serverKey);
}

base::Value DMVideo::valueForKey(const std::string& key) const {
  base::Value text;
  if (record_fields::textNamed<DMVideo>(*this, kVideoNames, key, text)) return text;
  // An empty field named in the table has already answered nil above, so it does not reach the
  // undefined-key handling below.
  if (key == "checked") return base::Value(checked);
  return valueForUndefinedKey(key);
}
