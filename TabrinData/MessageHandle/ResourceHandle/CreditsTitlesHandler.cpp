/*
 * Keeps the goods table in step with server replies and answers reads from it, both through the
 * handler's DAO. A list save works out which band of kinds to clear, from the last element or, for
 * an empty list, from the request URL, and passes the band and the list to the DAO in one call.
 * Reads by kind turn rows into CreditsItem objects with itemOf, while the two emoticon reads run
 * their own SQL. The read routes build a fresh handler per message, so nothing is remembered
 * between messages except the picked emoticon ids, which live in the session.
 */
#include "TabrinData/MessageHandle/ResourceHandle/CreditsTitlesHandler.h"

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/CreditsTitleDAO.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Database/TFResultSet.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(CreditsTitlesHandler, ResourceHandler)

namespace {

// A goods record straight from the row being stepped, as CreditsItem::initWithTitleDictionary
// reads the row's dictionary.
base::Value itemOf(const TFResultSet& row) {
  auto item = base::make<CreditsItem>();
  item->title = record_fields::textOf(row.objectForColumn(CreditsTitleDAO::kColumnName));
  item->Id = record_fields::textOf(row.objectForColumn(CreditsTitleDAO::kColumnId));
  item->type = row.objectForColumn(CreditsTitleDAO::kColumnType).intValue();
  item->icon = record_fields::textOf(row.objectForColumn(CreditsTitleDAO::kColumnSrc));
  item->count = row.objectForColumn(CreditsTitleDAO::kColumnCount).intValue();
  item->attribute = row.objectForColumn(CreditsTitleDAO::kColumnAttribute).intValue();
  item->selfPrice = row.objectForColumn(CreditsTitleDAO::kColumnSelfCredit).intValue();
  item->selfBg = record_fields::textOf(row.objectForColumn(CreditsTitleDAO::kColumnSelfBg));
  // Not read from a column: an item that comes from the table has the permanent value, whatever
  // the row holds.
  item->availableDays = CreditsItem::kPermanentDays;
  return base::Value(item);
}

}  // namespace

CreditsTitlesHandler::CreditsTitlesHandler() : dao(std::make_shared<CreditsTitleDAO>()) {}

CreditsTitlesHandler::~CreditsTitlesHandler() = default;

void CreditsTitlesHandler::saveResultFromDic(const base::Value& dic, int, bool refresh) {
  const base::Value list = dic["goodsList"]["list"];
  // Stays unset when this is no refresh, or when the list is empty and the URL has no "gift" in
  // it; the DAO is then told of no band to clear.
  std::optional<std::pair<int, int>> band;
  if (refresh && list.count() > 0) {
    // The band of the last element; a list of gifts (or of a kind above the items) clears the
    // gift band, never titles or items.
    const int kind = list[list.count() - 1]["type"].intValue();
    // Only the last element counts, so a list of mixed kinds clears just that element's band. A
    // last type of 14 gives 11 to 20; 21, but also 31 or -1, ends in the last branch and gives 21
    // to 30.
    if (kind >= 0 && kind <= 10) {
      band = {0, 10};
    } else if (kind >= 11 && kind <= 20) {
      band = {11, 20};
    } else {
      band = {21, 30};
    }
  } else if (refresh && dic["VxUploadModule_url"].stringValue().find("gift") != std::string::npos) {
    // An empty list has no element to tell its band. The request URL does it for gifts, so a user
    // whose last gift is gone doesn't keep seeing the old rows.
    band = {21, 30};
  }
  // The clearing and the saving are one transaction: a reader never sees the band emptied
  // and not yet filled again.
  dao->replaceOwned(list, CampusSingleton::signedInUserID(), band, kTaskMsgGoodsStored);
}

void CreditsTitlesHandler::saveItems(const base::Value& item) {
  // A value that holds no CreditsItem is dropped without a word to the sender.
  auto record = item.objectAs<CreditsItem>();
  if (!record) return;
  dao->save(record->generateDBDic(), 0, false);
}

base::Value CreditsTitlesHandler::getTitleByType(int goodsType) { return dao->readOwnedOfType(goodsType, itemOf); }

