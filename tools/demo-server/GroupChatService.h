// demo::GroupChatService: the chat lines of the sample groups, kept in memory for the run. It
// starts from fixtures/group_chat.json and keeps its state mutable, so sends and deletes change
// what later reads answer. Only members of a group (demo::GroupService) read or write its chat.
// Paths are below "/<id>", the signed-in account's own id (another id is answered "403"; the
// guest "0" reads the lines anyone may read):
//
//   GET    "enterprise/1/group/<group>/spacemessage/2005?limit=L&after=A"
//                    the group's newest L lines (100 at most, 20 when missing) with a time after
//                    A, oldest first; "myspace" {"messages", "after" (the newest time listed,
//                    or A when none is)}
//   GET    "enterprise/1/group/0/spacemessage/2005/latest?after=A&limit=L"
//                    the newest line of each of the asker's groups, newest first
//   POST   "enterprise/1/group/<group>/spacemessage"
//                    a line of the JSON body's "content"."content" items (a text item, gifts,
//                    files); answered {"spacemessage": the stored line} with the server's id
//   DELETE "enterprise/1/group/<group>/spacemessage/<line>"
//                    by its sender or the group's creator; "404" for no such line
//
// A line is {"message", "owner", "message_type" 2005, "space_type" 5, "delete" false,
// "content" {"publisher", "name", "avatar", "time" (milliseconds), "content" [items]}}.
// A group that does not exist is answered "404", a read or write by a non-member "403".
// Groups of other services (a theater channel's chat) join through setOtherGroups: that
// service says who may read and write them and who their members are. Each line sent is
// handed to the push hook with the group's members (demo::DemoPushes).
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class GroupService;

class GroupChatService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // {"name", "avatar"} of a user (nil for nobody).
  using ProfileOf = std::function<base::Value(const std::string& userId)>;

  static constexpr int kMessageType = 2005;
  static constexpr int kSpaceType = 5;
  static constexpr int kDefaultLimit = 20;
  static constexpr int kMaxLimit = 100;

  // nullopt: not one of that service's groups; else whether the user may read (write false)
  // or send (write true).
  using Access = std::function<std::optional<bool>(const std::string& groupId, const std::string& userId, bool write)>;
  using Members = std::function<std::vector<std::string>(const std::string& groupId)>;
  // A line just stored, the group's members (the sender among them) and the line in reply form.
  using PushHook = std::function<void(const std::string& from, const std::vector<std::string>& members, const base::Value& line)>;

  // Reads the sample lines from `seedFile` (missing: no lines). `groups` outlives the service.
  GroupChatService(const std::string& seedFile, const GroupService* groups, ProfileOf profileOf, long long nowMillis);
  void install(const Route& route);
  // Seed lines ({"group", "publisher", "minutes_ago", "content"}) dated back from `nowMillis`.
  void addLines(const base::Value& lines, long long nowMillis);
  void setOtherGroups(Access access, Members members);
  void setPushHook(PushHook hook);
  // (sender, group, content items) of a line just stored, before its reply and its push.
  using ShareHook = std::function<void(const std::string& from, const std::string& groupId, const base::Value& items)>;
  void setShareHook(ShareHook hook);
  // A line's content items as they are stored: files sent by their id named by their file
  // objects (nothing changes without it).
  using FileItems = std::function<base::Value(const std::string& from, const base::Value& items)>;
  void setFileItems(FileItems fileItems);
  // Whether the user may read the group's chat now (a member, or as the other service says).
  bool mayRead(const std::string& groupId, const std::string& userId) const;
  // The members of a group, of the sample groups or the other service's.
  std::vector<std::string> membersOf(const std::string& groupId) const;

  // ---- state, for tests ----
  // The group's live lines, oldest first, in reply form.
  std::vector<base::Value> linesOf(const std::string& groupId) const;
  // Whether the group has the line (live or deleted): a delete of its id is the chat's.
  bool hasLine(const std::string& groupId, const std::string& lineId) const;

 private:
  struct Line {
    std::string id;
    std::string group;
    std::string publisher;
    long long time = 0;
    base::Value items;  // the content items
    bool deleted = false;
  };

  DemoReply page(const RecordedRequest& r, const std::string& groupId) const;
  DemoReply latest(const RecordedRequest& r) const;
  DemoReply send(const RecordedRequest& r, const std::string& groupId);
  DemoReply remove(const RecordedRequest& r, const std::string& groupId, const std::string& lineId);
  // Under `mutex_`.
  base::Value valueOf(const Line& line) const;
  // "" when the asker may read (or, with `write`, send to) the group's chat, else the status
  // to answer.
  std::string refusal(const std::string& userId, const std::string& groupId, bool write) const;

  const GroupService* groups_;
  ProfileOf profileOf_;
  Access otherAccess_;
  Members otherMembers_;
  PushHook pushHook_;
  ShareHook shareHook_;
  FileItems fileItems_;
  mutable std::mutex mutex_;
  std::vector<Line> lines_;  // oldest first
  long long nextId_ = 900001;
  long long lastTime_ = 0;
};

}  // namespace demo
