/*
 * Publishes posts to a group's board and stores the pages of posts fetched from it. A new post
 * becomes a local row and an outbox task; the task id later finds that row again, to replace it
 * with the server's copy or mark it failed. A fetched page is parsed, clears the group's old rows
 * when it is a refresh, and is then saved under the type of its route. Reads return the rows by
 * time, which the latest-post lookup depends on.
 */
#include "TabrinData/MessageHandle/ResourceHandle/GroupSpaceHandler.h"

#include <set>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/SpacePostWrite.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(GroupSpaceHandler, ResourceHandler)

GroupSpaceHandler::GroupSpaceHandler() : dao(std::make_shared<BaseDAO>(kTableName)) { setCommand("POST"); }

GroupSpaceHandler::~GroupSpaceHandler() = default;

void GroupSpaceHandler::initWithId(const std::string& groupId) {
  if (!groupId.empty()) setUrl(ApiURL::user("/enterprise/1/group/%@/spacemessage", {groupId}));
}

void GroupSpaceHandler::generateDic(const base::Value& resource) {
  setResourceDic(DMGroupSpace::generateGroupSpaceDictionary(resource.objectAs<DMSpace>(), 1));
}

// Writes the row that generateDic prepared, not the argument; without a prepared dictionary
// nothing is stored.
void GroupSpaceHandler::saveToDataBase(const base::Value&, int) {
  if (!resourceDic().isDictionary()) return;
  dao->save(resourceDic(), kTaskMsgGroupPostsStored, false);
}

base::Value GroupSpaceHandler::generateJson(const base::Value& resource) {
  auto post = resource.objectAs<DMSpace>();
  // A resource that is not a DMSpace has no body to send, so the cancel marker is returned in
  // place of JSON.
  if (!post) return base::Value(kCancelTask);
  return base::Value(base::Json::write(GenerateJson::generateGroupSpaceBaseJson(post)));
}

void GroupSpaceHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  SpacePostWrite::keyTask(task, resource, kTableName);
}

// If the reply holds no parsable post, the pending row is left as it is.
void GroupSpaceHandler::sentTaskSuccessed(const base::Value& result, int) {
  if (!result.isPresent()) return;
  const base::Value rows = DMGroupSpace::parseGroup(result);
  if (rows.count() == 0) return;
  // The row is copied before its status is set, so the parsed reply stays unchanged. The task id
  // then tells replacePendingRow which local row this copy belongs to.
  base::Value row = rows[rows.count() - 1].copy();
  row.set("_group_space_status", "0");
  SpaceRows::replacePendingRow(*dao, getTaskId(result), row, kTaskMsgGroupPostsStored);
}

void GroupSpaceHandler::sentTaskFailedwithData(const base::Value& result, int) {
  if (!result.isPresent()) return;
  // The task id serves as the row's primary key value here, so it must match the key under which
  // the pending post was stored.
  dao->updateByPrimeKeyValue(base::Value::dictionary({{"_group_space_status", "201"}}),
                             base::Value(getTaskId(result)), kTaskMsgGroupPostsStored, false);
}

namespace {

// The group of a group board page's URL (".../enterprise/1/group/<id>/spacemessage/..."); ""
// for any other URL.
std::string boardGroupOfURL(const std::string& url) {
  static constexpr std::string_view kGroup = "/enterprise/1/group/";
  static constexpr std::string_view kBoard = "/spacemessage/";
  // The query is cut off first, so a similar path inside a parameter cannot match.
  const std::string path = url.substr(0, url.find('?'));
  const std::size_t at = path.find(kGroup);
  if (at == std::string::npos) return {};
  const std::size_t from = at + kGroup.size();
  const std::size_t end = path.find('/', from);
  // The id must be non-empty and followed by "/spacemessage/", closing slash included:
  // ".../group/42/spacemessage/0" gives "42", while ".../group/42/member/0" gives "".
  if (end == std::string::npos || end == from || path.compare(end, kBoard.size(), kBoard) != 0) return {};
  return path.substr(from, end - from);
}

// Whether the URL asks for the newest entries ("after=1" among its query parameters).
bool asksNewest(const std::string& url) {
  const std::size_t q = url.find('?');
  if (q == std::string::npos) return false;
  std::size_t at = q + 1;
  // The bound includes url.size(): after a trailing "&", substr at the very end still yields an
  // empty pair, whereas a larger position would throw.
  while (at <= url.size()) {
    const std::size_t amp = url.find('&', at);
    const std::string pair = url.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
    // Whole pairs are compared, so "after=10" and "hereafter=1" do not count.
    if (pair == "after=1") return true;
    if (amp == std::string::npos) break;
    at = amp + 1;
  }
  return false;
}

}  // namespace

void GroupSpaceHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  const base::Value rows = DMGroupSpace::parseGroup(dic);
  // A refreshed first page without posts means the group has none left: its stored posts go,
  // and the deletion reports the type (the owner comes from the page's URL, as no row names it).
  // The engine's flag says so, or the request asked for the newest posts (the engine leaves the
  // flag down for an empty page of a list it has read before).
  const base::Value flag = dic["refresh_flag"];
  // A missing flag does not count as a first page by itself; the request's own URL can still
  // decide it.
  const bool firstPage = (flag.isPresent() && flag.stringValue() != "0" && flag.stringValue() != "false") ||
                         asksNewest(dic["VxUploadModule_requestUrl"].stringValue());
  // Requiring a messages array keeps a reply without a list from being taken for an empty board
  // and wiping the stored posts.
  if (refresh && firstPage && dic["myspace"]["messages"].isArray() && rows.count() == 0) {
    const std::string groupId = boardGroupOfURL(dic["VxUploadModule_url"].stringValue());
    // With no group in the URL nothing is deleted, and the type is still reported at the end of
    // the method.
    if (!groupId.empty()) {
      dao->deleteByParam(base::Value::dictionary({{"_group_space_owner", base::Value(groupId)}}), type, false);
      return;
    }
  }
  if (refresh && rows.count() > 0) {
    // A first page replaces what is stored of its group. Parsed rows still carry the server's
    // key ("owner"); the page's URL names the group when the rows do not.
    std::set<std::string> owners;
    // The set merges the URL's group with those named by the rows, so a group named by both is
    // deleted once.
    const std::string fromURL = boardGroupOfURL(dic["VxUploadModule_url"].stringValue());
    if (!fromURL.empty()) owners.insert(fromURL);
    for (const auto& row : *rows.arrayRef()) {
      const base::Value owner = row["_group_space_owner"].isPresent() ? row["_group_space_owner"] : row["owner"];
      if (owner.isPresent() && !owner.isNull() && !owner.description().empty()) owners.insert(owner.description());
    }
    for (const auto& owner : owners) {
      // Passes 0 in place of the type, leaving the report to the save that follows, when the new
      // rows are in.
      dao->deleteByParam(base::Value::dictionary({{"_group_space_owner", base::Value(owner)}}), 0, false);
    }
  }
  if (rows.count() > 0) {
    dao->save(rows, type, false);
  } else if (type != 0) {
    // An empty page has no save to report it, so the type is sent directly with an empty value;
    // otherwise whoever waits for the page would hear nothing.
    Global::sendMessageToControllers(type, 0, base::Value());
  }
}

base::Value GroupSpaceHandler::getClassDataByOwnerId(const base::Value& groupId) {
  if (!groupId.isPresent() || groupId.isNull()) return {};
  return dao->search(base::Value::dictionary({{"_group_space_owner", groupId}}), "_group_space_time", "DESC", 0,
                     true);
}

// Takes the first row of the full list, which is the newest only because that search sorts by time
// descending.
base::Value GroupSpaceHandler::getLatestClassDataByOwnerId(const base::Value& groupId) {
  const base::Value rows = getClassDataByOwnerId(groupId);
  return rows.count() > 0 ? rows[0] : base::Value();
}

// ---- routes ----

namespace {

// The flag separates the pairs below: a first page replaces the group's posts, a "more" page adds
// to them.
MessageRoutes::Row savePage(int type, bool refresh) {
  return MessageRoutes::saveList<GroupSpaceHandler>(type, refresh);
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    savePage(kTaskMsgSaveClassGroupPosts, true),
    savePage(kTaskMsgSaveMoreClassGroupPosts, false),
    savePage(kTaskMsgSaveGroupPosts, true),
    savePage(kTaskMsgSaveMoreGroupPosts, false),
    MessageRoutes::read<GroupSpaceHandler>(kTaskMsgReadGroupPosts, [](int, const base::Value& arg) {
      return base::make<GroupSpaceHandler>()->getClassDataByOwnerId(arg);
    }),
    MessageRoutes::read<GroupSpaceHandler>(kTaskMsgReadLatestGroupPost, [](int, const base::Value& arg) {
      return base::make<GroupSpaceHandler>()->getLatestClassDataByOwnerId(arg);
    }),
    MessageRoutes::handler<GroupSpaceHandler>(kTaskMsgPublishGroupPost, [](int type, const base::Value& arg) {
      auto handler = base::make<GroupSpaceHandler>();
      // The post's owner is the board's group id. An argument that is not a DMSpace leaves the URL
      // unset, and generateJson answers it with the cancel marker.
      if (auto post = arg.objectAs<DMSpace>()) handler->initWithId(post->owner);
      handler->handleCommonResource(arg, type);
    }),
}));

}  // namespace