base::Value CreditsTitlesHandler::getTitleBetween(const base::Value& range) {
  return dao->readOwnedBetweenTypes(range, itemOf);
}

int CreditsTitlesHandler::getTitleCount(int goodsType) { return dao->getTitleNumberByType(goodsType); }

int CreditsTitlesHandler::getTitleCountBetween(const base::Value& range) {
  return dao->getTitleNumberBetweenType(range);
}

base::Value CreditsTitlesHandler::getAllEmo() {
  // Leaves kinds 11 to 13 and 15 to 20. The disabled flag is compared as the text 'false', so a
  // row with any other value there, NULL included, isn't returned.
  return dao->searchWithSQL(
      "SELECT * FROM _goods WHERE _goods_type BETWEEN 11 AND 20 AND _goods_type != 14 AND "
      "_goods_userId = :user AND _goods_disabled = 'false'",
      base::Value::dictionary({{"user", CampusSingleton::signedInUserID()}}), 0, true);
}

base::Value CreditsTitlesHandler::filteEmo() {
  base::Value picked = CampusSingleton::sharedInstance()->specialEmo();
  auto dictionary = picked.dictionaryRef();
  // Returning here also keeps the IN list below from being empty.
  if (!dictionary || dictionary->empty()) return {};
  // "user" is already in the dictionary when the loop starts, so its count is 1 on the first pass
  // and the names run id1, id2 and on. Two picked keys give the marks ":id1, :id2"; the keys
  // themselves are bound and never become part of the SQL text.
  base::Value params = base::Value::dictionary({{"user", CampusSingleton::signedInUserID()}});
  std::string marks;
  for (const std::string& key : dictionary->keys()) {
    const std::string name = base::format("id%d", static_cast<int>(params.count()));
    params.set(name, key);
    marks += (marks.empty() ? ":" : ", :") + name;
  }
  // Must follow the loop, which still needs the keys. The picks are used up from here on, even if
  // the query then finds none of them among the user's goods.
  dictionary->removeAll();
  return dao->searchWithSQL("SELECT * FROM _goods WHERE _goods_id IN (" + marks + ") AND _goods_userId = :user",
                            params, 0, true);
}

// ---- routes ----

namespace {

// The plain function pointer accepts only lambdas that capture nothing, so each answer works from
// the fresh handler and the argument alone.
MessageRoutes::Row read(int type, base::Value (*answer)(CreditsTitlesHandler&, const base::Value&)) {
  return MessageRoutes::read<CreditsTitlesHandler>(type, [answer](int, const base::Value& arg) {
    auto handler = base::make<CreditsTitlesHandler>();
    return answer(*handler, arg);
  });
}

// A kind arrives as a number and is read with intValue, while a range is passed on unread for the
// DAO to interpret.
BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::saveList<CreditsTitlesHandler>(kTaskMsgSaveGoods, true),
    MessageRoutes::saveList<CreditsTitlesHandler>(kTaskMsgSaveCreditsItems, true),
    MessageRoutes::handler<CreditsTitlesHandler>(kTaskMsgSaveGoodsItem, [](int, const base::Value& arg) {
      base::make<CreditsTitlesHandler>()->saveItems(arg);
    }),
    read(kTaskMsgTitlesOfKind, [](CreditsTitlesHandler& h, const base::Value& arg) { return h.getTitleByType(arg.intValue()); }),
    read(kTaskMsgTitlesBetween, [](CreditsTitlesHandler& h, const base::Value& arg) { return h.getTitleBetween(arg); }),
    read(kTaskMsgTitleCountOfKind, [](CreditsTitlesHandler& h, const base::Value& arg) { return base::Value(h.getTitleCount(arg.intValue())); }),
    read(kTaskMsgTitleCountBetween, [](CreditsTitlesHandler& h, const base::Value& arg) { return base::Value(h.getTitleCountBetween(arg)); }),
    read(kTaskMsgAllEmoticons, [](CreditsTitlesHandler& h, const base::Value&) { return h.getAllEmo(); }),
    read(kTaskMsgTakePickedSpecialEmo, [](CreditsTitlesHandler& h, const base::Value&) { return h.filteEmo(); }),
}));

}  // namespace
