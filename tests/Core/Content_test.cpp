// Content items, special emoji and letter papers: the generators, the content dictionaries kept
// in rows and their round trip through the attachment text, and the letter paper's pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace content_test {
namespace {

using base::Value;

// Expected values are parsed as well as actual ones, so spacing in the written text plays no part
// in a comparison.
Value json(const std::string& text) { return base::Json::parse(text); }

// A bare file item: content type "7" and a file kind are all that the thumbnail choice below is
// given to work with, with no name, URL or metadata.
std::shared_ptr<ContentInfo> fileItem(const std::string& kind) {
  auto item = base::make<ContentInfo>();
  item->contentType = "7";
  item->itemType = kind;
  return item;
}

// ---- letter papers and emoji ----

TEST(LetterPaper, ReadsFontSizeWithItsDefaultAndWritesBackWhatItHas) {
  // The font size is kept as text with six decimals, whether it came as a number or a string: 16.5
  // gives "16.500000" and "18" gives "18.000000". A missing size and a size of 0 both give
  // "14.000000".
  struct Case {
    const char* dic;
    const char* fontsize;
    const char* colour;
  } cases[] = {
      {R"({"name":"spring","fontSize":0})", "14.000000", ""},
      {R"({"name":"spring"})", "14.000000", ""},
      {R"({"name":"spring","fontSize":16.5,"textColor":"ff8800"})", "16.500000", "ff8800"},
      {R"({"name":"spring","fontSize":"18"})", "18.000000", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dic);
    auto paper = DMLetterPager::convertFromDic(json(c.dic));
    EXPECT_EQ(paper->name, "spring");
    EXPECT_EQ(paper->fontsize, c.fontsize);
    EXPECT_EQ(paper->colorvalue, c.colour);
    // Writing back is not a plain copy of the input: the default size is written even where the
    // source had none, while an empty colour leaves its key out.
    Value back = paper->convertToDic();
    EXPECT_EQ(back["name"].stringValue(), "spring");
    EXPECT_EQ(back["fontSize"].stringValue(), c.fontsize);
    EXPECT_EQ(back["textColor"].isNil(), std::string(c.colour).empty());
  }
  // The text form reads like the dictionary form. Black, "000000", is a real colour and must not
  // be taken for a missing one.
  EXPECT_EQ(DMLetterPager::convertJson(R"({"name":"a","textColor":"000000"})")->colorvalue, "000000");
}

TEST(LetterPaper, FindsItsPicturesInItsPersistentFolder) {
  base::test::TaskEnvironment env;
  const std::string folder = base::AppFolders::caches() + "/LetterPager/a";
  ASSERT_TRUE(base::FileUtil::createDirectory(folder));
  // The bytes are no real PNG, so the two pictures are found by file name without being decoded.
  ASSERT_TRUE(base::FileUtil::writeFile(folder + "/a_bg.png", "x"));
  ASSERT_TRUE(base::FileUtil::writeFile(folder + "/a_cell_1.png", "x"));

  auto paper = DMLetterPager::convertFromDic(json(R"({"name":"a"})"));
  EXPECT_EQ(paper->getBgImage(), "a_bg.png");
  EXPECT_EQ(paper->getCellImage(), "a_cell_1.png");
  // The preview is a full path, unlike the two bare file names above. No a.png was written here,
  // so the path is built without asking whether the file exists.
  EXPECT_EQ(paper->getPreviewImage(), folder + "/a.png");

  // Without a name there is no folder to look in, so even the preview is empty instead of a path
  // ending in a bare ".png".
  auto unnamed = base::make<DMLetterPager>();
  EXPECT_EQ(unnamed->getBgImage(), "");
  EXPECT_EQ(unnamed->getCellImage(), "");
  EXPECT_EQ(unnamed->getPreviewImage(), "");

  // A name from outside stays one folder inside the letter papers' folder.
  auto escaping = DMLetterPager::convertFromDic(json(R"({"name":"../../x"})"));
  // The name is not empty, yet no picture is found. Read as a path it would climb two levels out
  // of the letter papers' folder.
  EXPECT_EQ(escaping->getBgImage(), "");
  auto folders = base::FileUtil::contentsOfDirectory(base::AppFolders::caches() + "/LetterPager");
  // One folder is the "a" made above, the other belongs to the escaping name. The unnamed paper
  // has added none.
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], "a");
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix "h_".
  EXPECT_EQ(folders[1].rfind("h_", 0), 0u);
}

