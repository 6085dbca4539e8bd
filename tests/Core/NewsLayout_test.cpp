// The news channels' pages: the layout codes and picture places of first and later pages, and
// what a page stores (the channel's stored items replaced by a first page, the school of a
// school page, a plain page stored whole, a page over the limit storing nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TabrinData/MessageHandle/ResourceHandle/EntertainmentHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "tests/Core/OutboxTestSupport.h"

namespace news_layout_test {
namespace {

using base::Value;

// A page of `n` items "i0".."i<n-1>", the ones at `pictures` with a picture.
Value page(int n, std::vector<int> pictures, const char* cid = "c1") {
  Value items = Value::array();
  for (int i = 0; i < n; ++i) {
    const bool picture = std::find(pictures.begin(), pictures.end(), i) != pictures.end();
    items.append(Value::dictionary({{"id", "i" + std::to_string(i)},
                                    {"cid", cid},
                                    {"image", picture ? "http://p/x.jpg" : "x.jpg"}}));
  }
  return items;
}

// "id:code" of each row, in order.
std::vector<std::string> codes(const Value& rows) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < rows.count(); ++i)
    out.push_back(rows[i]["id"].stringValue() + ":" + rows[i]["show_type"].stringValue());
  return out;
}

TEST(NewsLayout, PicturesMoveToTheirPlaces) {
  // One picture at index 3 of five: it becomes the head; the marks at 7 and 14 fall outside.
  EXPECT_EQ(codes(EntertainmentHandler::layoutPage(page(5, {3}), true)),
            (std::vector<std::string>{"i3:6", "i1:2", "i2:2", "i0:2", "i4:2"}));
  // The only picture already at the head exchanges with itself.
  EXPECT_EQ(codes(EntertainmentHandler::layoutPage(page(2, {0}), true)),
            (std::vector<std::string>{"i0:6", "i1:2"}));
  // No picture: rows 6 and 13 stand alone.
  const Value plain = EntertainmentHandler::layoutPage(page(14, {}), true);
  EXPECT_EQ(plain[6]["show_type"].stringValue(), "1");
  EXPECT_EQ(plain[13]["show_type"].stringValue(), "1");

  // Seventeen items, nine pictures (0..8): the first seven are placed, the ninth keeps "5".
  const Value full = EntertainmentHandler::layoutPage(page(17, {0, 1, 2, 3, 4, 5, 6, 7, 8}), true);
  EXPECT_EQ(full[0]["id"].stringValue(), "i0");
  EXPECT_EQ(full[0]["show_type"].stringValue(), "6");
  EXPECT_EQ(full[13]["id"].stringValue(), "i6");
  EXPECT_EQ(full[13]["show_type"].stringValue(), "3");
  EXPECT_EQ(full[8]["show_type"].stringValue(), "1") << "marked";
  EXPECT_EQ(full[6]["id"].stringValue(), "i13");
  // The eighth picture is placed by nothing and keeps "5".
  for (std::size_t i = 0; i < full.count(); ++i) {
    if (full[i]["id"].stringValue() == "i7") {
      EXPECT_EQ(full[i]["show_type"].stringValue(), "5");
    }
  }

  // A later page with three pictures.
  EXPECT_EQ(codes(EntertainmentHandler::layoutPage(page(6, {1, 2, 5}), false)),
            (std::vector<std::string>{"i1:2", "i0:2", "i4:2", "i3:2", "i2:3", "i5:2"}));
}

class NewsPagesTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp(/*startOutbox=*/false);
  }
  Value stored() { return rows("SELECT * FROM _entertainment ORDER BY _entertainment_id"); }
  static Value reply(Value items, const std::string& url = "") {
    return Value::dictionary({{"newsWrap", Value::dictionary({{"news", items}})}, {"VxUploadModule_url", url}});
  }
};

TEST_F(NewsPagesTest, AFirstPageReplacesItsChannelAndATooLongOneStoresNothing) {
  store("_entertainment", Value::dictionary({{"_entertainment_id", "old"}, {"_entertainment_cid", "c1"}}));
  store("_entertainment", Value::dictionary({{"_entertainment_id", "other"}, {"_entertainment_cid", "c2"}}));
  Global::sendMessage(kTaskMsgSaveChannelNews, reply(page(18, {})));
  ASSERT_TRUE(waitFor(kTaskMsgSaveChannelNews));
  EXPECT_EQ(stored().count(), 2u) << "18 items: nothing stored, nothing deleted";

  Global::sendMessage(kTaskMsgSaveGroupNews, reply(page(2, {}), server_->apiBase() + userPath("/information/school/77?after=1")));
  ASSERT_TRUE(waitFor(kTaskMsgSaveGroupNews));
  const Value rows = stored();
  ASSERT_EQ(rows.count(), 3u);
  EXPECT_EQ(rows[0]["_entertainment_id"].stringValue(), "i0");
  EXPECT_EQ(rows[0]["_entertainment_group_id"].stringValue(), "77");
  EXPECT_EQ(rows[2]["_entertainment_id"].stringValue(), "other");
}

TEST_F(NewsPagesTest, APlainPageIsStoredWholeWithItsCounters) {
  Value items = page(40, {});
  items[0].set("realtimeInfo", Value::dictionary({{"comment_count", "9"}}));
  Global::sendMessage(kTaskMsgSaveNews, reply(items));
  ASSERT_TRUE(waitFor(kTaskMsgSaveNews));
  const Value rows = stored();
  ASSERT_EQ(rows.count(), 40u);
  EXPECT_EQ(rows[0]["_entertainment_show_type"].stringValue(), "0");
  EXPECT_EQ(rows[0]["_entertainment_comment_count"].stringValue(), "9");
}

}  // namespace
}  // namespace news_layout_test
