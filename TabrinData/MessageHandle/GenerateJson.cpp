/*
 * Builds the request bodies the app sends, turning records, table rows and form dictionaries into
 * base::Value trees or JSON text. Posts, comments and personal messages all pass through
 * generateContentArrayJson, while the student bodies fill gaps from the account and student held
 * by the session. Two kinds of "nothing" are kept apart throughout: a nil result means there is no
 * body to send, and a null value keeps its key in the body. The builders keep no state of their
 * own, but those that read the session need its user to be set before they are called. Marks such
 * as "[%fd]" are put in as plain text where a file belongs.
 */
#include "TabrinData/MessageHandle/GenerateJson.h"

#include <cmath>
#include <cstdint>
#include <ctime>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Image.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMDepartment.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinFoundation/Mapper/DMObject.h"
#include "TabrinFoundation/Mapper/VXMappedObject.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Models/DMSpaceComments.h"

namespace {

using base::Value;

// Pairs a key with a pointer to a text member, so that one loop in readText can serve record types
// that offer no lookup by key.
template <class T>
struct TextKey {
  const char* key;
  std::string T::*member;
};

// The school directory records' text fields the profile bodies read.
constexpr TextKey<DMProvince> kProvinceKeys[] = {
    {"provinceId", &DMProvince::provinceId}, {"name", &DMProvince::name}, {"provinCity", &DMProvince::provinCity}};
// A city carries its province's id, which the profile body falls back on when no province is
// known.
constexpr TextKey<DMCity> kCityKeys[] = {
    {"cityId", &DMCity::cityId}, {"name", &DMCity::name}, {"provinceId", &DMCity::provinceId}};
constexpr TextKey<DMCollege> kCollegeKeys[] = {
    {"collegeId", &DMCollege::collegeId}, {"name", &DMCollege::name}, {"provinceId", &DMCollege::provinceId}};
// A department has no province id here, so asking for one gives nil.
constexpr TextKey<DMDepartment> kDepartmentKeys[] = {
    {"departmentId", &DMDepartment::departmentId}, {"name", &DMDepartment::name}};

// True when `record` is a T; `out` is then its field `key` (nil for an empty or unknown one).
template <class T, std::size_t N>
bool readText(const Value& record, const TextKey<T> (&keys)[N], std::string_view key, Value& out) {
  // The return value tells only whether the type matched, not whether a text was found. That lets
  // field() stop at the right record type even when the key is unknown or its text is empty.
  auto object = record.objectAs<T>();
  if (!object) return false;
  // Cleared first, so a value left by an earlier caller cannot pass for this record's field.
  out = Value();
  for (const auto& entry : keys) {
    const std::string& text = (*object).*(entry.member);
    if (key == entry.key && !text.empty()) out = Value(text);
  }
  return true;
}

// A field of a record given as a dictionary or as a record object; nil when absent.
Value field(const Value& record, const std::string& key) {
  // Forms accept both dictionaries and record objects, so the cheap dictionary case is tried
  // first, then the two base classes that answer by key, and last the directory records read
  // through the tables above.
  if (record.isDictionary()) return record[key];
  if (auto mapped = record.objectAs<VXMappedObject>()) return mapped->valueForKey(key);
  if (auto object = record.objectAs<DMObject>()) return object->valueForKey(key);
  Value out;
  // The chain stops at the first type that matches. A DMCity asked for "provinCity" matches at the
  // second test and returns nil without trying colleges or departments.
  if (readText(record, kProvinceKeys, key, out) || readText(record, kCityKeys, key, out) ||
      readText(record, kCollegeKeys, key, out) || readText(record, kDepartmentKeys, key, out)) {
    return out;
  }
  // A record of some other type, or nil, ends here and counts as an absent field.
  return {};
}

// Sets `key` only when `value` is neither nil nor null.
void setPresent(Value& dic, std::string_view key, const Value& value) {
  if (value.isPresent()) dic.set(key, value);
}

// The first of the values that is present, else null.
Value firstPresent(std::initializer_list<Value> values) {
  // The order of the list is the order of preference, so callers put the changed value before the
  // stored one. The result is null, not nil, when nothing is found.
  for (const auto& v : values) {
    if (v.isPresent()) return v;
  }
  return Value::null();
}

// Read anew on each call, so a body built after another user signs in carries that user's id.
std::string currentUserID() { return CampusSingleton::sharedInstance()->currentUserID(); }

// {"idList": [{"server": v} per value]}.
Value idList(const std::vector<Value>& values) {
  // The ids 3 and 5 give {"idList": [{"server": 3}, {"server": 5}]}. With no ids the list is empty
  // but the key is still there.
  Value list = Value::array();
  for (const auto& v : values) list.append(Value::dictionary({{"server", v}}));
  return Value::dictionary({{"idList", list}});
}

// The ContentInfo objects of an array value, in order.
std::vector<std::shared_ptr<ContentInfo>> contentList(const Value& items) {
  // Elements of another type are dropped and a value that is not an array gives an empty list, so
  // the result can be shorter than the input.
  std::vector<std::shared_ptr<ContentInfo>> list;
  if (auto array = items.arrayRef()) {
    for (const auto& element : *array) {
      if (auto item = element.objectAs<ContentInfo>()) list.push_back(std::move(item));
    }
  }
  return list;
}

}  // namespace

