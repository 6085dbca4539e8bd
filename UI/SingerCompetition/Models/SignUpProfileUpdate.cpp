/*
 * Builds the nested update in one pass over the stored profile and the form. Three part
 * dictionaries are filled next to the top level and attached at the very end, so both refusals
 * return before anything is joined. The birthday and the department each get a target part, chosen
 * by looking at which stored part already has the matching keys.
 */
#include "UI/SingerCompetition/Models/SignUpProfileUpdate.h"

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinUtilities/Constellation.h"

namespace {

using base::Value;

constexpr const char* kSignUpProfileParts[] = {"data", "fdata", "pdata"};

// The last "sdatas" entry of a dictionary; nil when it has none.
Value signUpLastEntry(const Value& dic) {
  const Value entries = dic["sdatas"];
  if (!entries.isArray() || entries.count() == 0) return Value();
  return entries[entries.count() - 1];
}

bool signUpCarriesDepartment(const Value& entry) {
  if (!entry.isDictionary()) return false;
  // One key is enough, even with an explicit null as its value: isNil() is false for null, which
  // the class name step of build() also relies on.
  for (const char* key : {"depart_class_name", "depart_name", "year", "depart_server_id"})
    if (!entry[key].isNil()) return true;
  return false;
}

}  // namespace

SignUpProfileUpdate::Outcome SignUpProfileUpdate::build(const Value& profile, const SignUpProfileForm& form) {
  TLOG_TRACE("saving");
  Value top = Value::dictionary();
  Value parts[3] = {Value::dictionary(), Value::dictionary(), Value::dictionary()};
  Value& data = parts[0];

  if (!form.avatarUrl.empty()) {
    top.set("basicInfAvtarImg", Value("[%fd]"));
    top.set("basicInfAvtarURL", Value(form.avatarUrl));
  }
  top.set("basicInfStudentName", Value(form.name));
  // Only "1" and "2" pass through; an empty or other setting is sent as "0".
  top.set("visible", Value(form.visible == "1" || form.visible == "2" ? form.visible : std::string("0")));

  if (const int gender = profile["gender"].intValue(); gender != 0)
    data.set("basicInfStudentSex", Value(base::format("%d", gender)));

  // The birthday goes back into the part that keeps it.
  int birthdayPart = 1;
  // The first part in the order data, fdata, pdata with a birthday key wins. With none, index 1
  // stands and the birthday goes to fdata.
  for (int k = 0; k < 3; ++k) {
    if (profile[kSignUpProfileParts[k]].isDictionary() && !profile[kSignUpProfileParts[k]]["birthday"].isNil()) {
      birthdayPart = k;
      break;
    }
  }
  if (const Value birthday = profile["birthday"]; birthday.isPresent()) {
    // Milliseconds are sent as they are, but the formatter takes seconds: 946684800000 becomes
    // 946684800, the day 2000-01-01 in UTC. A day without a sign leaves the constellation key out.
    const long long ms = birthday.longLongValue();
    parts[birthdayPart].set("basicInfoBirthday", Value(base::format("%lld", ms)));
    const std::string day = base::DateFormatter::cached("yyyy-MM-dd")->stringFromDate(static_cast<double>(ms) / 1000);
    if (const Constellation* sign = constellationFromDateStringAndType(day, ""))
      parts[birthdayPart].set("basicInfoConstellation", Value(sign->type));
  }

  const Value provinceName = profile["birth_province"], cityName = profile["birth_city"];
  auto province = base::make<DMProvince>();
  province->provinceId = profile["birth_province_id"].stringValue();
  province->name = provinceName.stringValue();
  auto city = base::make<DMCity>();
  city->provinceId = province->provinceId;
  city->cityId = profile["birth_city_id"].stringValue();
  city->name = cityName.stringValue();
  if (!provinceName.isPresent() && cityName.isPresent()) city->cityId.clear();
  data.set("basicInfBirthdayProvince", Value(province));
  data.set("basicInfBirthdayCity", Value(city));
  std::string hometown;
  if (!provinceName.isPresent()) hometown = cityName.isPresent() ? cityName.stringValue() : "";
  else if (cityName.isPresent()) hometown = base::format("%@ %@", provinceName.stringValue(), cityName.stringValue());
  else hometown = provinceName.stringValue();
  data.set("basicInfHometown", Value(hometown));

  Value entry = signUpLastEntry(profile);
  if (!entry.isDictionary()) entry = Value::dictionary();
  const Value typeValue = entry["type"];
  // Null and absent differ: an explicit null counts as a university and so needs a department
  // below, while an absent type gives 0 and does not.
  const int schoolType = typeValue.isNull() ? kUniversity : typeValue.isNil() ? 0 : typeValue.intValue();
  data.set("basicInfSchoolType", Value(base::format("%d", schoolType)));

  const std::string serverId = entry["school_serverId"].stringValue();
  if (serverId.empty() && entry["school_name"].isNil()) return {Value(), Refusal::NoSchool};

  // Where the department fields go.
  int departPart = 1;
  const Value lastOf[3] = {signUpLastEntry(profile["data"]), signUpLastEntry(profile["fdata"]),
                           signUpLastEntry(profile["pdata"])};
  // A data part without an entry, or whose last entry has a department key, takes the department.
  // For example, data holding only school_name, fdata nothing and pdata a year give 2; with an
  // entry in data and department keys nowhere, 1 stays.
  if (lastOf[0].isNil() || signUpCarriesDepartment(lastOf[0])) departPart = 0;
  else if (signUpCarriesDepartment(lastOf[1])) departPart = 1;
  else if (signUpCarriesDepartment(lastOf[2])) departPart = 2;

  Value school = Value::dictionary();
  school.set("type", Value(base::format("%d", schoolType)));
  school.set("school_name", Value(form.school));
  if (!serverId.empty()) school.set("school_serverId", Value(serverId));
  Value depart = departPart == 0 ? school : Value::dictionary();

  Value source = entry;
  // The class name and year below follow the entry that supplies the department name: the
  // top-level one, then fdata's, and failing that pdata's, whatever it holds. The empty dictionary
  // at the end keeps the later lookups on a dictionary.
  if (source["depart_name"].isNil()) {
    source = lastOf[1].isDictionary() ? lastOf[1] : Value::dictionary();
    if (source["depart_name"].isNil()) source = lastOf[2].isDictionary() ? lastOf[2] : Value::dictionary();
  }
  if (schoolType == kUniversity) {
    if (!form.changeDepartId.empty()) {
      depart.set("depart_server_id", Value(form.changeDepartId));
      depart.set("depart_name", Value(form.department));
    } else {
      const Value name = entry["depart_name"], id = source["depart_server_id"];
      if (!name.isPresent() || !id.isPresent()) return {Value(), Refusal::NoDepartment};
      depart.set("depart_name", Value(name.stringValue()));
      depart.set("depart_server_id", Value(id.stringValue()));
    }
  }
  if (const Value className = source["depart_class_name"]; !className.isNil())
    depart.set("depart_class_name", Value(className.isNull() ? std::string() : className.stringValue()));
  if (const Value year = source["year"]; year.isPresent()) depart.set("basicInfEnrollmentTime", Value(year.stringValue()));

  data.set("sdatas", Value::array({school}));
  if (departPart != 0) parts[departPart].set("sdatas", Value::array({depart}));

  // Attached after the last write to them. A part that got no key still goes out as an empty
  // dictionary.
  for (int k = 0; k < 3; ++k) top.set(kSignUpProfileParts[k], parts[k]);
  return {top, Refusal::None};
}
