/*
 * Stores pages of news items, giving each item a layout code first. A route makes a fresh handler
 * per message, sets the school id if the page has one, and calls a save method; that method finds
 * the list in the reply, runs it through layoutPage or codes it plainly, and writes it with the
 * DAO. Reads pass straight to the DAO, and the settings route instead prepares a POST for the
 * outbox.
 */
#include "TabrinData/MessageHandle/ResourceHandle/EntertainmentHandler.h"

#include <algorithm>

#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/Url.h"
#include "TabrinCampusDatabase/DAO/EntertainmentDAO.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(EntertainmentHandler, ResourceHandler)

namespace {

// Picture k goes to index `index` with `code`.
struct Placement {
  int index;
  int picture;
  const char* code;
};
// The item at `index` gets `code` where it stands.
struct Mark {
  int index;
  const char* code;
};
// Placements are applied in the order listed, then the marks. Each placement is a swap, so
// reordering them can change the resulting page.
struct Layout {
  std::vector<Placement> placements;
  std::vector<Mark> marks;
};

// By the number of pictures on the page (the last row for that many or more).
const Layout kFirstPage[] = {
    {{}, {{6, "1"}, {13, "1"}}},
    {{{0, 0, "6"}}, {{7, "1"}, {14, "1"}}},
    {{{0, 0, "6"}, {5, 1, "3"}}, {{8, "1"}, {15, "1"}}},
    {{{0, 0, "6"}, {5, 1, "3"}, {13, 2, "3"}}, {{8, "1"}, {16, "1"}}},
    {{{0, 0, "6"}, {1, 1, "4"}, {5, 2, "3"}, {13, 3, "3"}}, {{8, "1"}, {16, "1"}}},
    {{{0, 0, "6"}, {1, 1, "4"}, {2, 2, "4"}, {5, 3, "3"}, {13, 4, "3"}}, {{8, "1"}, {16, "1"}}},
    {{{0, 0, "6"}, {1, 1, "4"}, {2, 2, "4"}, {5, 3, "3"}, {9, 4, "4"}, {13, 5, "3"}}, {{8, "1"}, {16, "1"}}},
    {{{0, 0, "6"}, {1, 1, "4"}, {2, 2, "4"}, {5, 3, "3"}, {9, 4, "4"}, {10, 5, "4"}, {13, 6, "3"}},
     {{8, "1"}, {16, "1"}}},
};
// The row is the number of pictures. This table ends at six pictures and the first-page table at
// seven, so larger counts share those last rows.
const Layout kLaterPage[] = {
    {{}, {{6, "1"}, {13, "1"}}},
    {{{4, 0, "3"}}, {{7, "1"}, {14, "1"}}},
    {{{4, 0, "3"}, {12, 1, "3"}}, {{7, "1"}, {15, "1"}}},
    {{{0, 0, "2"}, {4, 1, "3"}, {12, 2, "3"}}, {{7, "1"}, {15, "1"}}},
    {{{0, 0, "4"}, {1, 1, "4"}, {4, 2, "3"}, {12, 3, "3"}}, {{7, "1"}, {15, "1"}}},
    {{{0, 0, "4"}, {1, 1, "4"}, {4, 2, "3"}, {8, 3, "2"}, {12, 4, "3"}}, {{7, "1"}, {15, "1"}}},
    {{{0, 0, "4"}, {1, 1, "4"}, {4, 2, "3"}, {8, 3, "4"}, {9, 4, "4"}, {12, 5, "3"}}, {{7, "1"}, {15, "1"}}},
};

// Only the first 20 picture positions are remembered. Later pictures still get code "5", because
// the list then stays at 20, which is above kPlacedPictures.
constexpr int kPictureSlots = 20;
// The eighth and later pictures of a page are half-width cells unless placed.
constexpr int kPlacedPictures = 7;

// The length is counted in UTF-16 units: an image text of 6 units counts as no picture, one of 7
// does.
bool isPicture(const base::Value& item) { return base::utf16Length(item["image"].stringValue()) >= 7; }

// The page's news list: "newsWrap" (or "homePage") "news".
base::Value pageOf(const base::Value& reply) {
  // "homePage" is consulted only when "newsWrap" is not a dictionary. The result is an array in
  // every case, which lets saveResultFromDic dereference arrayRef() without a check.
  const base::Value wrap = reply["newsWrap"].isDictionary() ? reply["newsWrap"] : reply["homePage"];
  return wrap["news"].isArray() ? wrap["news"] : base::Value::array();
}

// The last path component of a reply's request URL, without its query.
std::string lastComponentOfURL(const base::Value& reply) {
  // A URL ending in "group/12?page=2" gives "12". With neither "?" nor "#" the search returns npos
  // and the whole text is kept.
  const std::string url = reply["VxUploadModule_url"].stringValue();
  return base::lastPathComponent(url.substr(0, url.find_first_of("?#")));
}

}  // namespace