// ---- content items ----

Value GenerateJson::generateContentArrayJson(const std::vector<std::shared_ptr<ContentInfo>>& items) {
  Value out = Value::array();
  for (const auto& item : items) {
    // Null items are skipped, so positions in the output need not match those in the input.
    if (!item) continue;
    // Empty texts stand for "no value" in the content record.
    Value dic = Value::dictionary({{"type", item->contentType}});
    // The message is tested for being blank, the other texts only for being empty, so object data
    // made of spaces is still sent.
    if (!base::isBlank(item->contentMessage)) dic.set("message", item->contentMessage);
    if (!item->object_data.empty()) dic.set("object_data", item->object_data);
    // An item text set on the record wins over the kind. Only when it is empty does a file get
    // "[%s]" and a cover slot "[%cover]"; other kinds go without the key.
    if (!item->contentItem.empty()) {
      dic.set("item", item->contentItem);
    } else if (item->contentKind() == ContentInfo::kFile) {
      dic.set("item", "[%s]");
    } else if (item->contentKind() == ContentInfo::kCoverSlot) {
      dic.set("item", "[%cover]");
    }
    out.append(dic);
  }
  return out;
}

Value GenerateJson::generateContentArrayJson(const Value& items) {
  // The conversion filters by type, so a mixed array sends only its content records.
  return generateContentArrayJson(contentList(items));
}

Value GenerateJson::generateSpaceMessageContentJson(const Value& items) {
  // Nil for an empty list lets addPostBase send null content instead of an object around an empty
  // array.
  if (!items.isArray() || items.count() == 0) return {};
  return Value::dictionary({{"content", generateContentArrayJson(items)}});
}

Value GenerateJson::generateSpaceMessageCommentJson(const std::shared_ptr<DMSpace>& comment) {
  if (!comment) return {};
  // Only a space comment can answer another comment; a plain post record carries none.
  Value json = Value::dictionary();
  // The cast yields null for a plain DMSpace, which then simply goes without rep_comm_id; its
  // content is still sent below.
  if (auto spaceComment = std::dynamic_pointer_cast<DMSpaceComments>(comment);
      spaceComment && !spaceComment->rep_comm_id.empty()) {
    json.set("rep_comm_id", Value(spaceComment->rep_comm_id));
  }
  json.set("comment", generateContentArrayJson(comment->contentArray));
  return json;
}

Value GenerateJson::generatePersonalMessageJson(const std::shared_ptr<MessageInfo>& message) {
  if (!message) return {};
  // An other-user id of "0" means the message is addressed by mobile number instead of by user.
  const std::string& receiver = message->otherUserId == "0" ? message->mobile : message->otherUserId;
  // The receiver goes out as a number in a list of one. It is read as a 64-bit value because an
  // eleven-digit mobile number does not fit in 32 bits. With id "0" and mobile "5550100" the list
  // is [5550100].
  return Value::dictionary({{"content", generateContentArrayJson(message->contentArray)},
                            {"receivers", Value::array({Value(receiver).longLongValue()})},
                            {"type", message->messageType}});
}

// ---- posts ----

