// Posts: the server, row and pending-row conversions of the personal post, its counters and
// derived values, copying, the generators and the share actions.
#include "tests/Core/ShareTestSupport.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Weibo/Models/ShareObject.h"

namespace space_test {
namespace {

using base::Value;

Value json(const std::string& text) { return base::Json::parse(text); }

Value textItem(const std::string& message) {
  return Value::dictionary({{"type", 0}, {"message", Value(message)}});
}
Value kindItem(int type, const std::string& message) {
  return Value::dictionary({{"type", type}, {"message", Value(message)}});
}
// The file dictionary is written out as JSON text because object_data is a string in the server
// form, not a nested dictionary. The inner type is the file's kind, while the outer 7 marks the
// item as a file.
Value fileItem(const std::string& id, int kind) {
  Value file = Value::dictionary(
      {{"file_id", Value(id)}, {"uri", Value("http://f/" + id)}, {"type", kind}});
  return Value::dictionary({{"type", 7}, {"object_data", Value(base::Json::write(file))}});
}
// Same double encoding as a file item, with type 24 marking the emoticon.
Value emoItem(const std::string& name) {
  Value emo = Value::dictionary({{"name", Value(name)}, {"src", Value("http://e/" + name)}});
  return Value::dictionary({{"type", 24}, {"object_data", Value(base::Json::write(emo))}});
}

// One space message of user u2 in u1's space.
Value serverPost(const Value& items, int messageType = 0) {
  // The counters mix text and numbers on purpose ("4", 5, "6"), so the conversion has to accept
  // both. The time ends in 123 to show that milliseconds are kept.
  return Value::dictionary({
      {"message", "m1"},
      {"owner", "u1"},
      {"space_type", "0"},
      {"message_type", messageType},
      {"messageInfo", json(R"({"19":"true","1":"2"})")},
      {"realtimeInfo", json(R"({"commendation_count":"4","comment_count":5,"share_count":"6"})")},
      {"content", Value::dictionary({
                      {"publisher", "u2"},
                      {"name", "Ann"},
                      {"avatar", "http://a/1"},
                      {"time", "1400000000123"},
                      {"update", "1400000009000"},
                      {"home", "1"},
                      {"verifyState", "2"},
                      {"school", json(R"({"school_name":"S","depart_name":"D"})")},
                      {"content", items},
                  })},
  });
}

// A value that is not an array gives an empty list. Every element must be a ContentInfo, since the
// result of objectAs is used without a check.
std::vector<std::string> fileIds(const Value& contentArray) {
  std::vector<std::string> ids;
  if (auto list = contentArray.arrayRef())
    for (const auto& item : *list) ids.push_back(item.objectAs<ContentInfo>()->contentItem);
  return ids;
}

// Converts into a fresh record, so what a test reads comes from the message or from the defaults
// of T.
template <class T = DMPersonalSpace>
std::shared_ptr<T> fromServer(const Value& message) {
  auto space = base::make<T>();
  space->convertFromServerDictionary(message);
  return space;
}

// ---- server JSON -> record -> pending row -> record ----

struct KindCase {
  const char* name;
  // The server's item list in its original order; the order matters for texts, where the last one
  // wins.
  Value items;
  // Kinds 14 and 15 change how the same items are read; the other cases use 0.
  int messageType;
  std::string content;
  bool isShared;
  std::vector<std::string> files;  // ids of the file items kept
  // Compared as a whole, so an unexpected extra key fails the case. contentTitle is present in
  // each case, empty when there is no title item.
  Value extendInfo;
};

TEST(SpaceConversion, ServerPostByKindsAndBackThroughThePendingRow) {
  base::test::TaskEnvironment env;
  // Two texts around a title. The last text y wins and the title goes before it on its own line,
  // giving "T\ny". With message type 15, or with a kind 53 link added, the content is just "y",
  // though extendInfo still has the title.
  const Value titled = Value::array({textItem("x"), kindItem(12, "T"), textItem("y")});
  // The type 14 item marks the post as shared. The complete item list is then kept under
  // sharedContents, while file a is also converted into contentArray as usual.
  const Value shared = Value::array({Value::dictionary({{"type", 14}}), fileItem("a", 3)});
  // In a post of message type 14 the keys of this item land directly in extendInfo, beside
  // contentTitle, not under a key of their own.
  const Value luckyItem = json(R"({"type":40,"item":"77","message":"ball"})");
  // In the cover case the type 41 item names file c, so of the files c and v just v is kept. In
  // the share message case the kind 42 words reach neither content nor extendInfo.
  const std::vector<KindCase> cases = {
      {"title goes before the last text", titled, 0, "T\ny", false, {},
       json(R"({"contentTitle":"T"})")},
      {"kind 15 keeps its text", titled, 15, "y", false, {}, json(R"({"contentTitle":"T"})")},
      {"a share link keeps the text",
       Value::array({textItem("x"), kindItem(12, "T"), textItem("y"), kindItem(53, "L")}), 0,
       "y", false, {}, json(R"({"shareLink":"L","contentTitle":"T"})")},
      {"share mark carries the server items", shared, 0, "", true, {"a"},
       Value::dictionary({{"sharedContents", shared}, {"contentTitle", ""}})},
      {"shared object spreads its keys", Value::array({luckyItem}), 14, "", false, {},
       json(R"({"type":40,"item":"77","message":"ball","contentTitle":""})")},
      {"the cover file is left out",
       Value::array({Value::dictionary({{"type", 41}, {"item", "c"}}), fileItem("c", 3),
                     fileItem("v", 5)}),
       0, "", false, {"v"}, json(R"({"contentTitle":""})")},
      {"share message is ignored", Value::array({textItem("t"), kindItem(42, "words")}), 0, "t",
       false, {}, json(R"({"contentTitle":""})")},
      {"no items", Value::array(), 0, "", false, {}, json(R"({"contentTitle":""})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto space = fromServer(serverPost(c.items, c.messageType));
    EXPECT_EQ(space->content(), c.content);
    EXPECT_EQ(space->isShared, c.isShared);
    EXPECT_EQ(fileIds(space->contentArray), c.files);
    EXPECT_EQ(space->extendInfo, c.extendInfo);

    // The pending row of the record reads back into the same identity (it keeps only the
    // items composed on the device, so the server's files are not expected back).
    Value row = DMSpace::generatePersonalSpaceDictionary(space, 1);
    // A fresh record, so that the values checked can come from the row alone. The 0 matters:
    // another kind would record the kind and skip the columns.
    auto back = base::make<DMPersonalSpace>();
    back->convertFromSpaceDBDic(row, 0);
    EXPECT_EQ(back->messageId, "m1");
    EXPECT_EQ(back->owner, "u1");
    EXPECT_EQ(back->publisher, "u2");
    EXPECT_EQ(back->messageType, c.messageType);
    // This is the 1 passed to the row generator; it goes into the row as a number and is read back
    // as text.
    EXPECT_EQ(back->status, "1");
  }
}

// Covers the publisher's fields, the counters in both of their forms, and what a message without
// content leaves behind.
TEST(SpaceConversion, ServerFieldsCountersAndMissingParts) {
  base::test::TaskEnvironment env;
  // The two items go different ways: the emoticon to emoArray, the letter paper to contentArray.
  auto space = fromServer(serverPost(Value::array({emoItem("e1"), kindItem(28, "")})));
  EXPECT_EQ(space->spaceType, 0);
  EXPECT_EQ(space->name, "Ann");
  EXPECT_EQ(space->avatar, "http://a/1");
  EXPECT_EQ(space->time(), "1400000000123");
  EXPECT_EQ(space->update, "1400000009000");
  // The server writes "1" here, while the stored row in storedRow uses "true"; both must read as
  // true.
  EXPECT_TRUE(space->isHome);
  EXPECT_EQ(space->publiserVerifyState, "2");
  EXPECT_EQ(space->publisherSchoolName, "S");
  EXPECT_EQ(space->publisherDepartName, "D");
  EXPECT_EQ(space->month, "");  // the server form sets no month
  // The plain counters are integers, in the order commendations, comments, shares.
  EXPECT_EQ((std::vector<int>{space->commendationCount, space->commentCount, space->shareCount}),
            (std::vector<int>{4, 5, 6}));
  ASSERT_TRUE(space->realtimeInfo());
  // The live-counter record holds the same value as text, although the server sent the number 5.
  EXPECT_EQ(space->realtimeInfo()->comment_count, "5");
  ASSERT_EQ(space->emoArray.count(), 1u);
  EXPECT_EQ(space->emoArray[0].objectAs<DMEmo>()->name, "e1");
  ASSERT_EQ(space->contentArray.count(), 1u);  // the letter paper
  EXPECT_EQ(space->contentArray[0].objectAs<ContentInfo>()->contentType, "28");

  // A live-counter record set by a screen survives a later conversion.
  space->realtimeInfo()->commendation_flag = "true";
  // This message has no commendation flag of its own, so the value checked next can come from
  // nowhere but the earlier record. A conversion that started with a blank one would lose it.
  space->convertFromServerDictionary(serverPost(Value::array()));
  EXPECT_EQ(space->realtimeInfo()->commendation_flag, "true");

  // No content and no counters at all. Lists must still be empty arrays and the live counters the
  // text "0", so readers of a bare post need no special case.
  Value bare = Value::dictionary({{"message", "m2"}, {"owner", "u1"}});
  auto empty = fromServer(bare);
  EXPECT_EQ(empty->content(), "");
  EXPECT_EQ(empty->contentArray.count(), 0u);
  // Differs from the row conversion, where a stored "[]" leaves contentArray nil.
  EXPECT_TRUE(empty->contentArray.isArray());
  EXPECT_EQ(empty->emoArray.count(), 0u);
  EXPECT_EQ(empty->extendInfo, json(R"({"contentTitle":""})"));
  EXPECT_EQ(empty->commentCount, 0);
  ASSERT_TRUE(empty->realtimeInfo());
  EXPECT_EQ(empty->realtimeInfo()->commendation_count, "0");
  EXPECT_EQ(empty->realtimeInfo()->comment_count, "0");
  EXPECT_EQ(empty->realtimeInfo()->share_count, "0");
}

// ---- rows ----

Value storedRow() {
  // Column values come in mixed types: status and isShared are numbers, the counters are text, and
  // the attachment, emoticon, message info and extend info columns hold JSON text that must be
  // parsed.
  return Value::dictionary({
      {"_space_personal_message", "m1"},
      {"_space_personal_owner", "u1"},
      {"_space_personal_publisher", "u2"},
      {"_space_personal_name", "Ann"},
      {"_space_personal_avatar", "http://a/1"},
      {"_space_personal_content", "hello"},
      {"_space_personal_time", "1400000000000"},
      {"_space_personal_update", "1400000005000"},
      {"_space_personal_month", "2014-05"},
      {"_space_personal_comment_count", "3"},
      {"_space_personal_commendation_count", "2"},
      {"_space_personal_share_count", "1"},
      {"_space_personal_attachment", R"([{"contentItem":"f1","item_fileType":"3"}])"},
      {"_space_personal_isShared", 1},
      {"_space_personal_home", "true"},
      {"_space_personal_status", 201},
      {"_space_personal_special_emo", R"([{"name":"e","src":"s"}])"},
      {"_space_personal_message_type", "1000"},
      {"_space_personal_space_type", "0"},
      {"_space_personal_messageInfo", R"({"19":"false"})"},
      {"_space_personal_share_message", "look"},
      {"_space_personal_share_flage", "1"},
      {"_space_personal_extend_info", R"({"item":"9"})"},
  });
}

// The 0 passed to the conversion selects the kind for which the columns are read at all.
TEST(SpaceConversion, RowReadsEveryColumn) {
  base::test::TaskEnvironment env;
  auto space = base::make<DMPersonalSpace>();
  space->convertFromSpaceDBDic(storedRow(), 0);
  // The pairs hold copies of the text fields. The status was the number 201 in the row and must
  // come out as text.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {space->messageId, "m1"},    {space->owner, "u1"},       {space->publisher, "u2"},
      {space->name, "Ann"},        {space->avatar, "http://a/1"}, {space->content(), "hello"},
      {space->time(), "1400000000000"}, {space->update, "1400000005000"},
      {space->month, "2014-05"},   {space->status, "201"},     {space->shareMessage, "look"},
      {space->shareFlag, "1"},
  };
  for (const auto& [actual, expected] : texts) EXPECT_EQ(actual, expected);
  // Here text columns become integers, the opposite of the status.
  EXPECT_EQ((std::vector<int>{space->commentCount, space->commendationCount, space->shareCount,
                              space->messageType}),
            (std::vector<int>{3, 2, 1, 1000}));
  EXPECT_TRUE(space->isShared);
  EXPECT_TRUE(space->isHome);
  EXPECT_EQ(fileIds(space->contentArray), std::vector<std::string>{"f1"});
  EXPECT_EQ(space->emoArray.count(), 1u);
  // The stored JSON text must come back as a dictionary, since the lucky-number check below looks
  // up key 19 in it.
  EXPECT_EQ(space->messageInfo, json(R"({"19":"false"})"));
  EXPECT_FALSE(space->isSHowLuckyNumber());
  // The number is the item of extend info. It is returned even though messageInfo says not to show
  // it, so callers must ask isSHowLuckyNumber separately.
  EXPECT_EQ(space->getTheLuckyNumber(), Value("9"));
  // The live-counter record is filled from the row's counter columns too, so a stored post has it
  // without a server reply.
  EXPECT_EQ(space->realtimeInfo()->share_count, "1");
}

TEST(SpaceConversion, RowEdgeCases) {
  base::test::TaskEnvironment env;
  // Any kind but 0 records the kind only.
  auto campus = base::make<DMPersonalSpace>();
  // The row is the complete one, yet the id stays empty and no live-counter record is made.
  campus->convertFromSpaceDBDic(storedRow(), 4);
  EXPECT_EQ(campus->spaceType, 4);
  EXPECT_EQ(campus->messageId, "");
  EXPECT_FALSE(campus->realtimeInfo());

  // "[]" empties the content array; a missing column leaves it as it was.
  auto space = base::make<DMPersonalSpace>();
  // One placeholder item, so that "left as it was" (count 1) can be told from "emptied" (nil).
  space->contentArray = Value::array({Value(base::make<ContentInfo>())});
  Value row = storedRow();
  row.removeKey("_space_personal_attachment");
  // Calls the column reader directly on the same object twice; the second pass shows what an
  // update does to values already there.
  space->convertFromTypeSpace(row);
  EXPECT_EQ(space->contentArray.count(), 1u);
  row.set("_space_personal_attachment", "[]");
  // Text that does not parse must leave extendInfo nil and must not stop the other columns from
  // being read.
  row.set("_space_personal_extend_info", "{not json");
  space->convertFromTypeSpace(row);
  EXPECT_TRUE(space->contentArray.isNil());
  EXPECT_TRUE(space->extendInfo.isNil());

  // The row with the broken extend info still gives a record, and the list conversion reads its
  // rows as kind 0.
  auto list = DMPersonalSpace::convertFromSpaceDBDicArr(Value::array({storedRow(), row}));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]->spaceType, 0);
  EXPECT_EQ(list[1]->content(), "hello");
}

// ---- derived values ----

TEST(SpaceDerived, LuckyNumberMessageInfoAndCellContent) {
  base::test::TaskEnvironment env;
  // Showing the number needs key 19 with the text "true". Another key with "true" does not count,
  // and neither does a post without messageInfo.
  const std::vector<std::pair<Value, bool>> lucky = {
      {json(R"({"19":"true"})"), true},
      {json(R"({"19":"false"})"), false},
      {json(R"({"1":"true"})"), false},
      {Value(), false},
  };
  for (const auto& [info, expected] : lucky) {
    auto space = base::make<DMPersonalSpace>();
    space->messageInfo = info;
    EXPECT_EQ(space->isSHowLuckyNumber(), expected) << info.description();
    // None of the four values has a key 7, so the call must return the given default, also when
    // messageInfo is nil.
    EXPECT_EQ(space->messageInfoForType(7, Value("dflt")), info["7"].isNil() ? Value("dflt")
                                                                             : info["7"]);
  }

  auto space = fromServer(serverPost(Value::array({textItem("hi"), fileItem("p", 3)})));
  // The integer type is looked up as the text key "1", and serverPost stores "2" there.
  EXPECT_EQ(space->messageInfoForType(1), Value("2"));
  // The server form brings no status, so one is set by hand to see it carried into the cell
  // content.
  space->status = "1";
  auto cell = space->convertToMContent();
  EXPECT_EQ(cell->content, "hi");
  EXPECT_EQ(cell->status, "1");
  EXPECT_EQ(cell->time, "1400000000123");
  EXPECT_EQ(cell->contentId, "m1");
  // The cell gets the very list of the post, not a copy, so a change made through one shows in the
  // other. The text "hi" is not in it; it became the content.
  EXPECT_TRUE(cell->attachmentArr.isIdenticalTo(space->contentArray));
  auto user = space->publisherInfo();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->avatar, "http://a/1");
  EXPECT_EQ(space->displayName(), "Ann");
}