EntertainmentHandler::EntertainmentHandler() : dao(std::make_shared<EntertainmentDAO>()) {}

EntertainmentHandler::~EntertainmentHandler() = default;

void EntertainmentHandler::initWithUploadData(const std::string& newsType) {
  // Command and URL are needed only for the settings POST, so this has to run before
  // handleCommonResource; the save and read routes never call it.
  setCommand("POST");
  setUrl(ApiURL::user("/information/%@/setting", {newsType}));
}

base::Value EntertainmentHandler::generateJson(const base::Value& resource) { return RequestBody::jsonText(resource); }

// Works in two passes: the first copies the items with default codes and notes where the pictures
// stand, the second moves and marks rows by the table. Example: a first page of 10 items with
// pictures at 2 and 4 uses the two-picture row. Rows 0 and 2 swap and row 0 gets "6", rows 5 and 4
// swap and row 5 gets "3", row 8 is marked "1", and the mark for 15 is skipped.
base::Value EntertainmentHandler::layoutPage(const base::Value& items, bool firstPage) {
  std::vector<base::Value> result;
  std::vector<int> positions;
  if (auto list = items.arrayRef()) {
    for (const auto& item : *list) {
      // An item that is not a dictionary becomes an empty row instead of being dropped, so the
      // table's indexes keep matching positions on the page.
      base::Value row = item.isDictionary() ? item.copy() : base::Value::dictionary();
      row.set("show_type", "2");
      if (isPicture(item)) {
        if (positions.size() < static_cast<std::size_t>(kPictureSlots)) {
          positions.push_back(static_cast<int>(result.size()));
        }
        // The size is tested after the push, so the eighth picture is the first to get "5".
        if (positions.size() > static_cast<std::size_t>(kPlacedPictures)) row.set("show_type", "5");
      }
      result.push_back(row);
    }
  }
  const Layout* table = firstPage ? kFirstPage : kLaterPage;
  const std::size_t layouts = firstPage ? std::size(kFirstPage) : std::size(kLaterPage);
  // Nine pictures on a first page give min(9, 7), the last row, instead of reading past the table.
  const Layout& layout = table[std::min(positions.size(), layouts - 1)];
  const int size = static_cast<int>(result.size());
  for (const Placement& p : layout.placements) {
    // On a short page, a target beyond the end is skipped and the page does not grow. Row n of
    // both tables names pictures 0 to n - 1, so the second test only takes effect if a table is
    // edited to name more.
    if (p.index >= size || p.picture >= static_cast<int>(positions.size())) continue;
    // The displaced row moves to the picture's old place and keeps the code it had.
    std::swap(result[p.index], result[positions[p.picture]]);
    result[p.index].set("show_type", p.code);
  }
  // Marks come last because they apply to whichever row stands at the index after the swaps. They
  // change the code and move nothing.
  for (const Mark& m : layout.marks) {
    if (m.index < size) result[m.index].set("show_type", m.code);
  }
  return base::Value::array(std::move(result));
}

// Common end of the page saves. The school id must be set on the handler beforehand; while it is
// empty, the rows keep whatever group id they came with.
void EntertainmentHandler::save(base::Value rows, int type) {
  if (!groupId_.empty()) {
    for (std::size_t i = 0; i < rows.count(); ++i) rows[i].set("group_id", groupId_);
  }
  dao->save(rows, type, false);
}

// kTaskMsgSaveNews stores its items with code "0" and deletes nothing. Other types lay out pages
// of up to kFirstPageLimit items; a longer page leaves the rows empty and the stored items in
// place.
void EntertainmentHandler::saveResultFromDic(const base::Value& dic, int type, bool) {
  const base::Value page = pageOf(dic);
  if (type == kTaskMsgSaveNews) {
    // A plain page: every item with its live counters, code "0".
    base::Value rows = base::Value::array();
    for (const auto& item : *page.arrayRef()) {
      base::Value row = item.isDictionary() ? item.copy() : base::Value::dictionary();
      // Counters are lifted to the top level of the row and overwrite keys of the same name. The
      // code is set after them, so a counter cannot replace it.
      if (auto counters = item["realtimeInfo"].dictionaryRef()) {
        for (const auto& [key, value] : counters->entries()) row.set(key, value);
      }
      row.set("show_type", "0");
      rows.append(row);
    }
    return save(rows, type);
  }
  base::Value rows = base::Value::array();
  if (page.count() <= kFirstPageLimit) {
    rows = layoutPage(page, true);
    // The channel is taken from the first item, so an empty page deletes nothing. The delete has
    // to precede the save, or it would remove the new rows as well.
    if (page.count() > 0) {
      dao->deleteByParam(base::Value::dictionary({{"_entertainment_cid", page[0]["cid"].stringValue()}}), 0, false);
    }
  }
  save(rows, type);
}

