// The facts of one school as the school-info reply gives them under "schoolInfo": its id (the
// server's "id"), full name, logo, introduction, picture (a path on the download host or a URL)
// and the address of its street-view page.
//
// The session keeps each school's record as the dictionary encodeObject writes (the id under
// "school_id"), so a record read back from the session decodes to the same record: a dictionary
// without "id" keeps the "school_id" it names.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/Mapper/VXMappedObject.h"

class SchoolInfo : public VXMappedObject {
  BASE_DECLARE_CLASS(SchoolInfo)

 public:
  std::string school_id;
  std::string school_name;
  std::string logo;
  std::string desc;
  std::string bg_img;
  std::string street_img;

  // A record from a reply's "schoolInfo" or from the session's copy; null for anything but a
  // dictionary.
  static std::shared_ptr<SchoolInfo> infoWithDictionary(const base::Value& dictionary);
  // The session's record of the school, or null.
  static std::shared_ptr<SchoolInfo> cachedInfoForSchoolID(const std::string& schoolID);

  // True when the introduction holds something besides white space and line breaks.
  bool hasDescription() const;

  const VXFieldTable& fieldTable() const override;
  void decodeWithMappingFromDictionary(const base::Value& dictionary) override;
  base::Value encodeKeyList() const override;
};