// The post offers one file to stand for it when shared, chosen by file kind before position.
TEST(SpaceDerived, RepresentativeAttachment) {
  // contentType "7" marks a file item, and itemType holds the file's kind as text.
  auto file = [](int kind) {
    auto item = base::make<ContentInfo>();
    item->contentType = "7";
    item->itemType = base::format("%d", kind);
    return item;
  };
  auto textOnly = base::make<ContentInfo>();
  textOnly->contentType = "0";
  const auto voice = file(6), picture = file(3), video = file(5), music = file(4),
             voice2 = file(6), picture2 = file(3);
  // The video wins from third place, ahead of an earlier voice and picture. With two voices the
  // first is taken, and a list without files gives null, as an empty one does.
  const std::vector<std::pair<std::vector<std::shared_ptr<ContentInfo>>,
                              std::shared_ptr<ContentInfo>>>
      cases = {
          {{voice, picture, video, picture2}, video},
          {{music, voice}, music},
          {{voice, voice2}, voice},
          {{textOnly}, nullptr},
          {{}, nullptr},
      };
  for (const auto& [items, expected] : cases) {
    DMSpace space;
    space.contentArray = Value::array();
    for (const auto& item : items) space.contentArray.append(Value(item));
    // Compares pointers, so the result has to be the post's own item and not an equal copy.
    EXPECT_EQ(space.presentationShareAttachment(), expected);
  }
}

