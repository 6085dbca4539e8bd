// Request bodies as the server reads them: every builder's exact wire shape, compared with the
// JSON text the server expects (key order carries no meaning).
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/UserInfo.h"

namespace generate_json_test {
namespace {

using base::Value;

// Both sides of a comparison become parsed values, so spacing and key order in the literals make
// no difference.
Value json(const char* text) { return base::Json::parse(text); }

// An argument left at its empty default stands for a field with nothing to send; the expected
// bodies show such fields left out or filled with a placeholder.
std::shared_ptr<ContentInfo> item(const char* type, const char* message = "", const char* contentItem = "",
                                  const char* objectData = "") {
  auto c = base::make<ContentInfo>();
  c->contentType = type;
  c->contentMessage = message;
  c->contentItem = contentItem;
  c->object_data = objectData;
  return c;
}

// Wraps the ContentInfo objects themselves, so the builders are given model objects and not
// ready-made dictionaries.
Value items(std::initializer_list<std::shared_ptr<ContentInfo>> list) {
  Value out = Value::array();
  for (const auto& c : list) out.append(Value(c));
  return out;
}

// The builders read the signed-in user from the shared session, so the fixture fills it with an
// account and a student profile whose values reappear in the expected bodies.
class GenerateJsonTest : public ::testing::Test {
 protected:
  // Resetting comes first: an instance released after the account was set would take the test's
  // data with it.
  void SetUp() override {
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    session()->setAccount(Value::dictionary({{"userID", "42"}, {"userMobile", "13300001111"}, {"name", "Ann"}}));
    // `pdata` and `data` are JSON text, not dictionaries. The signature is null in one and "hello"
    // in the other; the profile test expects "hello" wherever the old signature is sent.
    session()->setStudent(Value::dictionary({{"user_id", "42"},
                                             {"name", "Ann Li"},
                                             {"id", "s-7"},
                                             {"visible", "1"},
                                             {"privilege", "3"},
                                             {"data_type", "2"},
                                             {"coverUrl", "http://c/1.jpg"},
                                             {"pdata", R"({"signature":null})"},
                                             {"data", R"({"signature":"hello"})"}}));
  }
  // Drops the shared state again, so a later test in the same process does not see this user.
  void TearDown() override {
    CampusSingleton::releaseInstance();
    Global::resetForTesting();
  }
  // Asks for the instance on each use, because SetUp and TearDown release it and a kept pointer
  // could refer to the old one.
  static std::shared_ptr<CampusSingleton> session() { return CampusSingleton::sharedInstance(); }
  // Writes the given number of 'x' bytes and returns the full path. Only the size and name are
  // meaningful, so a picture made this way cannot be decoded.
  std::string file(const std::string& name, std::size_t bytes) {
    std::string path = env_.appRoot() + "/" + name;
    EXPECT_TRUE(base::FileUtil::writeFile(path, std::string(bytes, 'x')));
    return path;
  }