TEST(Emoji, ListFromTheSpecialEmojiText) {
  EXPECT_TRUE(DMEmo::generateDMemoArray("[]").empty());
  // Text that cannot be parsed gives the same empty list as an empty array, so a caller need not
  // tell the two apart.
  EXPECT_TRUE(DMEmo::generateDMemoArray("not json").empty());
  EXPECT_TRUE(DMEmo::generateDMemoArray("").empty());
  auto list = DMEmo::generateDMemoArray(
      R"([{"name":"smile","src":"http://e/1.gif","id":"g1"},{"name":"cry","src":"http://e/2.gif","id":"g2"}])");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->name, "smile");
  EXPECT_EQ(list[0]->src, "http://e/1.gif");
  EXPECT_EQ(list[1]->name, "cry");
  // The source rows carry no type, and the field then reads 0.
  EXPECT_EQ(list[1]->type, 0);
}

// ---- generators ----

TEST(ContentGenerators, AFilePictureIsNamedFromItsPathAndMeasuresItsThumbnail) {
  base::test::TaskEnvironment env;
  const std::string path = env.appRoot() + "/a%20b.jpg";
  // No thumbnail file exists yet. The name is the last path component with its percent escapes
  // decoded, "a%20b.jpg" to "a b.jpg", while the sub-URL is built from the path as given.
  auto missing = ContentInfo::generateContentWithItem("", path, "", "", "3");
  EXPECT_EQ(missing->name, "a b.jpg");
  EXPECT_EQ(missing->itemSubURL, path + "_thumbnail");
  ASSERT_TRUE(missing->metaData.isDictionary());
  // A size that could not be measured leaves its key out instead of storing 0; the metadata itself
  // is still a dictionary.
  EXPECT_FALSE(missing->metaData["thumbnailWidth"].isPresent());

  // Only the thumbnail is written, never the picture itself, so the 40 by 30 found next can come
  // from nowhere else.
  ASSERT_TRUE(gfx::Image::blank(40, 30)->writePng(path + "_thumbnail"));
  auto measured = ContentInfo::generateContentWithItem("", path, "", "", "3");
  EXPECT_EQ(measured->contentType, "7");
  EXPECT_EQ(measured->metaData["thumbnailWidth"].intValue(), 40);
  EXPECT_EQ(measured->metaData["thumbnailHeight"].intValue(), 30);

  // A sub-URL given, or a kind other than picture and video, is left as it is.
  EXPECT_EQ(ContentInfo::generateContentWithItem("", path, "s.jpg", "", "3")->itemSubURL, "s.jpg");
  EXPECT_EQ(ContentInfo::generateContentWithItem("", path, "", "5", "6")->itemSubURL, "");
}

TEST(ContentGenerators, DurationIsMillisecondsForMusicOnly) {
  // The duration is handed over in seconds. For kind "4" the metadata holds 75 * 1000 = 75000 and
  // duration() divides it back to "75"; kind "6" stores its 12 unchanged.
  auto music = ContentInfo::generateContentWithItem("", "/m.mp3", "", "75", "4");
  EXPECT_EQ(music->duration(), "75");
  EXPECT_EQ(music->metaData["duration"].stringValue(), "75000");
  auto voice = ContentInfo::generateContentWithItem("", "/v.amr", "", "12", "6");
  EXPECT_EQ(voice->metaData["duration"].stringValue(), "12");

  auto read = base::make<ContentInfo>();
  // In the reading direction the metadata arrives as JSON text, and the file kind decides the
  // unit: 75000 of kind "4" reads as "75", but 9 of kind "6" stays "9".
  read->convertFromDic(Value::dictionary({{"item_fileType", "4"}, {"meta_data", R"({"duration":75000})"}}));
  EXPECT_EQ(read->duration(), "75");
  read = base::make<ContentInfo>();
  read->convertFromDic(Value::dictionary({{"item_fileType", "6"}, {"meta_data", R"({"duration":9})"}}));
  EXPECT_EQ(read->duration(), "9");
}

TEST(ContentGenerators, StructuredItemsCarryTheirObjectAsJsonText) {
  auto card = ContentInfo::generateContentWithUserID("42", "Li", "");
  EXPECT_EQ(card->contentType, "20");
  EXPECT_EQ(card->contentItem, "42");
  // object_data is a string holding JSON, so it has to be parsed before its fields can be
  // compared.
  EXPECT_EQ(json(card->object_data), json(R"({"id":"42","name":"Li"})"));

  auto at = ContentInfo::generateContentWithAtUserIdArr(Value::array({"1", "2"}));
  EXPECT_EQ(at->contentType, "23");
  EXPECT_EQ(json(at->object_data), json(R"({"ids":["1","2"]})"));

  auto tag = ContentInfo::generateContentWithTag("music");
  EXPECT_EQ(tag->contentType, "16");
  EXPECT_EQ(tag->contentItem, "music");
  // This two-argument overload takes the content type as a number and stores it as text, unlike
  // the five-argument one, which takes a file kind and yields type "7".
  EXPECT_EQ(ContentInfo::generateContentWithItem("c9", 41)->contentType, "41");
  EXPECT_EQ(ContentInfo::generateContentWithTitle("T")->contentType, "12");
  EXPECT_EQ(ContentInfo::generateContentWithMessage("hi")->contentMessage, "hi");

  auto paper = DMLetterPager::convertFromDic(json(R"({"name":"a","fontSize":15,"textColor":"112233"})"));
  auto letter = ContentInfo::generateContentWitLetterPaper(*paper);
  EXPECT_EQ(letter->contentType, "28");
  // The size went in as the number 15 and comes out as the string "15.000000", because the paper
  // keeps it as text.
  EXPECT_EQ(json(letter->object_data), json(R"({"name":"a","textColor":"112233","fontSize":"15.000000"})"));
  auto parsed = ContentInfo::parseLetterParer(Value::dictionary({{"object_data", letter->object_data}}));
  // Compared as raw text, not parsed: reading must hand the object on unchanged, down to its key
  // order.
  EXPECT_EQ(parsed->object_data, letter->object_data);
}

TEST(ContentGenerators, LetterPaperDictionaryKeepsThePlainTextBesideMentions) {
  // Text that starts with a mention keeps what follows its last complete mention; other text keeps
  // what stands before the first one. Trimming comes before this cut, which is why " see this"
  // keeps the blank after the mention and "see this " the one before it.
  struct Case {
    const char* text;
    const char* plain;
  } cases[] = {
      {"  hello  ", "hello"},
      {"@Li(12)@Wang(7) see this", " see this"},
      {"see this @Li(12) and more", "see this "},
      {"@Li(x) not a mention", "@Li(x) not a mention"},
      {"", ""},
      // After a leading mention, every later complete mention belongs to the mention part.
      {"@Li(12) hi @Wang(7) there", " there"},
      // A mention may have no digits, and an "@" inside a candidate is part of its name.
      {"@Li() hi", " hi"},
      {"@Li@Wang(7) hi", " hi"},
      // Only blanks and tabs are trimmed.
      {"\n@Li(12) hi", "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Value dic = ContentInfo::convertLetterPaperDicToContentInfoDic(
        Value::dictionary({{"type", 28}, {"object_data", R"({"name":"a"})"}}), c.text);
    // The count holds for the empty text too and would expose a stray key that the three checks
    // below do not look at.
    EXPECT_EQ(dic.count(), 3u);
    EXPECT_EQ(dic["contentType"].stringValue(), "28");
    EXPECT_EQ(dic["object_data"].stringValue(), R"({"name":"a"})");
    EXPECT_EQ(dic["contentmsg"].stringValue(), c.plain);
  }
  Value empty = ContentInfo::convertLetterPaperDicToContentInfoDic(Value::dictionary(), "x");
  // A source without object_data still yields a string, empty but present. The type is checked
  // apart from the text so that nil cannot pass for it.
  EXPECT_TRUE(empty["object_data"].isString());
  EXPECT_EQ(empty["object_data"].stringValue(), "");
}

TEST(ContentGenerators, MentionSplitKeepsMentionPartAndCutsPlainText) {
  // The maximum cuts only the plain text, never the mention part: "hi @Li(12) there" with 2 gives
  // "hi" and the whole "@Li(12) there". It counts characters, not bytes: in the row with Chinese
  // text, 3 covers the closing ")" and two characters of three UTF-8 bytes each.
  struct Case {
    const char* text;
    int maxLength;
    const char* net;  // null: no split at all
    const char* at;   // null: no mention part
  } cases[] = {
      {"", 5, nullptr, nullptr},
      {"hello world", 5, "hello", nullptr},
      {"hi @Li(12) there", 100, "hi ", "@Li(12) there"},
      {"hi @Li(12) there", 2, "hi", "@Li(12) there"},
      {"@Li(12) hi @Wang(7) there", 100, " there", "@Li(12) hi @Wang(7)"},
      // The closing ")" counts toward the maximum of the text after a leading mention.
      {"@Li(12)abcdef", 4, "abc", "@Li(12)"},
      {"  @\u674E(12)\u4F60\u597D\u5417\t", 3, "\u4F60\u597D", "@\u674E(12)"},
      {" \t ", 4, "", nullptr},
      // More than 40 digits end the scan: no complete mention.
      {"@Li(11111111111111111111111111111111111111111) x", 100,
       "@Li(11111111111111111111111111111111111111111) x", nullptr},
      {"@Li(12) x", 0, "", "@Li(12)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Value split = CampusSingleton::getSplitBeginAtStr(c.text, c.maxLength);
    // Only the empty text gives nil. Text made of blanks alone is trimmed to nothing but still
    // gives a split, with an empty plain part.
    if (c.net == nullptr) {
      EXPECT_TRUE(split.isNil());
      continue;
    }
    EXPECT_EQ(split["netConstantStr"], Value(c.net));
    // Comparing as Value keeps nil apart from an empty string, so a missing mention part cannot be
    // reported as "".
    EXPECT_EQ(split["atConstantStr"], c.at ? Value(c.at) : Value());
  }
  // No maximum is passed here. The outer blanks go, but the one between the mention and "hi"
  // stays.
  EXPECT_EQ(CampusSingleton::getNetStringBySplitAt("  @Li(12) hi  "), " hi");
  EXPECT_EQ(CampusSingleton::getNetStringBySplitAt(""), "");
}

// Answers the picks of special emoji as the session keeps them, once.
class PickedEmoHandle : public MessageHandle {
 public:
  using MessageHandle::handMessage;
  // Types other than 700404 get an empty Value.
  Value handMessage(int type, Value, TaskHook) override {
    if (type != 700404) return {};
    // The rows are taken out before the member is cleared, so a second request finds nothing.
    Value rows = picks;
    picks = Value();
    return rows;
  }
  Value picks;
};

TEST(ContentGenerators, SpecialEmojiItemsComeFromThePicksAndStopAtAMissingValue) {
  base::test::TaskEnvironment env;
  // Registered handles live in Global, beyond this test's own variables, so it is reset before the
  // handle goes in and again at the end.
  Global::resetForTesting();
  auto handle = std::make_shared<PickedEmoHandle>();
  handle->picks = json(R"([
      {"_goods_id":"g1","_goods_type":2,"_goods_name":"smile","_goods_src":"http://e/1.gif"},
      {"_goods_id":"g2","_goods_type":1,"_goods_src":"http://e/2.gif"}])");
  Global::registerMessageHandle(handle);

  auto items = ContentInfo::generateEmoContentArray();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->contentType, "24");
  EXPECT_EQ(items[0]->contentItem, "g1");
  EXPECT_EQ(items[0]->object_data, R"({"id":"g1","type":2,"name":"smile","src":"http://e/1.gif"})");
  // The second pick has a source but no name. The object is filled in the order id, type, name,
  // src and ends at the first gap, so the source is dropped as well, while the item itself stays
  // in the list.
  EXPECT_EQ(items[1]->object_data, R"({"id":"g2","type":1})");
  // The handle has given its picks away, so the same call now yields an empty list.
  EXPECT_TRUE(ContentInfo::generateEmoContentArray().empty());
  Global::resetForTesting();
}

// ---- content dictionaries ----

TEST(ContentDictionaries, ServerFileObjectsBecomeContentDictionariesExceptTheCover) {
  // The metadata is JSON text inside JSON, hence the escaped quotes; parsing the object removes
  // one level and leaves a string.
  const char* file =
      R"({"file_id":"f1","uri":"/u/a.mp3","sub_uri":"/u/a_s.jpg","type":4,"name":"a.mp3",)"
      R"("user_id":"9","meta_data":"{\"duration\":75000}"})";
  Value dic = ContentInfo::parseContentFile(file);
  // The server's keys are renamed, such as file_id to contentItem and uri to item_url. The
  // duration is lifted out of the metadata as it stands there, 75000, and not turned into seconds.
  EXPECT_EQ(dic, json(R"({"user_id":"9","contentItem":"f1","sub_url":"/u/a_s.jpg","item_url":"/u/a.mp3",)"
                      R"("item_fileType":4,"item_duration":75000,"meta_data":"{\"duration\":75000}","name":"a.mp3"})"));
  // The second argument is the cover's file id. A match gives nil, so the cover can be left out of
  // a list; another id changes nothing.
  EXPECT_TRUE(ContentInfo::parseContentFile(file, "f1").isNil());
  EXPECT_EQ(ContentInfo::parseContentFile(file, "other"), dic);
  EXPECT_EQ(ContentInfo::parseContentFile("{broken").count(), 0u);
  // Broken text gives an empty dictionary, which stays distinct from the nil of a skipped cover.
  EXPECT_TRUE(ContentInfo::parseContentFile("{broken").isDictionary());
  EXPECT_EQ(ContentInfo::parseContentFile(R"({"file_id":"f2"})"), json(R"({"contentItem":"f2"})"));

  // The type is not carried over.
  EXPECT_EQ(ContentInfo::parseContentEmo(R"({"id":"g","type":1,"name":"n","src":"s"})"),
            json(R"({"name":"n","src":"s","id":"g"})"));
  EXPECT_EQ(ContentInfo::parseContentEmo("nope").count(), 0u);
  // One address serves as both the item and its thumbnail, and the kind is the text "3" here, not
  // a number.
  EXPECT_EQ(ContentInfo::parseTestResult("http://r.png"),
            json(R"({"sub_url":"http://r.png","item_url":"http://r.png","item_fileType":"3"})"));
  EXPECT_EQ(ContentInfo::parseContenLetterPager("a"), json(R"({"name":"a"})"));
}

TEST(ContentDictionaries, AttachmentTextRoundTripsFileItems) {
  auto music = ContentInfo::generateContentWithItem("f1", "/m/a.mp3", "", "75", "4");
  auto picture = ContentInfo::generateContentWithItem("", "/p/b.jpg", "", "", "3");
  // One item has an id and a duration and the other has neither, so the trip covers filled and
  // left-out keys.
  Value list = Value::array({ContentInfo::generateContentFileDic(*music),
                             ContentInfo::generateContentFileDic(*picture)});
  // Here the duration is in seconds, unlike the 75000 that parseContentFile takes from the
  // metadata.
  EXPECT_EQ(list[0]["item_duration"].stringValue(), "75");
  EXPECT_FALSE(list[1]["contentItem"].isPresent()) << "no empty keys";

  auto items = ContentInfo::parseAttachment(base::Json::write(list));
  ASSERT_EQ(items.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& original = i == 0 ? music : picture;
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i]->contentItem, original->contentItem);
    EXPECT_EQ(items[i]->itemURL, original->itemURL);
    EXPECT_EQ(items[i]->itemSubURL, original->itemSubURL);
    EXPECT_EQ(items[i]->itemType, original->itemType);
    EXPECT_EQ(items[i]->name, original->name);
    EXPECT_EQ(items[i]->duration(), original->duration());
    EXPECT_EQ(items[i]->metaData, original->metaData);
    // Generating again from the item just read must give the same dictionary, so repeated trips do
    // not change it.
    EXPECT_EQ(ContentInfo::generateContentFileDic(*items[i]), list[i]);
  }
  EXPECT_TRUE(ContentInfo::parseAttachment("[]").empty());
  EXPECT_TRUE(ContentInfo::parseAttachment("").empty());
  EXPECT_TRUE(ContentInfo::parseAttachment("{").empty());
}

TEST(ContentDictionaries, ThumbnailIsTheFirstPictureAndTheMediaKindTheFirstPlayable) {
  // The thumbnail is the first item of kind "3", or the first item of any kind if there is no
  // picture: {"5","6"} gives index 0. The media kind is the first of "4", "5" and "6", then 3 if
  // there are only pictures, else 0.
  struct Case {
    std::vector<const char*> kinds;
    int thumb;  // index, -1 for none
    int media;
  } cases[] = {
      {{"6", "3"}, 1, 6},
      {{"3", "3"}, 0, 3},
      {{}, -1, 0},
      {{"3", "4", "5"}, 0, 4},
      {{"5", "6"}, 0, 5},
      {{"9"}, 0, 0},
  };
  for (const auto& c : cases) {
    ContentInfo::List items;
    for (const char* kind : c.kinds) items.push_back(fileItem(kind));
    // Starting from -1 shows that the call writes the result even when the answer is 0.
    int media = -1;
    auto thumb = ContentInfo::thumbContentInfoForAttachments(items, &media);
    // The pointers are compared, so the thumbnail must be the very item from the list and not an
    // equal copy.
    EXPECT_EQ(thumb, c.thumb < 0 ? nullptr : items[c.thumb]);
    EXPECT_EQ(media, c.media);
    // The media result is optional, and leaving it out does not change the choice of thumbnail.
    EXPECT_EQ(ContentInfo::thumbContentInfoForAttachments(items), thumb);
  }
}

}  // namespace
}  // namespace content_test