// ---- copying ----

TEST(SpaceCopy, KeepsClassSharesListsAndOwnsItsCounters) {
  base::test::TaskEnvironment env;
  auto source = fromServer(serverPost(Value::array({textItem("hi"), fileItem("p", 3)})));
  // Values that serverPost does not supply, set away from their defaults so that a field left out
  // of the copy would show.
  source->newerFlag = 1;
  source->commendationFlag = "true";
  source->shareSpaceFlag = true;
  source->spaceContentType = "sc";
  auto copy = source->copyAs<DMPersonalSpace>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->time(), source->time());
  EXPECT_EQ(copy->update, source->update);
  EXPECT_EQ(copy->content(), "hi");
  EXPECT_EQ(copy->newerFlag, 1);
  EXPECT_EQ(copy->commendationFlag, "true");
  EXPECT_TRUE(copy->shareSpaceFlag);
  EXPECT_EQ(copy->spaceContentType, "sc");
  EXPECT_EQ(copy->publisherSchoolName, "S");
  EXPECT_EQ(copy->commentCount, 5);

  // Lists are shared, the live counters are not.
  copy->contentArray.append(Value(base::make<ContentInfo>()));
  // The source began with file p alone. Appending through the copy makes it 2, which shows that
  // both hold one list; code that edits a copy's list changes the original as well.
  EXPECT_EQ(source->contentArray.count(), 2u);
  ASSERT_TRUE(copy->realtimeInfo());
  // The counters must be separate objects, or a count updated on the copy would also appear on the
  // source, as 99 instead of 5 below.
  EXPECT_NE(copy->realtimeInfo(), source->realtimeInfo());
  copy->realtimeInfo()->comment_count = "99";
  EXPECT_EQ(source->realtimeInfo()->comment_count, "5");

  // A duel post copies as a duel post with its own fields at their defaults.
  auto duel = base::make<DMPKSpace>();
  duel->messageId = "d1";
  duel->pk_owner = "u7";
  // name is filled as a field that the copy carries over, in contrast to pk_owner, which the copy
  // leaves at its default.
  duel->name = "Bo";
  // The copy is made without naming a class, so the result's class must come from the object
  // itself.
  auto duelCopy = duel->copy();
  EXPECT_TRUE(duelCopy->isMemberOfClass(DMPKSpace::staticClass()));
  auto typed = std::dynamic_pointer_cast<DMPKSpace>(duelCopy);
  EXPECT_EQ(typed->messageId, "d1");
  EXPECT_EQ(typed->name, "Bo");
  EXPECT_EQ(typed->pk_owner, "");
}

