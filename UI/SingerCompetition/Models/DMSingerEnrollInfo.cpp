/*
 * Builds the posts that carry an enrolment's files and turns the filled-in record into the request
 * body. Posts made by generatePersonalSpaceWithFiles can be kept in the record's photo, music and
 * video fields, from which converTODic serialises them.
 */
#include "UI/SingerCompetition/Models/DMSingerEnrollInfo.h"

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(DMSingerEnrollInfo, BaseDM)

DMSingerEnrollInfo::DMSingerEnrollInfo() = default;
DMSingerEnrollInfo::~DMSingerEnrollInfo() = default;

// The post belongs to whoever is the current user at the time of the call. An empty file list
// still goes through, as an empty content array.
std::shared_ptr<DMSpace> DMSingerEnrollInfo::generatePersonalSpaceWithFiles(
    const std::vector<File>& files, int messageType) {
  base::Value items = base::Value::array();
  for (const auto& file : files) {
    // Duration and type are passed as text: 12.5 seconds becomes "12.500000" and type 4 becomes
    // "4". The name is not among these arguments, so it is set on the item afterwards.
    auto item = ContentInfo::generateContentWithItem(file.fileId, file.fileUrl, "",
                                                     base::format("%f", file.duration),
                                                     base::format("%d", file.fileType));
    item->name = file.name;
    items.append(base::Value(item));
  }
  return DMSpace::generateSpacewithContentArray(items, messageType, 0,
                                                CampusSingleton::sharedInstance()->currentUserID());
}

base::Value DMSingerEnrollInfo::converTODic() const {
  // Insertion order is the body's key order: the enrol handler lists the uploads in it.
  base::Value body = base::Value::dictionary();
  if (!mobile.empty()) body.set("mobile", mobile);
  if (!declaration.empty()) body.set("declaration", declaration);
  // The table points at the members instead of copying the shared pointers, and a null post leaves
  // its key out. With only mobile and musicSpace set, the body holds "mobile" and then "music".
  const std::pair<const char*, const std::shared_ptr<DMSpace>*> posts[] = {
      {"music", &musicSpace}, {"photo", &photoSpace}, {"video", &videoSpace}};
  for (const auto& [key, post] : posts) {
    if (*post) body.set(key, GenerateJson::generateSpaceMessageBaseJson(*post));
  }
  if (!music_name.empty()) body.set("music_name", music_name);
  return body;
}
