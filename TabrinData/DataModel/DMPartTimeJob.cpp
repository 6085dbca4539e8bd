/*
 * Moves part-time job offers between three shapes: the service's list items, "_parttime_job" row
 * dictionaries and records. One field table drives every conversion. A list item is renamed to
 * columns through its list keys, while rows and records meet in the by-name accessors, which take
 * a column's name without the prefix. The text cleaning happens only on the way from a list item
 * to a row, so a row read into a record is taken as it stands.
 */
#include "TabrinData/DataModel/DMPartTimeJob.h"

#include <string_view>

#include "Platform/Base/Logging.h"
#include "Platform/Base/Regex.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"

BASE_REGISTER_CLASS(DMPartTimeJob, base::Object)

namespace {

constexpr std::string_view kColumnPrefix = "_parttime_job_";

struct JobField {
  std::string DMPartTimeJob::*member;
  const char* name;     // the field's name: its column without the prefix
  const char* listKey;  // key in a list item, or null
};

// Each name must equal the column's suffix, because columns are built from it and rows are matched
// back to it: list key "zwmc" gives the column "_parttime_job_job_name" and the member job_name. A
// null list key means that parseSingleInfo skips the field; city is one of these, since it comes
// from the reply and not from the item.
constexpr JobField kPartTimeJobFields[] = {
    {&DMPartTimeJob::inner_id, "inner_id", nullptr},
    {&DMPartTimeJob::info_id, "info_id", "id"},
    {&DMPartTimeJob::title, "title", "title"},
    {&DMPartTimeJob::city, "city", nullptr},
    {&DMPartTimeJob::summary, "summary", "summary"},
    {&DMPartTimeJob::addtime, "addtime", "time"},
    {&DMPartTimeJob::company_name, "company_name", "gsmc"},
    {&DMPartTimeJob::company_ins, "company_ins", nullptr},
    {&DMPartTimeJob::company_type, "company_type", nullptr},
    {&DMPartTimeJob::company_size, "company_size", nullptr},
    {&DMPartTimeJob::job_name, "job_name", "zwmc"},
    {&DMPartTimeJob::salary, "salary", "xzdy"},
    {&DMPartTimeJob::education, "education", nullptr},
    {&DMPartTimeJob::work_exp, "work_exp", nullptr},
    {&DMPartTimeJob::recruit_count, "recruit_count", nullptr},
    {&DMPartTimeJob::work_place, "work_place", nullptr},
    {&DMPartTimeJob::work_time, "work_time", nullptr},
    {&DMPartTimeJob::job_des, "job_des", nullptr},
    {&DMPartTimeJob::contact, "contact", nullptr},
    {&DMPartTimeJob::contact_number, "contact_number", nullptr},
    {&DMPartTimeJob::company_address, "company_address", nullptr},
    {&DMPartTimeJob::company_introduce, "company_introduce", nullptr},
    {&DMPartTimeJob::pubtime, "pubtime", nullptr},
    {&DMPartTimeJob::company_logo, "company_logo", "logo"},
};

// The result points into the constant table, so it stays valid; callers must test for null, which
// stands for an unknown name.
const JobField* fieldNamed(std::string_view name) {
  for (const JobField& field : kPartTimeJobFields)
    if (name == field.name) return &field;
  return nullptr;
}

std::string columnOf(const char* name) { return std::string(kColumnPrefix) + name; }

}  // namespace

// For example " \r\nA<br/>B " starts at index 3 and becomes "A", a line feed, then "B ". A text of
// blanks alone finds no start, so it begins at 0 and is kept whole.
std::string preFiltText(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) start = 0;
  static constexpr std::string_view kBreak = "<br/>";
  std::string result;
  result.reserve(text.size() - start);
  std::size_t from = start;
  for (std::size_t at = text.find(kBreak, from); at != std::string::npos;
       at = text.find(kBreak, from)) {
    result.append(text, from, at - from);
    result.push_back('\n');
    // Resumes behind the whole tag, so neighbouring tags give one line feed each. The match is
    // exact: "<br>" and "<BR/>" stay in the text.
    from = at + kBreak.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}