// ---- generators and the pending row ----

TEST(SpaceGenerators, ClassByKindAndCommentCarrier) {
  base::test::TaskEnvironment env;
  // Looked up by name at run time, with no header included here. When the class is not registered
  // the lookup gives null, and the table below expects a plain DMSpace for kind 4.
  const base::Class* campus = base::Class::named("DMCampusSpace");
  // Kind 0 gives the personal post and kind 4 the campus post; the other kinds listed fall back to
  // the base class.
  const std::vector<std::pair<int, const base::Class*>> kinds = {
      {0, DMPersonalSpace::staticClass()},
      {4, campus ? campus : DMSpace::staticClass()},
      {1, DMSpace::staticClass()},
      {5, DMSpace::staticClass()},
      {12, DMSpace::staticClass()},
  };
  for (const auto& [kind, cls] : kinds) {
    // The 3 is the message type and the next argument the space kind. The same user becomes both
    // owner and publisher.
    auto space = DMSpace::generateSpacewithContentArray(Value::array(), 3, kind, "u5");
    ASSERT_TRUE(space);
    EXPECT_TRUE(space->isMemberOfClass(cls)) << kind;
    EXPECT_EQ(space->owner, "u5");
    EXPECT_EQ(space->publisher, "u5");
    // 36 characters is the length of a UUID written with its hyphens.
    EXPECT_EQ(space->messageId.size(), 36u);
    EXPECT_EQ(space->messageType, 3);
    EXPECT_EQ(space->spaceType, kind);
  }
  // Equal arguments must still give different ids, since two posts with the same content are two
  // posts.
  EXPECT_NE(DMSpace::generateSpacewithContentArray(Value(), 0, 0, "u")->messageId,
            DMSpace::generateSpacewithContentArray(Value(), 0, 0, "u")->messageId);

  Value comments = Value::array({Value("c")});
  // A comment carrier refers to an existing post, so it takes the id it is given and makes none;
  // it also leaves the publisher empty.
  auto carrier = DMSpace::generateSpacewithCommentArray(comments, "u1", "m9", 2, 7);
  EXPECT_TRUE(carrier->isMemberOfClass(DMSpace::staticClass()));
  // The carrier holds the caller's list itself, so later changes to that list reach the carrier.
  EXPECT_TRUE(carrier->commentArray.isIdenticalTo(comments));
  EXPECT_EQ(carrier->messageId, "m9");
  EXPECT_EQ(carrier->publisher, "");
}

