#include "TabrinData/MessageHandle/ResourceHandle/TopicHandler.h"

#include "TabrinCampusDatabase/DAO/TopicDAO.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Main/Model/DMTopic.h"

BASE_REGISTER_CLASS(TopicHandler, ResourceHandler)

TopicHandler::TopicHandler() : dao_(std::make_shared<TopicDAO>()) {}
TopicHandler::~TopicHandler() = default;

void TopicHandler::saveResultFromDic(const base::Value& dic, int, bool refresh) {
  const base::Value rows = DMTopic::parseSpaceTopic(dic);
  if (refresh && rows.count() > 0) dao_->excute("delete from _space_topic ", 0, false);
  dao_->save(rows, kTaskMsgTopicRowsChanged, false);
}

void TopicHandler::sentTaskSuccessed(const base::Value& result, int) {
  const base::Value topic = result["spacemessage"];
  if (!topic.isDictionary()) return;
  dao_->save(DMTopic::parseSingleSpaceTopic(topic), kTaskMsgTopicRowsChanged, false);
}

bool TopicHandler::handleListResult(int type, const base::Value& arg) {
  if (type != kTaskMsgFeedFirstPage && type != kTaskMsgFeedNextPage) return false;
  base::make<TopicHandler>()->saveResultFromDic(arg, type, type == kTaskMsgFeedFirstPage);
  return true;
}

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    // Every stored topic, newest first, broadcast as the argument of 700086.
    MessageRoutes::table(kTaskMsgTopicRows, [](int type, const base::Value&) {
      return std::make_shared<TopicDAO>()->searchWithSQL(
          "select * from _space_topic order by _space_topic_time DESC", type, false);
    }),
    // A topic's message id: the row is marked as being deleted and the server asked.
    DeleteResourceHandler::route(kTaskMsgDeleteTopic,
                                 {TopicDAO::kTableName, kTaskMsgTopicRowsChanged, [](const base::Value& arg) {
                                    return ApiURL::user("/myspace/%@", {arg.stringValue()});
                                  }}),
}));

}  // namespace