  // As a member it is built before SetUp and destroyed after TearDown, so its app root is there
  // for the whole test.
  base::test::TaskEnvironment env_;
};

TEST_F(GenerateJsonTest, ContentItemsAndTheBodiesBuiltFromThem) {
  // A message of whitespace alone is dropped, but " hi " keeps its spaces. Type 7 without an item
  // gets the placeholder `[%s]`, with one it keeps "f-9", and type 41 gets `[%cover]`. The object
  // data stays a string of JSON and is not unfolded into the body.
  const Value list = items({item("0", "  \n "), item("0", " hi "), item("7"), item("7", "", "f-9"),
                            item("41"), item("16", "", "", R"({"k":1})")});
  EXPECT_EQ(GenerateJson::generateContentArrayJson(list),
            json(R"([{"type":"0"},{"type":"0","message":" hi "},{"type":"7","item":"[%s]"},
                     {"type":"7","item":"f-9"},{"type":"41","item":"[%cover]"},
                     {"type":"16","object_data":"{\"k\":1}"}])"));
  // With no content, whether an empty list or no value at all, there is no body to send, rather
  // than a body with an empty list.
  EXPECT_TRUE(GenerateJson::generateSpaceMessageContentJson(Value::array()).isNil());
  EXPECT_TRUE(GenerateJson::generateSpaceMessageContentJson(Value()).isNil());
  EXPECT_EQ(GenerateJson::generateSpaceMessageContentJson(items({item("0", "a")})),
            json(R"({"content":[{"type":"0","message":"a"}]})"));

  struct Case {
    const char* other;
    const char* mobile;
    const char* expected;
  };
  // The receiver goes out as a number, and both samples exceed 32 bits (the limit is 4294967295),
  // so a narrower conversion would show. A user id of "0" means no known account: the mobile
  // 13300002222 then takes its place.
  const Case cases[] = {
      {"1234567890123", "", R"({"content":[{"type":"0","message":"m"}],"receivers":[1234567890123],"type":"0"})"},
      {"0", "13300002222", R"({"content":[{"type":"0","message":"m"}],"receivers":[13300002222],"type":"0"})"},
  };
  for (const auto& c : cases) {
    auto message = base::make<MessageInfo>();
    message->otherUserId = c.other;
    message->mobile = c.mobile;
    message->messageType = "0";
    // The same single text item is used in both cases, so only the receiver differs between the
    // two bodies.
    message->contentArray = {item("0", "m")};
    EXPECT_EQ(GenerateJson::generatePersonalMessageJson(message), json(c.expected)) << c.other;
  }
}

TEST_F(GenerateJsonTest, PostBodies) {
  auto post = base::make<DMSpace>();
  post->spaceType = 4;
  post->messageType = 1;
  post->owner = "900";
  // Only the leading digits count for `message_id`: "3f2a-uuid" goes out as 3, and "abc" further
  // down, with no leading digit, as 0.
  post->messageId = "3f2a-uuid";
  // Content and comments that were never set go out as null and are not left out of the body.
  EXPECT_EQ(GenerateJson::generateSpaceMessageBaseJson(post),
            json(R"({"space_type":4,"message_type":1,"message_id":3,"enterprise_id":"1","owner":"900",
                     "content":null,"comments":null})"));

  // A comment is a DMSpace too; its own content array becomes the `comment` list, without the
  // `content` wrapper the post's content gets.
  auto comment = base::make<DMSpace>();
  comment->contentArray = items({item("0", "nice")});
  post->messageId = "abc";
  post->contentArray = items({item("7")});
  post->commentArray = Value::array({Value(comment)});
  EXPECT_EQ(GenerateJson::generateSpaceMessageBaseJson(post),
            json(R"({"space_type":4,"message_type":1,"message_id":0,"enterprise_id":"1","owner":"900",
                     "content":{"content":[{"type":"7","item":"[%s]"}]},
                     "comments":[{"comment":[{"type":"0","message":"nice"}]}]})"));
  // An empty comment list stays an empty array, which differs on the wire from the null of a list
  // never set.
  post->commentArray = Value::array();
  EXPECT_EQ(GenerateJson::generateSpaceMessageBaseJson(post)["comments"], Value::array());
  EXPECT_TRUE(GenerateJson::generateSpaceMessageBaseJson(nullptr).isNil());
  EXPECT_TRUE(GenerateJson::generateSpaceMessageCommentJson(nullptr).isNil());

  // Unlike the two builders above, this one gives a full body for a null post: the types are 0,
  // the enterprise id is still "1" and the rest is null.
  EXPECT_EQ(GenerateJson::generateGroupSpaceBaseJson(nullptr),
            json(R"({"after":null,"all":null,"before":null,"message":null,"delete":null,"space_type":0,
                     "message_type":0,"enterprise_id":"1","owner":null,"content":null,"comments":null})"));
}

TEST_F(GenerateJsonTest, UploadDescriptorOfEachFileKind) {
  // A real picture of 30 by 20 with a thumbnail of 6 by 4. The thumbnail's path is the whole file
  // name plus `_thumbnail`, so the suffix comes after `.png`.
  const std::string png = env_.appRoot() + "/x.png";
  ASSERT_TRUE(gfx::Image::blank(30, 20)->writePng(png));
  ASSERT_TRUE(gfx::Image::blank(6, 4)->writePng(png + "_thumbnail"));
  // Ten 'x' bytes under a picture's name: it cannot be decoded, so its dimensions are expected as
  // 0 while its size is still 10.
  const std::string jpg = file("y.JPG", 10);
  const std::string voice = file("v.amr", 3201);
  const std::string music = file("m.mp3", 5);

  // `localUri` only labels a failing case, as the descriptor must leave `local_uri` null. A null
  // `meta` means the metadata is checked after the loop.
  struct Case {
    Value attachment;
    std::string localUri;
    std::string name;
    const char* meta;
  };
  // The name "trip" gains the ending `.jpg`, and an absent or empty name falls back to the file's
  // own. For the voice file the duration is 3 although the attachment says 9, so it does not come
  // from `item_duration`; for the music file 200 becomes 200000, a factor of 1000.
  const Case cases[] = {
      {Value::dictionary({{"item_url", png}, {"item_fileType", "3"}, {"name", "trip"}}), png + ".jpg", "trip.jpg",
       nullptr},
      {Value::dictionary({{"item_url", jpg}, {"item_fileType", "3"}}), jpg, "y.JPG",
       R"({"fileSize":10,"srcHeight":0,"srcWidth":0,"thumbnailWidth":0,"thumbnailHeight":0})"},
      {Value::dictionary({{"item_url", voice}, {"item_fileType", "6"}, {"item_duration", "9"}}), voice, "v.amr",
       R"({"duration":3,"fileSize":3201})"},
      {Value::dictionary({{"item_url", music}, {"item_fileType", "4"}, {"item_duration", "200"}, {"name", ""}}),
       music, "m.mp3", R"({"duration":200000,"fileSize":5})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.localUri);
    Value d = GenerateJson::generateUploadJsonByFilePath(c.attachment, "2");
    // A placeholder stands where the file goes; the description of the file travels separately
    // under `json`.
    EXPECT_EQ(d["file"].stringValue(), "[%fd]");
    EXPECT_EQ(d["json"].count(), 4u);
    Value f = d["json"]["syncFiles"][0];
    EXPECT_TRUE(f["local_uri"].isNull()) << "the server is not told where the app staged the file";
    EXPECT_EQ(f["name"].stringValue(), c.name);
    EXPECT_EQ(f["parent_id"].stringValue(), "2");
    EXPECT_EQ(f["enterprise_id"].stringValue(), "1");
    // The file type is given as text such as "3" but must arrive as a number.
    EXPECT_EQ(f["type"], c.attachment["item_fileType"].intValue());
    // Thirteen characters is the length of a present-day time in milliseconds; a time in seconds
    // would have ten.
    EXPECT_EQ(f["local_date"].stringValue().size(), 13u);
    EXPECT_TRUE(f["uri"].isNull() && f["file_id"].isNull() && f["user_id"].isNull());
    if (c.meta) {
      // The metadata is JSON text inside the JSON body, so it is parsed before comparing;
      // comparing the text would depend on key order.
      EXPECT_EQ(base::Json::parse(f["meta_data"].stringValue()), json(c.meta));
    }
  }
  // Checked apart from the table because the PNG's byte size depends on the encoder and is read
  // from disk. Width 30 and height 20 differ, so swapped fields would be caught.
  Value picture = GenerateJson::generateUploadJsonByFilePath(cases[0].attachment, "2");
  Value meta = base::Json::parse(picture.valueForKeyPath("json.syncFiles")[0]["meta_data"].stringValue());
  EXPECT_EQ(meta, Value::dictionary({{"fileSize", static_cast<long long>(*base::FileUtil::fileSize(png))},
                                     {"srcHeight", 20},
                                     {"srcWidth", 30},
                                     {"thumbnailWidth", 6},
                                     {"thumbnailHeight", 4}}));

  // A missing file still gives a descriptor: size 0, dated now.
  Value gone = GenerateJson::generateUploadJsonByFilePath(
      Value::dictionary({{"item_url", env_.appRoot() + "/none.mp4"}, {"item_fileType", "5"}}), "2");
  // With nothing on disk to measure, type 5 gets the size alone: no duration and no dimensions.
  EXPECT_EQ(base::Json::parse(gone.valueForKeyPath("json.syncFiles")[0]["meta_data"].stringValue()),
            json(R"({"fileSize":0})"));
}

TEST_F(GenerateJsonTest, StudentProfileBody) {
  // The stored profile that the changes are laid over. The `extra` values differ per section,
  // which shows whether a section kept its own content, and the text "old" under `data.sdatas`
  // shows whether the school list was replaced there.
  const Value current = json(R"({
      "sdatas":[{"school_serverId":"S1","school_name":"Old U","type":"5","depart_name":"Math",
                 "depart_server_id":"D1","depart_class_name":"C1","year":"2012"}],
      "gender":"1","birthday":"1995-01-02","constellation":"9","birth_province_id":"P0",
      "birth_province":"Prov0","birth_city_id":"Y0","birth_city":"City0",
      "data":{"extra":"d","sdatas":"old"},"fdata":{"extra":"f"},"pdata":{"extra":"p"}})");

  // `changes` is what the user edited; the other three are the expected `data`, `fdata` and
  // `pdata` sections after merging.
  struct Case {
    const char* name;
    const char* changes;
    const char* data;
    const char* fdata;
    const char* pdata;
  };
  // In the first case S1 stays although the change names S2, while Art, D2 and 2013 replace the
  // department and year; the class C1 is kept and the mobile comes from the session account.
  // `pdata` gets only the school's id, name and type. In the second case `provinCity` is true, so
  // the city Y9 is left out. The new constellation 3 reaches all three sections, but the birthday
  // only `pdata`, and the stored `extra` values are gone.
  const Case cases[] = {
      {"department change in fdata: the school stays from the current profile",
       R"({"fdata":{"sdatas":[{"school_serverId":"S2","depart_name":"Art","depart_server_id":"D2",
                               "basicInfEnrollmentTime":"2013"}]}})",
       R"({"gender":"1","constellation":"9","birth_province_id":"P0","birth_province":"Prov0",
           "birth_city_id":"Y0","birth_city":"City0","extra":"d","sdatas":"old","signature":"hello"})",
       R"({"constellation":"9","extra":"f","sdatas":[{"school_serverId":"S1","school_name":"Old U","type":"5",
           "depart_name":"Art","depart_server_id":"D2","depart_class_name":"C1","year":"2013",
           "mobile":"13300001111"}]})",
       R"({"constellation":"9","extra":"p","signature":"hello",
           "sdatas":[{"school_serverId":"S1","school_name":"Old U","type":"5"}]})"},
      {"a city province, a birthday in pdata, a new signature",
       R"({"data":{"basicInfStudentSex":"2","basicInfBirthdayProvince":{"provinceId":"P9","name":"Shanghai",
                   "provinCity":"true"},"basicInfBirthdayCity":{"cityId":"Y9","name":"x"}},
           "pdata":{"basicInfoBirthday":"2000-02-02","basicInfoConstellation":"3"},"signature":"new"})",
       R"({"gender":"2","constellation":"3","birth_province_id":"P9","birth_province":"Shanghai",
           "signature":"new","sdatas":[{"school_serverId":"S1","school_name":"Old U","type":"5",
           "depart_name":"Math","depart_server_id":"D1","depart_class_name":"C1","year":"2012",
           "mobile":"13300001111"}]})",
       R"({"constellation":"3","sdatas":[{"school_serverId":"S1","school_name":"Old U","type":"5",
           "depart_name":"Math","depart_server_id":"D1","depart_class_name":"C1","year":"2012",
           "mobile":"13300001111"}]})",
       R"({"constellation":"3","birthday":"2000-02-02","signature":"new",
           "sdatas":[{"school_serverId":"S1","school_name":"Old U","type":"5",
           "depart_name":"Math","depart_server_id":"D1","depart_class_name":"C1","year":"2012",
           "mobile":"13300001111"}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value out = GenerateJson::generateModifyStudentDic(json(c.changes), current);
    Value j = out["json"];
    // The three sections go out as JSON text inside the body, so each is parsed before it is
    // compared.
    EXPECT_EQ(base::Json::parse(j["data"].stringValue()), json(c.data));
    EXPECT_EQ(base::Json::parse(j["fdata"].stringValue()), json(c.fdata));
    EXPECT_EQ(base::Json::parse(j["pdata"].stringValue()), json(c.pdata));
    // Name, id and cover come from the session's student profile, as the change names none of
    // them: "Ann Li" is the student's name, while the account's is "Ann".
    EXPECT_EQ(j["name"].stringValue(), "Ann Li");
    EXPECT_EQ(j["id"].stringValue(), "s-7");
    EXPECT_EQ(j["user_id"].stringValue(), "42");
    EXPECT_EQ(j["coverUrl"].stringValue(), "http://c/1.jpg");
    // Neither case changes the hometown or the avatar, so neither key may appear.
    EXPECT_FALSE(j["city_name"]);
    EXPECT_FALSE(out["file"]);
  }

  // Not a college: no department even when the change names one; an avatar adds the file slot.
  Value school = json(R"({"sdatas":[{"school_serverId":"S1","type":"2"}]})");
  // School type "2" stands against the "5" used above: with it the department Art and D2 must be
  // dropped, even though the change supplies them.
  Value out = GenerateJson::generateModifyStudentDic(
      json(R"({"data":{"sdatas":[{"depart_name":"Art","depart_server_id":"D2"}]},"basicInfAvtarURL":"/a.jpg",
               "basicInfHometown":"Wuxi"})"),
      school);
  Value sd = base::Json::parse(out["json"]["data"].stringValue())["sdatas"][0];
  EXPECT_TRUE(sd["depart_name"].isNull());
  EXPECT_TRUE(sd["depart_server_id"].isNull());
  EXPECT_EQ(out["file"].stringValue(), "[%fd]");
  // The hometown is sent beside the sections as `city_name`, not inside one of them.
  EXPECT_EQ(out["json"]["city_name"].stringValue(), "Wuxi");
}