namespace {

// The keys a personal, campus and group post share.
void addPostBase(Value& out, const DMSpace* post) {
  // A null post is allowed here and gives zeros and nulls, which is what
  // generateGroupSpaceBaseJson relies on.
  out.set("space_type", post ? post->spaceType : 0);
  out.set("message_type", post ? post->messageType : 0);
  out.set("enterprise_id", "1");
  out.set("owner", post ? Value(post->owner) : Value::null());
  Value content = post ? GenerateJson::generateSpaceMessageContentJson(post->contentArray) : Value();
  // Nil is turned into null so that the content key stays in the body of a post without content.
  out.set("content", content.isNil() ? Value::null() : content);
  Value comments = Value::null();
  // A post whose comments are not an array sends null, while one with an empty array sends an
  // empty array.
  if (post && post->commentArray.isArray()) {
    comments = Value::array();
    for (const auto& element : *post->commentArray.arrayRef()) {
      Value comment = GenerateJson::generateSpaceMessageCommentJson(element.objectAs<DMSpace>());
      // An element that is not a post record becomes null instead of being left out, so the
      // comments keep their positions.
      comments.append(comment.isNil() ? Value::null() : comment);
    }
  }
  out.set("comments", comments);
}

}  // namespace

// Unlike the group variant, a missing post gives nil and so no body at all.
Value GenerateJson::generateSpaceMessageBaseJson(const std::shared_ptr<DMSpace>& post) {
  if (!post) return {};
  Value out = Value::dictionary();
  addPostBase(out, post.get());
  // The record holds the id as text, and the body carries it as a number.
  out.set("message_id", Value(post->messageId).intValue());
  return out;
}

Value GenerateJson::generateGroupSpaceBaseJson(const std::shared_ptr<DMSpace>& post) {
  // A null post still gives a full body: the five range and action keys are null and the post keys
  // hold their defaults. Callers can use that as the frame of a request that names no post.
  Value out = Value::dictionary();
  for (const char* key : {"after", "all", "before", "message", "delete"}) out.set(key, Value::null());
  addPostBase(out, post.get());
  return out;
}

// ---- upload descriptor ----

Value GenerateJson::generateUploadJsonByFilePath(const Value& attachment, const std::string& folderId) {
  std::string path = attachment["item_url"].stringValue();
  const int kind = attachment["item_fileType"].intValue();
  // A file whose size cannot be read counts as 0 bytes, and the descriptor is still built.
  const std::uint64_t size = base::FileUtil::fileSize(path).value_or(0);
  const double now = static_cast<double>(std::time(nullptr));
  // The modification date is in seconds and local_date in milliseconds: 1700000000 becomes
  // 1700000000000, whose 13 digits are what local_date keeps. A date that cannot be read counts as
  // 0 and is replaced by the current time.
  double millis = base::FileUtil::modificationDate(path).value_or(0) * 1000.0;
  if (millis == 0 || millis < now) millis = now * 1000.0;

  Value meta = Value::dictionary();
  if (attachment["item_duration"].isPresent()) {
    const int duration = attachment["item_duration"].intValue();
    // For kind 4 the duration is multiplied by 1000, so 12 is sent as 12000; other kinds send it
    // as given. The product is computed in 64 bits to keep long durations from overflowing.
    meta.set("duration", kind == 4 ? static_cast<long long>(duration) * 1000 : duration);
  }
  meta.set("fileSize", static_cast<long long>(size));
  if (kind == 3) {
    // Both files are measured before the path is changed below. With ".jpg" added first, neither
    // the picture nor its "_thumbnail" neighbour would be found.
    const gfx::Size source = gfx::Image::pixelDimensionsOfFile(path);
    const gfx::Size thumbnail = gfx::Image::pixelDimensionsOfFile(path + "_thumbnail");
    meta.set("srcHeight", static_cast<long long>(source.height));
    meta.set("srcWidth", static_cast<long long>(source.width));
    meta.set("thumbnailWidth", static_cast<long long>(thumbnail.width));
    meta.set("thumbnailHeight", static_cast<long long>(thumbnail.height));
    const std::string ext = base::asciiLowercase(base::pathExtension(path));
    // Only the local path text changes, not the file on disk, and from here on it serves just to
    // form the name. "a.png" is announced as "a.png.jpg", while "b.JPG" stays as it is because the
    // comparison uses lower case.
    if (ext != "jpg" && ext != "gif") path += ".jpg";
  }
  if (kind == 6) {
    // Replaces any duration set above with one worked out from the size and rounded up: 4000 bytes
    // give 4000 / 1600 = 2.5, sent as 3.
    meta.set("duration", static_cast<long long>(std::ceil(static_cast<double>(size) / 1600.0)));
  }

  const Value name = attachment["name"];
  // A given name takes its extension from the path as changed above, so a kind 3 file "a.png"
  // named "trip" is announced as "trip.jpg". Without a name the last part of the path is used.
  const std::string fileName = name.isPresent() && !name.stringValue().empty()
                                   ? base::format("%@.%@", name, base::pathExtension(path))
                                   : base::lastPathComponent(path);
  // The server is told the file's name; where the app staged it is the app's own business.
  Value file = Value::dictionary({
      {"disable", Value::null()},
      {"file_id", Value::null()},
      {"local_date", base::format("%f", millis).substr(0, 13)},
      {"local_uri", Value::null()},
      {"meta_data", base::Json::write(meta)},
      {"name", fileName},
      {"parent_id", folderId},
      {"sub_uri", Value::null()},
      {"time", Value::null()},
      {"type", kind},
      {"update_time", Value::null()},
      {"uri", Value::null()},
      {"user_id", Value::null()},
      {"enterprise_id", "1"},
  });
  // The one file is wrapped in a list, and its meta_data is JSON text inside the JSON, not a
  // nested dictionary.
  Value descriptor = Value::dictionary(
      {{"json", Value::dictionary({{"after", Value::null()},
                                   {"all", Value::null()},
                                   {"before", Value::null()},
                                   {"syncFiles", Value::array({file})}})},
       {"file", "[%fd]"}});
  return descriptor;
}