base::Value DMPartTimeJob::parseSingleInfo(const base::Value& item) {
  if (auto entries = item.dictionaryRef()) {
    for (const auto& [key, value] : entries->entries())
      TLOG_TRACE("<key : %@, value : %@", key, value);
  }
  TLOG_TRACE("parse part-time job item");
  base::Value row = base::Value::dictionary();
  for (const JobField& field : kPartTimeJobFields) {
    if (!field.listKey) continue;
    base::Value value = item[field.listKey];
    if (!value.isPresent()) continue;
    // Only strings are cleaned; a value of another kind goes into the row unchanged.
    if (value.isString()) value = base::Value(preFiltText(value.string()));
    row.set(columnOf(field.name), value);
  }
  return row;
}

base::Value DMPartTimeJob::parseInfo(const base::Value& replyOrRecord) {
  // The record case comes first and walks the table's real columns, so a field without a column is
  // never written, and a column without a field yields nil and is left out.
  if (auto record = replyOrRecord.objectAs<DMPartTimeJob>()) {
    base::Value row = base::Value::dictionary();
    for (const auto& column : DatabaseTablesSingleton::sharedInstance()->columnsOf(kTableName)) {
      if (column.rfind(kColumnPrefix, 0) != 0) continue;
      base::Value value = record->valueForKey(column.substr(kColumnPrefix.size()));
      if (value.isPresent()) row.set(column, value);
    }
    return base::Value::array({row});
  }
  if (!replyOrRecord.isDictionary()) return base::Value();
  const base::Value items = replyOrRecord.valueForKeyPath("newsWrap.news");
  // A missing list gives nil, but an empty one gives an empty array, so a caller can tell a reply
  // without offers from one of another shape.
  if (!items.isArray()) return base::Value();
  const base::Value city = replyOrRecord["tag"];
  base::Value rows = base::Value::array();
  for (const auto& item : items.arrayRef()->items()) {
    base::Value row = parseSingleInfo(item);
    if (city.isPresent()) row.set(columnOf("city"), city);
    rows.append(row);
  }
  return rows;
}

void DMPartTimeJob::convertFromDBDic(const base::Value& row) {
  auto entries = row.dictionaryRef();
  if (!entries) return;
  for (const auto& [key, value] : entries->entries()) {
    // Columns of other tables are passed over silently. The prefix has 14 characters, so
    // "_parttime_job_salary" becomes "salary".
    if (key.rfind(kColumnPrefix, 0) != 0) continue;
    setValueForKey(value, key.substr(kColumnPrefix.size()));
  }
}

base::Value DMPartTimeJob::valueForKey(const std::string& key) const {
  const JobField* field = fieldNamed(key);
  // Empty counts as absent, so a record turned into a row by parseInfo has no column for an empty
  // field, rather than an empty text.
  if (!field || (this->*(field->member)).empty()) return base::Value();
  return base::Value(this->*(field->member));
}

bool DMPartTimeJob::setValueForKey(const base::Value& value, const std::string& key) {
  const JobField* field = fieldNamed(key);
  if (!field) {
    TLOG_TRACE("undefined key : %@, value : %@", key, value);
    return false;
  }
  this->*(field->member) = value.stringValue();
  return true;
}

bool DMPartTimeJob::isContactNumberHideInImage() const {
  // True only when the element opens the text; a blank before it is enough to make this false.
  return contact_number.rfind("<img", 0) == 0;
}

std::string DMPartTimeJob::contactNumberImageURLString() const {
  // The search covers the whole text and does not depend on isContactNumberHideInImage. It wants a
  // space before src and double quotes around the value: <img src="a.png"> gives a.png.
  auto match = base::Regex::cached(" src=\"([^\"]+)\"")->firstMatch(contact_number);
  return match ? match->text(1) : std::string();
}