TEST_F(GenerateJsonTest, ActivityAndGroupBodies) {
  // The null description is left out, while the ticket count, never set here, still goes out as 0.
  // The field `enroll_falg` is written under the key `enroll_flag`.
  auto activity = base::make<DMActivity>();
  activity->activityId = Value("a1");
  activity->name = Value("Run");
  activity->des = Value::null();
  activity->enroll_falg = Value("1");
  activity->voting = 2;
  EXPECT_EQ(GenerateJson::generateCreateActivityDic(activity),
            json(R"({"json":{"id":"a1","name":"Run","enroll_flag":"1","voting":2,"ticketcount":0}})"));
  // Setting a logo is what adds the file placeholder; the same activity had none in the body just
  // compared.
  activity->pageLogo = Value("/logo.png");
  EXPECT_EQ(GenerateJson::generateCreateActivityDic(activity)["file"].stringValue(), "[%fd]");
  // The text form must be the dictionary form written out, so parsing it gives the same value
  // back.
  EXPECT_EQ(base::Json::parse(GenerateJson::generateCreateActivityJson(activity)),
            GenerateJson::generateCreateActivityDic(activity));

  auto group = base::make<DMGroup>();
  group->name = "Chess";
  // The tags are held as JSON text but go out as a real array; `verify` goes the other way, from
  // the number 1 to the text "1".
  group->tags = R"(["a","b"])";
  group->verify = 1;
  group->type = "0";
  group->manager->user_id = "42";
  group->manager->name = "Ann";
  group->location = std::make_shared<GroupLoc>();
  // 1.5 and 2 are exact in a float, so the comparison with the parsed JSON numbers needs no
  // tolerance.
  group->location->x = 1.5f;
  group->location->y = 2;
  group->location->loc_tag = "lib";
  // The file holds the three bytes "xxx", whose Base64 form is the `eHh4` expected under `file`.
  group->logo = file("logo.bin", 3);
  group->isFakeGroup = true;
  EXPECT_EQ(GenerateJson::generateCreateGroupJson(group),
            json(R"({"json":{"name":"Chess","tags":["a","b"],"type":"0","verify":"1",
                             "manager":{"id":"42","name":"Ann"},"loc":{"x":1.5,"y":2.0,"loc_tag":"lib"}},
                     "cover":"[%fd]","file":"eHh4","version":"1"})"));
  // Two changes at once, each tied to its own key: a logo that is not on disk gives no `file`, and
  // a group that is not fake gives no `version`.
  group->logo = env_.appRoot() + "/missing.png";
  group->isFakeGroup = false;
  Value plain = GenerateJson::generateCreateGroupJson(group);
  EXPECT_FALSE(plain["file"]);
  EXPECT_FALSE(plain["version"]);
}

