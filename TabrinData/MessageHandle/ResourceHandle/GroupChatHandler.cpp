/*
 * Stores and reads group chat lines and sends new ones. A sent line is first written as a pending
 * row, then posted, then replaced by the server's copy; fetched and pushed lines are parsed and
 * saved directly. Saves are reported as kTaskMsgGroupChatStored, while the paged and per-group
 * reads are reported under the caller's type.
 */
#include "TabrinData/MessageHandle/ResourceHandle/GroupChatHandler.h"

#include <algorithm>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/UserDefaults.h"
#include "TabrinData/DataModel/DMGroupChat.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/SpacePostWrite.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(GroupChatHandler, ResourceHandler)

namespace {

// One line per group of the current user (groups of type 2 and below), newest first.
constexpr const char* kLatestPerGroup =
    "SELECT * FROM _groups_chat JOIN _groups ON _groups_id = _groups_chat_owner WHERE _groups_userId = :user "
    "AND CAST(_groups_type AS INTEGER) <= 2";

}  // namespace

GroupChatHandler::GroupChatHandler() : dao(std::make_shared<BaseDAO>(kTableName)) { setCommand("POST"); }

GroupChatHandler::~GroupChatHandler() = default;

// Needed before handleCommonResource on the send route: generateJson only builds the body and
// leaves the URL alone.
void GroupChatHandler::initWithGroupId(const std::string& groupId) {
  setUrl(ApiURL::user("/enterprise/1/group/%@/spacemessage", {groupId}));
}

void GroupChatHandler::generateDic(const base::Value& resource) {
  setResourceDic(DMGroupChat::generateGroupChatSpaceDictionary(resource.objectAs<DMSpace>(), 1));
}

void GroupChatHandler::saveToDataBase(const base::Value&, int) {
  // Depends on generateDic having filled resourceDic; without a dictionary there, no pending row
  // is written.
  if (!resourceDic().isDictionary()) return;
  dao->save(resourceDic(), kTaskMsgGroupChatStored, false);
}

base::Value GroupChatHandler::generateJson(const base::Value& resource) { return SpacePostWrite::body(resource); }

void GroupChatHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  // Follows the base call so that it works on a filled task. sentTaskSuccessed later uses the task
  // id to find the pending row.
  SpacePostWrite::keyTask(task, resource, kTableName);
}

void GroupChatHandler::sentTaskSuccessed(const base::Value& result, int) {
  if (!result.isPresent()) return;
  // The pending row is looked up by the task id and exchanged for the parsed server copy, so the
  // line does not show twice.
  SpaceRows::replacePendingRow(*dao, getTaskId(result), DMGroupChat::parseSingleSpace(result["spacemessage"]),
                               kTaskMsgGroupChatStored);
}

void GroupChatHandler::saveResultFromDic(const base::Value& dic, int, bool) {
  // The block captures this local pointer and not the handler, which may be gone by the time the
  // block runs. The shared pointer keeps the DAO alive until the save is done.
  auto dao = this->dao;
  // The call returns before anything is parsed or stored, so a caller cannot read the new rows
  // straight afterwards and has to wait for the stored report.
  base::DispatchQueue::global(base::DispatchQueue::Priority::Low)->async([dic, dao] {
    const base::Value rows = DMGroupChat::parseSpace(dic);
    const base::Value after = dic["myspace"]["after"];
    // The paging mark is kept per group: owner "12" gets the key "12GroupChatAfter". A page
    // without rows or without "after" leaves the earlier mark as it was.
    if (rows.count() > 0 && after.isPresent()) {
      // Parsed rows still carry the server's keys; the table object names the columns.
      const base::Value last = rows[rows.count() - 1];
      const base::Value group = last["owner"].isPresent() ? last["owner"] : last["_groups_chat_owner"];
      const std::string owner = group.stringValue();
      if (!owner.empty()) base::UserDefaults::standard().setObject(owner + "GroupChatAfter", after);
    }
    // Saved after the mark is written, so whoever reacts to the stored report already finds the
    // new mark.
    dao->save(rows, kTaskMsgGroupChatStored, false);
  });
}

// Saves on the calling thread and leaves the group's paging mark alone, since a pushed line says
// nothing about how far back the history was fetched.
void GroupChatHandler::savePushedGroupChat(const base::Value& message) {
  dao->save(DMGroupChat::parseSingleSpace(message), kTaskMsgGroupChatStored, false);
}

