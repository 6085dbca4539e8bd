#include "TabrinData/MessageHandle/ResourceHandle/RankHandler.h"

#include <memory>
#include <vector>

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/MessageRankDAO.h"
#include "TabrinCampusDatabase/DAO/RankDAO.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinData/DataModel/DMRank.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Database/OrderPair.h"
#include "TabrinFoundation/Database/TFResultSet.h"
#include "TabrinFoundation/Global/MessageTypes.h"

BASE_REGISTER_CLASS(RankHandler, ResourceHandler)

void RankHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  std::shared_ptr<BaseDAO> dao;
  std::string typeColumn;
  base::Value rankType;
  base::Value rows;
  if (dic["userranks"].isPresent()) {
    rankType = dic.valueForKeyPath("userranks.type");
    rows = DMRank::parseObjects(dic);
    dao = std::make_shared<RankDAO>();
    typeColumn = "_rank_type";
  } else if (dic["messageRanks"].isPresent()) {
    rankType = dic.valueForKeyPath("messageRanks.type");
    rows = DMMessageRank::parseObjects(dic, rankType.intValue());
    dao = std::make_shared<MessageRankDAO>();
    typeColumn = "_message_rank_type";
  } else {
    return;
  }

  // A first page replaces the stored entries of its rank type, but only when it brings
  // entries of its own. The rank type is bound, never written into the statement; a reply
  // without a rank type replaces nothing.
  if (refresh && rows.isArray() && rows.count() > 0 && rankType.isPresent()) {
    base::Value parameter = base::Value::dictionary();
    parameter.set("rank_type", rankType);
    dao->update(base::format("DELETE FROM %@ WHERE %@ = :rank_type", dao->tableName(), typeColumn),
                parameter, type, false);
  }
  dao->setUpdateResult(rankType);
  dao->save(rows, type, false);
}

base::Value RankHandler::getRankListWithType(const base::Value& rankType, int messageType) {
  const int n = rankType.intValue();
  if (n == 2 || n == 8) {
    auto dao = std::make_shared<MessageRankDAO>();
    std::vector<std::shared_ptr<OrderPair>> order = {
        std::make_shared<OrderPair>("_message_rank_score", false),
        std::make_shared<OrderPair>("_message_rank_updatetime", false)};
    return dao->search(base::Value::dictionary({{"_message_rank_type", base::Value(n)}}), order,
                       messageType, true);
  }
  if (!rankType.isPresent()) return base::Value::array();  // no ranking has no type
  // A ranking is thousands of rows read only to be made into entries: they are gathered into one
  // compact block rather than a dictionary each. The rank type is bound, never written into
  // the statement.
  auto dao = std::make_shared<RankDAO>();
  const base::Value match = base::Value::dictionary({{"_rank_type", rankType}});
  const std::string sql =
      dao->generateQuerySQLWith(match) + " ORDER BY _rank_praiseNum DESC, _rank_inner_id ASC";
  TFCompactRows rows;
  dao->readRows(sql, match, [&rows](const TFResultSet& row) { rows.add(row); });
  return rows.take();
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::saveList<RankHandler>(kTaskMsgSaveRankRefresh, true),
    MessageRoutes::saveList<RankHandler>(kTaskMsgSaveRankMore, false),
    MessageRoutes::read<RankHandler>(kTaskMsgReadRankList, [](int type, const base::Value& arg) { return base::make<RankHandler>()->getRankListWithType(arg, type); }),
}));

}  // namespace