TEST_F(GenerateJsonTest, IdListsAndSmallBodies) {
  // `got` is filled while the table is built, so all the builders here have run before the loop
  // makes its first comparison.
  struct Case {
    const char* name;
    Value got;
    const char* expected;
  };
  // A deleted file's id keeps its type: "f1" stays text and 7 a number. In the friend row a null
  // `ustate` is sent as null, but a null mobile is left out. Invited members come from the
  // dictionary's keys, 5 before 3 as given, and an empty dictionary still gives an empty list. The
  // "42" in the last two bodies is the session's user.
  const Case cases[] = {
      {"deleted files", GenerateJson::generateDeleteJsonByFileId(json(R"(["f1",7])")),
       R"({"idList":[{"server":"f1","relative":null,"time":null,"status":null},
                     {"server":7,"relative":null,"time":null,"status":null}],"after":null})"},
      {"friend row, null mobile left out",
       GenerateJson::generateUpdateFriendJson(json(R"({"_friends_fstate":"2","_friends_ustate":null,
           "_friends_friend":"9","_friends_usmsstate":"1","_friends_mobile":null})")),
       R"({"fstate":"2","ustate":null,"user":"9","usmsstate":"1"})"},
      {"personal messages",
       GenerateJson::generateUpdatePMJson(json(R"([{"_personal_messages_message":"m1"},
                                                   {"_personal_messages_message":"m2"}])")),
       R"({"idList":[{"server":"m1"},{"server":"m2"}]})"},
      {"invited members", GenerateJson::generateInviteGroupMemberJson(json(R"({"5":{},"3":{}})")),
       R"({"idList":[{"server":"5"},{"server":"3"}]})"},
      {"no invited members", GenerateJson::generateInviteGroupMemberJson(Value::dictionary()), R"({"idList":[]})"},
      {"record ids", GenerateJson::generateRecordListJsonById(json(R"(["1","2"])")),
       R"({"idList":[{"server":"1"},{"server":"2"}]})"},
      {"password", GenerateJson::generateModifyPasswd("pw"), R"({"json":{"password":"pw"},"json2":{"id":"42"}})"},
      {"invitation record", GenerateJson::generateInviteRecordJson("13300003333"),
       R"({"mobiles":["13300003333"],"user":"42"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, json(c.expected)) << c.name;
  // No input gives no body here, unlike the invitation above, where an empty dictionary still
  // yields one.
  EXPECT_TRUE(GenerateJson::generateUpdateSMSStatusJson(Value()).isNil());
  EXPECT_TRUE(GenerateJson::generateCreateApplePushJson(Value()).isNil());
}

}  // namespace
}  // namespace generate_json_test