void GroupChatHandler::saveGroupChatLastRecords(const base::Value& reply) {
  dao->save(DMGroupChat::parseSpace(reply), kTaskMsgGroupChatStored, false);
}

base::Value GroupChatHandler::getMessageByGroupId(const base::Value& groupId, int type) {
  // Page numbers start at 0, so this reads the newest kPageSize lines.
  return getMessageByGroupId(groupId, 0, type);
}

base::Value GroupChatHandler::getMessageByGroupId(const base::Value& groupId, int page, int type) {
  // Page 2 skips 2 * kPageSize lines, and a negative page is read as page 0. Only integers are
  // formatted into the SQL; the group id is bound as a parameter.
  dao->searchWithSQL(base::format("SELECT * FROM _groups_chat WHERE _groups_chat_owner = :group ORDER BY "
                                  "_groups_chat_time DESC LIMIT %d OFFSET %d",
                                  kPageSize, std::max(page, 0) * kPageSize),
                     base::Value::dictionary({{"group", groupId.stringValue()}}), type, false);
  // The empty return is not the result: the rows are reported under `type`.
  return {};
}

// The shared SQL only joins and filters; the reduction to one line per group happens here. For a
// group with lines at times 5, 9 and 9, the subquery yields 9, both lines at 9 pass, and GROUP BY
// keeps one of them. A group without lines does not appear, because the join finds nothing for it.
void GroupChatHandler::getLatestChatRecordsWithType(int type) {
  // A bare GROUP BY hands each group whichever of its lines the grouping meets first (the one
  // stored first, its oldest once the chat was read): the row kept is the group's newest line.
  dao->searchWithSQL(std::string(kLatestPerGroup) +
                         " AND CAST(_groups_chat_time AS INTEGER) = (SELECT MAX(CAST(newest._groups_chat_time AS "
                         "INTEGER)) FROM _groups_chat AS newest WHERE newest._groups_chat_owner = _groups_id)"
                         " GROUP BY _groups_id ORDER BY CAST(_groups_chat_time AS INTEGER) DESC",
                     CampusSingleton::userQueryParams(), type, false);
}

// No grouping is needed: sorting the lines of all the user's groups by time and taking one gives
// the newest overall.
base::Value GroupChatHandler::getLatestOneChatRecord() {
  // The rows of a read, as every synchronous read answers: at most one here.
  return dao->searchWithSQL(std::string(kLatestPerGroup) + " ORDER BY CAST(_groups_chat_time AS INTEGER) DESC LIMIT 1",
                            CampusSingleton::userQueryParams(), 0, true);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::saveList<GroupChatHandler>(kTaskMsgSaveGroupChat, false),
    MessageRoutes::handler<GroupChatHandler>(kTaskMsgSavePushedGroupChat, [](int, const base::Value& arg) {
      base::make<GroupChatHandler>()->savePushedGroupChat(arg);
    }),
    MessageRoutes::read<GroupChatHandler>(kTaskMsgReadGroupChat, [](int type, const base::Value& arg) {
      // Both read types run the same query for the newest page, and each is answered under its own
      // type.
      return base::make<GroupChatHandler>()->getMessageByGroupId(arg, type);
    }),
    MessageRoutes::read<GroupChatHandler>(kTaskMsgReadGroupChat151, [](int type, const base::Value& arg) {
      return base::make<GroupChatHandler>()->getMessageByGroupId(arg, type);
    }),
    // [group id, page]
    MessageRoutes::read<GroupChatHandler>(kTaskMsgReadGroupChatPage, [](int type, const base::Value& arg) {
      return base::make<GroupChatHandler>()->getMessageByGroupId(arg[0], arg[1].intValue(), type);
    }),
    // [group id, line]
    MessageRoutes::handler<GroupChatHandler>(kTaskMsgSendGroupChat, [](int type, const base::Value& arg) {
      // An empty array has no group id and no last element, so it is dropped before either is
      // read.
      if (!arg.isArray() || arg.count() == 0) return;
      auto handler = base::make<GroupChatHandler>();
      handler->initWithGroupId(arg[0].stringValue());
      handler->handleCommonResource(arg[arg.count() - 1], type);
    }),
}));

}  // namespace
