/*
 * Turns school dictionaries, from a server reply or from the session, into typed records. Both
 * sources go through infoWithDictionary, and the field table together with the decode override
 * settles which key supplies the id.
 */
#include "UI/CampusSpace/Models/SchoolInfo.h"

#include "Platform/Base/StringUtil.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(SchoolInfo, VXMappedObject)

std::shared_ptr<SchoolInfo> SchoolInfo::infoWithDictionary(const base::Value& dictionary) {
  if (!dictionary.isDictionary()) return nullptr;
  return VXMappedObject::make<SchoolInfo>(dictionary);
}

std::shared_ptr<SchoolInfo> SchoolInfo::cachedInfoForSchoolID(const std::string& schoolID) {
  if (schoolID.empty()) return nullptr;
  // Whatever the session returns passes the dictionary check, so a school it holds no dictionary
  // for comes back as null.
  return infoWithDictionary(CampusSingleton::sharedInstance()->schoolInfoForSchoolID(schoolID));
}

bool SchoolInfo::hasDescription() const { return !base::isBlank(desc); }

const VXFieldTable& SchoolInfo::fieldTable() const {
  static const VXFieldTable table = VXFieldTable(VXMappedObject::baseFieldTable())
                                        .text("school_id", &SchoolInfo::school_id)
                                        .text("school_name", &SchoolInfo::school_name)
                                        .text("logo", &SchoolInfo::logo)
                                        .text("desc", &SchoolInfo::desc)
                                        .text("bg_img", &SchoolInfo::bg_img)
                                        .text("street_img", &SchoolInfo::street_img);
  return table;
}

void SchoolInfo::decodeWithMappingFromDictionary(const base::Value& dictionary) {
  VXMappedObject::decodeWithMappingFromDictionary(dictionary);
  // Runs after the base decode so that a present "id" wins: {"id": 7, "school_id": "5"} ends with
  // the id taken from "id".
  const base::Value id = dictionary["id"];
  if (id.isPresent()) school_id = id.stringValue();
}

// These keys match the field table's names; a field added to only one of the two would not survive
// the trip through the session.
base::Value SchoolInfo::encodeKeyList() const {
  return base::Value::array({"school_id", "school_name", "logo", "desc", "bg_img", "street_img"});
}
