#include "TabrinData/MessageHandle/ResourceHandle/CreditsTitlesHandler.h"

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/CreditsTitleDAO.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(CreditsTitlesHandler, ResourceHandler)

namespace {

base::Value items(const base::Value& rows) {
  base::Value list = base::Value::array();
  if (auto array = rows.arrayRef()) {
    for (const auto& row : *array) {
      auto item = base::make<CreditsItem>();
      item->initWithTitleDictionary(row);
      list.append(base::Value(item));
    }
  }
  return list;
}

}  // namespace

CreditsTitlesHandler::CreditsTitlesHandler() : dao(std::make_shared<CreditsTitleDAO>()) {}

CreditsTitlesHandler::~CreditsTitlesHandler() = default;

void CreditsTitlesHandler::clearBand(int low, int high) {
  dao->update("DELETE FROM _goods WHERE _goods_type BETWEEN :low AND :high AND _goods_userId = :user",
              base::Value::dictionary({{"low", low}, {"high", high}, {"user", CampusSingleton::signedInUserID()}}), 0, false);
}

void CreditsTitlesHandler::saveResultFromDic(const base::Value& dic, int, bool refresh) {
  const base::Value list = dic["goodsList"]["list"];
  if (refresh && list.count() > 0) {
    // The band of the last element; a list of gifts (or of a kind above the items) clears the
    // gift band, never titles or items.
    const int kind = list[list.count() - 1]["type"].intValue();
    if (kind >= 0 && kind <= 10) {
      clearBand(0, 10);
    } else if (kind >= 11 && kind <= 20) {
      clearBand(11, 20);
    } else {
      clearBand(21, 30);
    }
  } else if (refresh && dic["VxUploadModule_url"].stringValue().find("gift") != std::string::npos) {
    clearBand(21, 30);
  }
  base::Value rows = base::Value::array();
  const std::string user = CampusSingleton::signedInUserID();
  if (auto array = list.arrayRef()) {
    for (const auto& element : *array) {
      if (!element.isDictionary()) continue;
      base::Value row = element.copy();
      row.set("_goods_userId", user);
      rows.append(row);
    }
  }
  dao->save(rows, kTaskMsgGoodsStored, false);
}

void CreditsTitlesHandler::saveItems(const base::Value& item) {
  auto record = item.objectAs<CreditsItem>();
  if (!record) return;
  dao->save(record->generateDBDic(), 0, false);
}

base::Value CreditsTitlesHandler::getTitleByType(int goodsType) {
  return items(dao->search(base::Value::dictionary({{"_goods_type", goodsType}, {"_goods_userId", CampusSingleton::signedInUserID()}}),
                           0, true));
}

base::Value CreditsTitlesHandler::getTitleBetween(const base::Value& range) {
  return items(dao->getTitleBetweenType(range));
}

int CreditsTitlesHandler::getTitleCount(int goodsType) { return dao->getTitleNumberByType(goodsType); }

int CreditsTitlesHandler::getTitleCountBetween(const base::Value& range) {
  return dao->getTitleNumberBetweenType(range);
}

base::Value CreditsTitlesHandler::getAllEmo() {
  return dao->searchWithSQL(
      "SELECT * FROM _goods WHERE _goods_type BETWEEN 11 AND 20 AND _goods_type != 14 AND "
      "_goods_userId = :user AND _goods_disabled = 'false'",
      base::Value::dictionary({{"user", CampusSingleton::signedInUserID()}}), 0, true);
}

base::Value CreditsTitlesHandler::filteEmo() {
  base::Value picked = CampusSingleton::sharedInstance()->specialEmo();
  auto dictionary = picked.dictionaryRef();
  if (!dictionary || dictionary->empty()) return {};
  base::Value params = base::Value::dictionary({{"user", CampusSingleton::signedInUserID()}});
  std::string marks;
  for (const std::string& key : dictionary->keys()) {
    const std::string name = base::format("id%d", static_cast<int>(params.count()));
    params.set(name, key);
    marks += (marks.empty() ? ":" : ", :") + name;
  }
  dictionary->removeAll();
  return dao->searchWithSQL("SELECT * FROM _goods WHERE _goods_id IN (" + marks + ") AND _goods_userId = :user",
                            params, 0, true);
}

// ---- routes ----

namespace {

MessageRoutes::Row read(int type, base::Value (*answer)(CreditsTitlesHandler&, const base::Value&)) {
  return MessageRoutes::read<CreditsTitlesHandler>(type, [answer](int, const base::Value& arg) {
    auto handler = base::make<CreditsTitlesHandler>();
    return answer(*handler, arg);
  });
}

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