// ---- student profile ----

namespace {

// The same key must work for both forms in which the session may hold the student, so the names
// here follow the dictionary's.
struct StudentKey {
  const char* key;  // the key of the session's student dictionary
  std::string DMStudent::*member;
};

// A key missing from this table gives nil when the session holds a student record, even if the
// dictionary form would answer it. Add a row here before asking studentValue for a new key.
constexpr StudentKey kStudentKeys[] = {
    {"name", &DMStudent::name},           {"visible", &DMStudent::visible},
    {"id", &DMStudent::studentId},        {"privilege", &DMStudent::privilege},
    {"data_type", &DMStudent::data_type}, {"coverResId", &DMStudent::coverResId},
    {"coverUrl", &DMStudent::coverUrl},   {"data", &DMStudent::data},
    {"pdata", &DMStudent::pdata},
};

// A value of the session's student, held as a dictionary or as a student record.
Value studentValue(std::string_view key) {
  const Value student = CampusSingleton::sharedInstance()->student();
  // A dictionary's value is returned untouched, even when it is null or an empty text, whereas an
  // empty text of a record turns into nil.
  if (student.isDictionary()) return student[key];
  auto record = student.objectAs<DMStudent>();
  if (!record) return {};
  for (const auto& entry : kStudentKeys) {
    if (key == entry.key) {
      const std::string& text = (*record).*(entry.member);
      return text.empty() ? Value() : Value(text);
    }
  }
  return {};
}

// A value of the session's account ("userMobile" or "name").
Value accountValue(std::string_view key) {
  const Value account = CampusSingleton::sharedInstance()->account();
  if (account.isDictionary()) return account[key];
  auto record = account.objectAs<DMAccount>();
  if (!record) return {};
  // Any key other than "userMobile" reads the name when the account is a record, so a third key
  // needs a branch of its own.
  const std::string& text = key == "userMobile" ? record->userMobile : record->name;
  return text.empty() ? Value() : Value(text);
}

Value lastElement(const Value& list) {
  auto array = list.arrayRef();
  // Nil for an empty list or a value that is no list, so callers can look up keys in the result
  // without testing it first.
  return array && !array->empty() ? array->lastObject() : Value();
}

}  // namespace

