// Stores the leaderboards the server sends and reads them back in ranking order.
//
// A user ranking ("userranks") goes to `_rank`, a post ranking ("messageRanks") to
// `_message_rank`. Each reply names its rank type; a first page replaces the stored entries of
// that rank type, further pages add to them. An empty first page keeps the old entries.
#pragma once

#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class RankHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(RankHandler)

 public:
  // Message types served: 700586 / 700591 save a first page, 700587 / 700592 a further page,
  // 700588 reads a ranking synchronously.
  static constexpr int kTaskMsgSaveRankRefresh = ::kTaskMsgSaveRankRefresh;
  static constexpr int kTaskMsgSaveRankMore = ::kTaskMsgSaveRankMore;
  static constexpr int kTaskMsgReadRankList = ::kTaskMsgReadRankList;

  // Queues the delete (refresh, non-empty page) and the save on the database queue; each
  // broadcasts `type` when done, the save with the rank type as its argument. A reply with
  // neither ranking stores and broadcasts nothing.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;

  // The stored rows of a ranking, in ranking order: rank types 2 and 8 are post rankings
  // (score, then update time, both descending); every other type is a user ranking (praise
  // count descending, ties in arrival order).
  base::Value getRankListWithType(const base::Value& rankType, int messageType);
};