TEST(SpaceGenerators, PendingRowOfANewPost) {
  base::test::TaskEnvironment env;  // wall clock at 1400000000 (2014-05-14 in Shanghai)
  auto picture = ContentInfo::generateContentWithItem("f1", "http://f/1", "http://f/1s", "", "3");
  auto emo = base::make<ContentInfo>();
  emo->contentType = "24";
  emo->object_data = R"({"name":"e","src":"s","id":"g1"})";
  // Four items of three sorts, which the row has to distribute: texts to the content column, the
  // picture to the attachments, the emoticon to its own column.
  Value items = Value::array({Value(ContentInfo::generateContentWithMessage("a")), Value(picture),
                              Value(ContentInfo::generateContentWithMessage("b")), Value(emo)});
  auto space = DMSpace::generateSpacewithContentArray(items, 0, 0, "u1");
  Value row = DMSpace::generatePersonalSpaceDictionary(space, 1);

  // The last text replaces the earlier one, as in the server conversion: a, then b, gives "b".
  EXPECT_EQ(row["_space_personal_content"], Value("b"));
  // The clock's 1400000000 seconds times 1000. The post was never given a time, so the generator
  // supplies the current one for both time columns.
  EXPECT_EQ(row["_space_personal_time"], Value("1400000000000"));
  EXPECT_EQ(row["_space_personal_update"], Value("1400000000000"));
  EXPECT_EQ(row["_space_personal_month"], Value("2014-05"));
  EXPECT_EQ(row["_space_personal_status"], Value(1));
  EXPECT_EQ(row["_space_personal_isShared"], Value(false));
  for (const char* counter : {"_space_personal_comment_count",
                              "_space_personal_commendation_count", "_space_personal_share_count"})
    EXPECT_EQ(row[counter], Value(0)) << counter;
  EXPECT_FALSE(row["_space_personal_conteType"].isPresent());
  // The record has no name, and the key is left out instead of holding an empty text.
  EXPECT_FALSE(row["_space_personal_name"].isPresent());
  // Just the picture is counted; a text or the emoticon listed here would be shown twice when the
  // row is read back.
  EXPECT_EQ(json(row["_space_personal_attachment"].string()).count(), 1u);
  // The emoticon column lists the dictionaries parsed from object_data, without the surrounding
  // item.
  EXPECT_EQ(json(row["_space_personal_special_emo"].string()),
            json(R"([{"name":"e","src":"s","id":"g1"}])"));

  auto paper = base::make<ContentInfo>();
  paper->contentType = "28";
  // Same record with other items, so the second row must depend on the current list and keep
  // nothing from the first.
  space->contentArray = Value::array({Value(paper)});
  row = DMSpace::generatePersonalSpaceDictionary(space, 1);
  // Letter paper is written to this column and not to the attachments, which therefore become
  // "[]". As there is no text item now, the content column is missing.
  EXPECT_EQ(row["_space_personal_conteType"], Value("28"));
  EXPECT_EQ(row["_space_personal_attachment"], Value("[]"));
  EXPECT_FALSE(row["_space_personal_content"].isPresent());

  // A null post gives nil, so a caller has to check before saving the result.
  EXPECT_TRUE(DMSpace::generatePersonalSpaceDictionary(nullptr, 1).isNil());
}

