// The user's groups in "_groups" and their unread chat counters in "_groups_count": groups
// created through the outbox (a multipart request with the logo; the placeholder row, reported
// as 700148, takes the server's copy with status "0" on success and is deleted on a failure;
// lists read only the confirmed rows), group lists and single groups saved,
// the questions the screens ask about groups, and the counters set from the server, raised by
// pushed lines and cleared when a group chat is opened (reported as 700169).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class DMGroup;

class MyGroupHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(MyGroupHandler)

 public:
  static constexpr const char* kTableName = "_groups";
  // The user's role in a group.
  static constexpr int kManager = 0;
  static constexpr int kMember = 1;
  static constexpr int kNotInGroup = 2;

  MyGroupHandler();
  ~MyGroupHandler() override;

  // The resource is the group record (DMGroup); one multipart job with its cover.
  void handleCommonResource(base::Value resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  // A creation's placeholder row is deleted (700148); an edit's group row is left alone.
  void sentTaskFailedwithData(const base::Value& result, int type) override;
  // Notes a picture the photo picker handed over in this run (thread-safe).
  static void notePickedPicture(const std::string& path);
  // A picture noted in this run that is a regular file directly inside the photo picker's
  // folder of the app (a link is followed first): the only files a group body reads.
  static bool isPickedPictureFile(const std::string& path);
  // The covers that come with the app, in the cover picker's order.
  static const std::vector<std::string>& bundledCoverNames();
  // One of the covers that come with the app (the bundle's "<name>@2x.png"), links and dots
  // resolved first.
  static bool isBundledCoverFile(const std::string& path);
  // The files a group's create body may carry: a picked picture or a bundled cover. Anything
  // else (a server's download path, a file of an older run) is never read from disk.
  static bool isAttachablePictureFile(const std::string& path) {
    return isPickedPictureFile(path) || isBundledCoverFile(path);
  }

  // ---- lists and single groups ----
  // The list of `group_user_id` (the current user when unset).
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  void saveResponseResultFromDic(const base::Value& dic, int type);
  void saveGroupUpdateDataFromDic(const base::Value& dic, int type, bool refresh);
  // The user's row of a group the server has just let the user join (a join answered with
  // status 0), queued at once so the user's role in it is known before the next list; `type`
  // is reported to the screens once it is written.
  void saveJoinedGroup(const DMGroup& group, int type);
  const std::string& group_user_id() const { return groupUserId_; }
  void setGroup_user_id(std::string userId) { groupUserId_ = std::move(userId); }

  // ---- reads ----
  base::Value getMyGroupDataWithArg(const base::Value& ignored);
  base::Value searchGroupWithGroupId(const base::Value& groupId);
  base::Value searchGroupByManagerId(const base::Value& managerId);
  int getMyTypeInGroup(const base::Value& groupId);
  base::Value getEnteredGroupsWithUserID(const std::string& userId);
  base::Value getMyGroupUnreadCount();

  // ---- counters ----
  // "recordidlist" "idList" of the reply ({"server": group, "time": count}).
  void setGroupCount(const base::Value& reply);
  // Group id -> unread count, the groups with none left out.
  base::Value getGroupCount();
  void setGroupCountWithGroupId(const base::Value& groupId);
  // One more unread line in the line's group ("owner"); reported as `type`.
  void addPushedGroupChat(const base::Value& line, int type);

 protected:
  // Create only: the group's own row before the request.
  virtual bool writesLocalRow() const { return true; }

  std::shared_ptr<BaseDAO> dao;
  std::shared_ptr<BaseDAO> countDao;

 private:
  std::string groupUserId_;
};