Value GenerateJson::generateCreatestudentDic(const Value&, const Value& fields) {
  // Works on a copy, so the form's own dictionary keeps its contents. A value that is not a
  // dictionary gives a body holding only the keys set here.
  Value out = fields.isDictionary() ? fields.copy() : Value::dictionary();
  const Value college = fields["basicInfCollege"];
  const Value department = fields["basicInfDepartment"];
  const Value province = fields["basicInfBirthdayProvince"];
  const Value city = fields["basicInfBirthdayCity"];

  // The school entry gathers parts of the form under the server's names. Each part is left out
  // when absent, so a form without a department sends no null department.
  Value school = Value::dictionary();
  setPresent(school, "depart_class_name", fields["basicInfoClass"]);
  // Department, college, province and city may each be a dictionary or a record object, which is
  // why they are read through field().
  setPresent(school, "depart_name", field(department, "name"));
  setPresent(school, "depart_server_id", field(department, "departmentId"));
  setPresent(school, "school_address_province_id", field(college, "provinceId"));
  setPresent(school, "school_name", field(college, "name"));
  setPresent(school, "school_serverId", field(college, "collegeId"));
  setPresent(school, "type", fields["basicInfSchoolType"]);
  setPresent(school, "basicInfEnrollmentTime", fields["basicInfEnrollmentTime"]);

  // The school goes in as the only element of sdatas and has to be filled before it is wrapped.
  Value data = Value::dictionary({{"sdatas", Value::array({school})}});
  setPresent(data, "birth_province_id", field(province, "provinceId"));
  setPresent(data, "birth_province", field(province, "name"));
  setPresent(data, "birth_city_id", field(city, "cityId"));
  setPresent(data, "birth_city", field(city, "name"));
  setPresent(data, "basicInfStudentSex", fields["basicInfStudentSex"]);
  setPresent(data, "basicInfHometown", fields["basicInfHometown"]);
  // The chosen records also travel whole, beside the ids and names taken out of them above.
  for (const char* key : {"basicInfCollege", "basicInfBirthdayCity", "basicInfBirthdayProvince",
                          "basicInfDepartment"}) {
    setPresent(data, key, fields[key]);
  }

  // Set after the copy, so these keys replace any of the same name that the form brought along.
  out.set("name", accountValue("name"));
  out.set("user_id", currentUserID());
  out.set("city_name", fields["basicInfHometown"]);
  // A new id is made on every call, so building the body twice from one form gives two different
  // ids.
  out.set("id", base::Crypto::uuidString());
  out.set("data", data);
  return out;
}

