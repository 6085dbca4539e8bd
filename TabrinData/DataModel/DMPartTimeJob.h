// One offer of the part-time job service: the job, its company, pay, place and contact. A
// city's list reply arrives as short items stored as "_parttime_job" rows; the detail screen
// fills the remaining fields and stores the record back as a row.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

// The server's texts cleaned for display: leading blanks and line breaks skipped (unless the
// text holds nothing else) and each "<br/>" turned into a line feed; trailing blanks kept.
std::string preFiltText(const std::string& text);

class DMPartTimeJob : public base::Object {
  BASE_DECLARE_CLASS(DMPartTimeJob)

 public:
  static constexpr const char* kTableName = "_parttime_job";

  // Fields named like the columns without the "_parttime_job_" prefix.
  std::string inner_id;  // local id; no conversion sets it
  std::string info_id;
  std::string title;
  std::string city;
  std::string summary;
  std::string addtime;
  std::string company_name;
  std::string company_ins;
  std::string company_type;
  std::string company_size;
  std::string job_name;
  std::string salary;
  std::string education;
  std::string work_exp;
  std::string recruit_count;
  std::string work_place;
  std::string work_time;
  std::string job_des;
  std::string contact;
  std::string contact_number;
  std::string company_address;
  std::string company_introduce;
  std::string pubtime;
  // The address of the company's logo on the download host (list item "logo"); empty when the
  // offer names none, and the list shows the app's own picture.
  std::string company_logo;

  // One list item -> its row dictionary (texts cleaned; absent values left out).
  static base::Value parseSingleInfo(const base::Value& item);
  // A list reply ({"tag": city, "newsWrap": {"news": [...]}}) -> its rows, each with the
  // city; a DMPartTimeJob object -> a list of its one row; nil for anything else or a reply
  // without the list.
  static base::Value parseInfo(const base::Value& replyOrRecord);
  // Sets the fields named by the row's "_parttime_job_" columns; unknown columns are logged.
  void convertFromDBDic(const base::Value& row);

  // A field by name; nil for a name the record lacks or an empty field.
  base::Value valueForKey(const std::string& key) const;
  // Sets a field by name; false (and logged) for a name the record lacks.
  bool setValueForKey(const base::Value& value, const std::string& key);

  // True when the contact number is given as an HTML picture element.
  bool isContactNumberHideInImage() const;
  // The picture's address in the contact number (its src attribute); empty when none.
  std::string contactNumberImageURLString() const;
};