void EntertainmentHandler::saveMoreDataFromDic(const base::Value& dic, int type, bool) {
  // The list is expected as JSON text under "response"; when that does not parse to an array,
  // "homePage" is used, and failing that an empty list.
  base::Value page = base::Json::parse(dic["response"].stringValue());
  if (!page.isArray()) page = dic["homePage"]["news"].isArray() ? dic["homePage"]["news"] : base::Value::array();
  save(page.count() <= kLaterPageLimit ? layoutPage(page, false) : base::Value::array(), type);
}

void EntertainmentHandler::saveHeadFromDic(const base::Value& item, int type, bool) {
  if (!item.isDictionary()) return;
  base::Value row = item.copy();
  row.set("show_type", "6");
  // Matching on both the channel and code "6" spares the channel's other items. It runs before the
  // save so that the new head is not deleted too.
  dao->deleteByParam(base::Value::dictionary({{"_entertainment_cid", item["cid"].stringValue()},
                                              {"_entertainment_show_type", "6"}}),
                     0, false);
  dao->save(row, type, false);
}

base::Value EntertainmentHandler::getNewsDataByCid(const base::Value& cid) { return dao->searchNewsListData(cid); }

base::Value EntertainmentHandler::getNewsDataByGroupID(const base::Value& groupId) {
  return dao->searchNewsListDataByGroupID(groupId);
}

base::Value EntertainmentHandler::getFirstNewsData(const base::Value& showType) {
  return dao->searchNewsDataWithHead(showType);
}

// ---- routes ----

namespace {

using Save = void (EntertainmentHandler::*)(const base::Value&, int, bool);

// A page save; a school's page names its school by the request URL's last component.
MessageRoutes::Row savePage(int type, Save method, bool school) {
  return MessageRoutes::handler<EntertainmentHandler>(type, [method, school](int t, const base::Value& arg) {
    auto handler = base::make<EntertainmentHandler>();
    // The id has to be in place before the method runs, because save() copies it into the rows.
    if (school) handler->setGroup_id(lastComponentOfURL(arg));
    ((*handler).*method)(arg, t, true);
  });
}

MessageRoutes::Row read(int type, base::Value (EntertainmentHandler::*method)(const base::Value&)) {
  return MessageRoutes::read<EntertainmentHandler>(type, [method](int, const base::Value& arg) {
    auto handler = base::make<EntertainmentHandler>();
    return ((*handler).*method)(arg);
  });
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    savePage(kTaskMsgSaveChannelNews, &EntertainmentHandler::saveResultFromDic, false),
    savePage(kTaskMsgSaveNews, &EntertainmentHandler::saveResultFromDic, false),
    savePage(kTaskMsgSaveMoreNews, &EntertainmentHandler::saveMoreDataFromDic, false),
    savePage(kTaskMsgSaveHeadlineNews, &EntertainmentHandler::saveHeadFromDic, false),
    savePage(kTaskMsgSaveGroupNews, &EntertainmentHandler::saveResultFromDic, true),
    savePage(kTaskMsgSaveMoreGroupNews, &EntertainmentHandler::saveMoreDataFromDic, true),
    // {"settings": [...], "type": news type}: the type names the path, the rest is the body
    MessageRoutes::handler<EntertainmentHandler>(kTaskMsgNewsAction, [](int type, const base::Value& arg) {
      auto handler = base::make<EntertainmentHandler>();
      handler->initWithUploadData(arg["type"].stringValue());
      base::Value body = arg;
      if (body.isDictionary()) body.removeKey("type");
      handler->handleCommonResource(body, type);
    }),
    read(kTaskMsgReadNewsOfChannel, &EntertainmentHandler::getNewsDataByCid),
    read(kTaskMsgReadNewsOfGroup, &EntertainmentHandler::getNewsDataByGroupID),
    read(kTaskMsgReadFirstNews, &EntertainmentHandler::getFirstNewsData),
}));

}  // namespace