// Merges a form's changes with the stored profile into three levels, data, fdata and pdata, built
// as od, of and op. A changed value is preferred and the profile fills the gaps. It relies on
// copies of a dictionary Value sharing one dictionary: writes through target, into or level must
// show up in the originals.
Value GenerateJson::generateModifyStudentDic(const Value& changes, const Value& profile) {
  const Value& c = changes;
  const Value& b = profile;
  const Value cData = c["data"], cFdata = c["fdata"], cPdata = c["pdata"];

  // The school entry: id, name and kind from "data" or the current school; the department,
  // class and year into the level whose entry changed.
  const Value current = lastElement(b["sdatas"]);
  const Value a = lastElement(cData["sdatas"]);
  const Value bf = lastElement(cFdata["sdatas"]);
  const Value cp = lastElement(cPdata["sdatas"]);
  Value sd = Value::dictionary(), sf = Value::dictionary(), sp = Value::dictionary();
  // target is a second handle on sd, not a separate dictionary, so what is written through it
  // later lands in the school entry that gets sent.
  Value changed = a, target = sd;
  // The entry under data has first claim, then fdata, then pdata. If only pdata names a school,
  // the department, class and year go to sp; if none does, they stay in sd and come from the
  // current school.
  if (!a["school_serverId"] && bf["school_serverId"]) {
    changed = bf;
    target = sf;
  } else if (!a["school_serverId"] && cp["school_serverId"]) {
    changed = cp;
    target = sp;
  }
  for (const char* key : {"school_serverId", "school_name", "type"}) {
    // These three are looked up in the data entry and then in the current school, whichever level
    // was chosen above.
    sd.set(key, firstPresent({a[key], current[key]}));
  }
  const bool college = current["type"].intValue() == 5;
  for (const char* key : {"depart_name", "depart_server_id"}) {
    // The department is sent as null unless the current school is of type 5.
    target.set(key, college ? firstPresent({changed[key], current[key]}) : Value::null());
  }
  target.set("depart_class_name", firstPresent({changed["depart_class_name"], current["depart_class_name"]}));
  // The same value has two names: the form calls it basicInfEnrollmentTime and the stored profile
  // year. It is sent as year.
  target.set("year", firstPresent({changed["basicInfEnrollmentTime"], current["year"]}));
  setPresent(target, "mobile", accountValue("userMobile"));
  // Must follow the writes through target. If target is sd, all three levels get the department,
  // class and year; if it is sf, sp receives only the school's id, name and type.
  sf.addEntriesFrom(sd);
  sp.addEntriesFrom(sd);

  Value od = Value::dictionary(), of = Value::dictionary(), op = Value::dictionary();
  // The gender is taken from the data level only and is not looked for in the other two.
  od.set("gender", firstPresent({cData["basicInfStudentSex"], b["gender"]}));

  // The birthday goes to the first level that names one; its constellation to all three.
  Value birthdaySource;
  const std::pair<Value, Value> levels[] = {{cData, od}, {cFdata, of}, {cPdata, op}};
  for (const auto& [source, level] : levels) {
    // The key alone decides, not its value: a level holding a null birthday is still chosen, and
    // the profile's birthday is then sent at that level.
    if (source.isDictionary() && source.dictionaryRef()->contains("basicInfoBirthday")) {
      birthdaySource = source;
      // The loop's bindings are const, so a copy is needed to write. It shares the dictionary with
      // od, of or op, which is where the birthday ends up.
      Value into = level;
      into.set("birthday", firstPresent({source["basicInfoBirthday"], b["birthday"]}));
      break;
    }
  }
  // Read from the level that named the birthday, so the two stay in step. If no level did, the
  // source is nil and the profile's constellation is used, then an empty text. A birthday under
  // fdata alone goes into of, while od and op get just the constellation.
  Value constellation = birthdaySource["basicInfoConstellation"];
  if (!constellation.isPresent()) constellation = b["constellation"];
  if (!constellation.isPresent()) constellation = "";
  for (Value level : {od, of, op}) level.set("constellation", constellation);

  const Value province = cData["basicInfBirthdayProvince"];
  const Value city = cData["basicInfBirthdayCity"];
  // The city's own province id comes last, used only when neither the form nor the profile knows
  // the province.
  od.set("birth_province_id",
         firstPresent({field(province, "provinceId"), b["birth_province_id"], field(city, "provinceId")}));
  od.set("birth_province", firstPresent({field(province, "name"), b["birth_province"]}));
  // When the province's provinCity reads "true", both birth city keys are left out. Otherwise an
  // unknown city id is dropped, but an unknown city name is sent as null.
  if (field(province, "provinCity").stringValue() != "true") {
    setPresent(od, "birth_city_id", firstPresent({field(city, "cityId"), b["birth_city_id"]}));
    od.set("birth_city", firstPresent({field(city, "name"), b["birth_city"]}));
  }

  // Each level sends a list with this one entry, so earlier schools of the profile are not part of
  // what is built here.
  if (sd.count() > 0) od.set("sdatas", Value::array({sd}));
  if (sf.count() > 0) of.set("sdatas", Value::array({sf}));
  if (sp.count() > 0) op.set("sdatas", Value::array({sp}));
  // With no data among the changes, the profile's stored levels are merged in. A change that has
  // data sends only what was put together above.
  if (!c["data"]) {
    od.addEntriesFrom(b["data"]);
    of.addEntriesFrom(b["fdata"]);
    op.addEntriesFrom(b["pdata"]);
  }

  // Looks in the changes first, then in the session's pdata and last in its data. The session
  // holds those two as JSON text, so they are parsed before the signature can be read.
  Value signature = c["signature"];
  if (!signature) {
    signature = base::Json::parse(studentValue("pdata").stringValue())["signature"];
    if (!signature.isPresent()) signature = base::Json::parse(studentValue("data").stringValue())["signature"];
  }
  // Written to the pdata and data levels but not to fdata.
  if (signature.isPresent()) {
    op.set("signature", signature);
    od.set("signature", signature);
  }

  Value j = Value::dictionary();
  j.set("name", c["basicInfStudentName"] ? c["basicInfStudentName"] : studentValue("name"));
  // The levels go out as JSON text, which fixes their contents at this point. Anything added to
  // od, of or op after these lines would not be sent.
  j.set("data", base::Json::write(od));
  j.set("fdata", base::Json::write(of));
  j.set("pdata", base::Json::write(op));
  j.set("visible", c["visible"] ? c["visible"] : studentValue("visible"));
  j.set("user_id", currentUserID());
  j.set("city_name", c["basicInfHometown"]);
  // The id, privilege and data type come from the session alone, so the form cannot alter them.
  j.set("id", studentValue("id"));
  j.set("privilege", studentValue("privilege"));
  j.set("data_type", studentValue("data_type"));
  j.set("coverResId", c["coverResId"] ? c["coverResId"] : studentValue("coverResId"));
  j.set("coverUrl", c["coverUrl"] ? c["coverUrl"] : studentValue("coverUrl"));

  Value out = Value::dictionary({{"json", j}});
  // The file mark is added only when the form brings a new avatar.
  if (c["basicInfAvtarURL"]) out.set("file", "[%fd]");
  TLOG_TRACE("%@", out);
  return out;
}