// ---- sharing ----

using SpaceShareTest = sharetest::ShareTest;

// Each entry of sent pairs a message number with its arguments, the URL first and the body second.
// Both share actions must send the same body and differ in number and URL.
TEST_F(SpaceShareTest, ShareRequestsCarryThePostsServerForm) {
  auto space = fromServer(serverPost(Value::array({textItem("text"), fileItem("p", 3)})));
  space->shareToPersonalSpace();
  space->shareToCampusSpace();
  ASSERT_EQ(handle_->sent.size(), 2u);
  EXPECT_EQ(handle_->sent[0].first, 700347);
  // m1 is the shared post. u9 is not one of the post's users, which are u1 and u2, so it must come
  // from the set-up of the fixture.
  EXPECT_EQ(handle_->sent[0].second[0], Value("https://api.test:8443/u9/myspace/share/m1"));
  EXPECT_EQ(handle_->sent[1].first, 700346);
  EXPECT_EQ(handle_->sent[1].second[0],
            Value("https://api.test:8443/u9/campus/myspace/share/m1/g5"));
  const Value body = handle_->sent[0].second[1];
  // The picture p is not part of the body; the text is the one content item, and the time is the
  // post's own 1400000000123, not the time of sharing.
  EXPECT_EQ(body, json(R"({"message":"m1",
      "content":{"content":[{"message":"text","type":0}],"time":"1400000000123"},
      "delete":"false","enterprise_id":1,"comments":[]})"));
  EXPECT_EQ(handle_->sent[1].second[1], body);
}

