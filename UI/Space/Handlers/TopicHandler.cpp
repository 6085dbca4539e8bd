/*
 * Reuses the outbox path of PersonalSpaceHandler for topics but sends the replies to TopicDAO, so
 * the inherited _space_personal store is left alone by these overrides.
 */
#include "UI/Space/Handlers/TopicHandler.h"

#include "TabrinCampusDatabase/DAO/TopicDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Main/Model/DMTopic.h"

BASE_REGISTER_CLASS(TopicHandler, PersonalSpaceHandler)

TopicHandler::TopicHandler() : topicDao_(std::make_shared<TopicDAO>()) {}
TopicHandler::~TopicHandler() = default;

void TopicHandler::saveToDataBase(const base::Value&, int) {}

void TopicHandler::saveResultFromDic(const base::Value& dic, int, bool refresh) {
  const base::Value rows = DMTopic::parseSpaceTopic(dic);
  // Must precede the save, since it empties the whole table; a refresh without topics keeps the
  // old ones.
  if (refresh && rows.count() > 0) topicDao_->excute("delete from _space_topic ", 0, false);
  topicDao_->save(rows, kTaskMsgTopicRowsChanged, false);
}

void TopicHandler::sentTaskSuccessed(const base::Value& result, int) {
  const base::Value topic = result["spacemessage"];
  // A reply without the topic stores and announces nothing.
  if (!topic.isDictionary()) return;
  topicDao_->save(DMTopic::parseSingleSpaceTopic(topic), kTaskMsgTopicRowsChanged, false);
}

int TopicHandler::getRefreshMessageType(const base::Value&) { return kTaskMsgTopicRowsChanged; }

bool TopicHandler::handleListResult(int type, const base::Value& arg) {
  // False tells the caller that the message was not consumed here.
  if (type != kTaskMsgFeedFirstPage && type != kTaskMsgFeedNextPage) return false;
  base::make<TopicHandler>()->saveResultFromDic(arg, type, type == kTaskMsgFeedFirstPage);
  return true;
}