std::string GenerateJson::generateCreateStudentJson(const Value& dic) { return base::Json::write(dic); }

// ---- activities and groups ----

namespace {

// The members are Values, not texts, so an unset field can be told from an empty one. The request
// key can differ from the member's name, as with "description" and des.
struct ActivityKey {
  const char* key;
  Value DMActivity::*member;
};

// The activity's fields under their request keys; each is sent only when present.
constexpr ActivityKey kActivityKeys[] = {
    {"id", &DMActivity::activityId},
    {"name", &DMActivity::name},
    {"school_group_id", &DMActivity::schoolGroupId},
    {"description", &DMActivity::des},
    {"type", &DMActivity::type},
    {"address", &DMActivity::address},
    {"logo", &DMActivity::logo},
    {"start_time", &DMActivity::startTime},
    {"end_time", &DMActivity::endTime},
    {"out_time", &DMActivity::outTime},
    {"enterprise_id", &DMActivity::enterpriseId},
    {"telecom_flag", &DMActivity::telecomFlag},
    {"page_logo", &DMActivity::pageLogo},
    {"status", &DMActivity::status},
    {"update_time", &DMActivity::updateTime},
    {"user_sum", &DMActivity::userSum},
    {"scope_flag", &DMActivity::scope_flag},
    {"address_flag", &DMActivity::address_flag},
    {"enroll_flag", &DMActivity::enroll_falg},
    {"result_flag", &DMActivity::result_flag},
    {"play_flag", &DMActivity::player_flag},
    {"home_page", &DMActivity::home_page},
    {"community_group_id", &DMActivity::community_group_id},
    {"community_name", &DMActivity::community_group_name},
};

// A text field of a record: the empty text is "no value".
void setText(Value& dic, std::string_view key, const std::string& text) {
  if (!text.empty()) dic.set(key, text);
}

}  // namespace

Value GenerateJson::generateCreateActivityDic(const std::shared_ptr<DMActivity>& activity) {
  if (!activity) return {};
  Value json = Value::dictionary();
  // An activity with few fields set gives a small body, since absent and null members leave no key
  // behind.
  for (const auto& [key, member] : kActivityKeys) setPresent(json, key, (*activity).*member);
  // Numbers, not texts: the server reads the vote option and the vote count as integers.
  json.set("voting", Value(activity->voting));
  json.set("ticketcount", Value(activity->ticketcount));
  Value out = Value::dictionary({{"json", json}});
  if (!activity->pageLogo.isNil()) out.set("file", "[%fd]");
  return out;
}

std::string GenerateJson::generateCreateActivityJson(const std::shared_ptr<DMActivity>& activity) {
  return base::Json::write(generateCreateActivityDic(activity));
}

Value GenerateJson::generateCreateGroupJson(const std::shared_ptr<DMGroup>& group) {
  // Nil for a missing group. For an existing one, empty texts are left out, so a body may lack
  // even the name.
  if (!group) return {};
  Value json = Value::dictionary();
  setText(json, "enterprise_id", group->enterpriseId);
  setText(json, "description", group->desc);
  setText(json, "name", group->name);
  setText(json, "owner_id", group->ownerId);
  // The tags are stored as JSON text and parsed here so that they nest as a real value: the text
  // ["a","b"] becomes a list of two. Sent as it is, the list would arrive as one string.
  if (!group->tags.empty()) setPresent(json, "tags", base::Json::parseFragment(group->tags));
  setText(json, "time", group->createTime);
  setText(json, "user_id", group->createrId);
  setText(json, "type", group->type);
  setText(json, "attribute", group->attribute);
  // Sent as text although the record holds a number, so 1 goes out as "1".
  json.set("verify", base::format("%d", group->verify));
  if (group->manager) {
    Value manager = Value::dictionary();
    setText(manager, "avatar", group->manager->avatar);
    setText(manager, "id", group->manager->user_id);
    setText(manager, "name", group->manager->name);
    json.set("manager", manager);
  }
  if (group->location) json.set("loc", group->location->dictionary());

  Value out = Value::dictionary({{"json", json}, {"cover", "[%fd]"}});
  if (!group->logo.empty()) {
    // The logo is a path on the device, and its bytes are sent as Base64 text. If the file cannot
    // be read, the group is still sent, just without the file key.
    if (auto bytes = base::FileUtil::readFile(group->logo)) {
      out.set("file", base::Crypto::base64Encode(std::string_view(*bytes)));
    }
  }
  if (group->isFakeGroup) out.set("version", "1");
  return out;
}