TEST_F(SpaceShareTest, ServerFormWithShareTextMentionsAndNoText) {
  // Even without a text the form keeps a type 0 item, which then has no message key; without a
  // time the content has no time key.
  DMSpace plain;  // no text, no time
  plain.messageId = "m2";
  Value body = plain.generateSpaceMessageData("nice", Value::array());
  // The share words become an item of kind 42. An empty mention array still adds the kind 23 item,
  // with an empty id list.
  EXPECT_EQ(body["content"], json(R"({"content":[{"type":0},{"message":"nice","type":42},
      {"type":23,"item":"u9","object_data":"{\"ids\":[]}"}]})"));
  // Empty share words and nil mentions add no items, so the type 0 item remains alone. Nil and an
  // empty array are thus different inputs.
  body = plain.generateSpaceMessageData("", Value());
  EXPECT_EQ(body.valueForKeyPath("content.content").count(), 1u);
}

TEST_F(SpaceShareTest, ShareDescriptionDropsTheLeadingMentions) {
  // A mention is @name followed by digits in parentheses, so @abc(1a2) stays as text. Outer spaces
  // are trimmed and mentions at the front removed, but the space after the last one stays: "
  // @abc(12)@de(3) x " gives " x". When other text comes first, the part before the mention is
  // kept: "hi ".
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"@abc(12) hello", " hello"},
      {"  @abc(12)@de(3) x ", " x"},
      {"hi @abc(12) there", "hi "},
      {"@abc(1a2) text", "@abc(1a2) text"},
      {"  plain  ", "plain"},
      {"", ""},
  };
  // The share object also takes over the post's id and message type, and a post without files has
  // no attachment.
  for (const auto& [text, expected] : texts) {
    auto space = base::make<DMPersonalSpace>();
    space->setContent(text);
    space->messageId = "m3";
    space->messageType = 14;
    auto share = space->shareObject();
    EXPECT_EQ(share->shareText, expected) << text;
    EXPECT_EQ(share->shareMessageID, "m3");
    EXPECT_EQ(share->shareMessageType, 14);
    EXPECT_FALSE(share->attachment);
  }
}

}  // namespace
}  // namespace space_test