// ---- id lists and small bodies ----

Value GenerateJson::generateDeleteJsonByFileId(const Value& fileIds) {
  // A value that is not an array gives an empty idList, not nil, so the caller still gets a
  // complete body.
  Value list = Value::array();
  if (auto ids = fileIds.arrayRef()) {
    for (const auto& id : *ids) {
      list.append(Value::dictionary({{"server", id},
                                     {"relative", Value::null()},
                                     {"time", Value::null()},
                                     {"status", Value::null()}}));
    }
  }
  Value out = Value::dictionary({{"idList", list}, {"after", Value::null()}});
  TLOG_TRACE("%@", out);
  return out;
}

Value GenerateJson::generateUpdateFriendJson(const Value& row) {
  // The input is a row of the friends table, so its columns carry the "_friends_" prefix. The user
  // key is the odd one out and is filled from _friends_friend.
  Value out = Value::dictionary();
  // Written whenever the row has the column, null when the column is null.
  static constexpr std::pair<const char*, const char*> kStates[] = {
      {"fstate", "_friends_fstate"}, {"ustate", "_friends_ustate"}, {"user", "_friends_friend"}};
  for (const auto& [key, column] : kStates) out.set(key, row[column]);
  // Written only when present.
  static constexpr std::pair<const char*, const char*> kOptional[] = {
      {"fsmsstate", "_friends_fsmsstate"}, {"usmsstate", "_friends_usmsstate"}, {"mobile", "_friends_mobile"}};
  for (const auto& [key, column] : kOptional) setPresent(out, key, row[column]);
  return out;
}

Value GenerateJson::generateUpdatePMJson(const Value& rows) {
  std::vector<Value> ids;
  if (auto list = rows.arrayRef()) {
    // Each message row is reduced to its message id; the other columns are not sent.
    for (const auto& row : *list) ids.push_back(row["_personal_messages_message"]);
  }
  return idList(ids);
}

// Gives nil whatever the argument, which callers have to take as no body.
Value GenerateJson::generateUpdateSMSStatusJson(const Value&) { return {}; }

Value GenerateJson::generateInviteGroupMemberJson(const Value& usersById) {
  std::vector<Value> ids;
  if (auto dic = usersById.dictionaryRef()) {
    // Only the keys of the dictionary, the user ids, are used. The values may hold anything, and
    // an argument that is no dictionary gives an empty list.
    for (const auto& key : dic->keys()) ids.emplace_back(key);
  }
  return idList(ids);
}

Value GenerateJson::generateRecordListJsonById(const Value& ids) {
  std::vector<Value> values;
  // The ids are passed on unchanged, so numbers stay numbers and texts stay texts.
  if (auto list = ids.arrayRef()) values = list->items();
  return idList(values);
}

Value GenerateJson::generateModifyPasswd(const std::string& password) {
  // The new password and the user's id go in two separate objects. The id is the session's, so
  // this body can only concern the signed-in user.
  return Value::dictionary({{"json", Value::dictionary({{"password", password}})},
                            {"json2", Value::dictionary({{"id", currentUserID()}})}});
}

Value GenerateJson::generateInviteRecordJson(const std::string& mobile) {
  // The body takes a list of numbers, so the single mobile is wrapped in an array, and the
  // inviting user is the signed-in one.
  return Value::dictionary({{"mobiles", Value::array({mobile})}, {"user", currentUserID()}});
}

Value GenerateJson::generateCreateApplePushJson(const Value&) { return {}; }
