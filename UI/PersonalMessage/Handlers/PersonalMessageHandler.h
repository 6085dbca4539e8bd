// Sends a personal message through the outbox and stores the personal messages that the
// syncs and the push channel bring in.
//
// A send (the argument a MessageInfo) stores the row at once in state "1" (broadcast 100032),
// then writes the outbox task keyed by the message's UUID on "_personal_messages": the
// upload jobs of its files first, then the POST of the JSON body {"content", "receivers",
// "type"}. The outcome comes back to a fresh handler with the task row in "key_task", whose
// "_task_id" is the row's key until the server's id replaces it; 100032 is broadcast after
// every change of the row, with the task id as argument, so a chat can match it to its row.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class PersonalMessageDAO;
class UserInfo;

class PersonalMessageHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(PersonalMessageHandler)

 public:
  PersonalMessageHandler();
  ~PersonalMessageHandler() override;

  // `resource` holds the MessageInfo; "?flag=%d" goes on the URL when its pmFlag is above 0.
  void handleCommonResource(base::Value resource, int type) override;
  void generateDic(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  // idList's last item: status 0 renames the row to the server's id and time (state "0");
  // 3 runs the failure step, then state "0"; any other status is a refusal: state "201".
  // A reply without a readable item is a refusal too.
  void sentTaskSuccessed(const base::Value& result, int type) override;
  // The outbox's failure step (state + 200), broadcast with the task as argument.
  void sentTaskFailedwithData(const base::Value& result, int type) override;
  int getRefreshMessageType(const base::Value& result) override;

  // A fetched list {"pmessages": {"messages": [...]}}: with `refresh`, the account's settled
  // rows of the last row's party go first (rows still sending, failed or being deleted stay).
  // A message of the account the list brings that names the files a send of this account
  // uploaded, while that send waits for a resend (its answer was lost, the app ended while it
  // was on its way), is that send, held by the server: the send's row gives way to it, so the
  // message shows once, settled, and offers no resend.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // One pushed message; an echo of the account's own conversation message is not stored, a
  // request notice replaces the party's older notices.
  void saveResultFromPushDic(const base::Value& dic, int type, bool refresh);
  // The row a pushed message is stored as; nil when nothing is stored: another enterprise's
  // message, one without id, sender or anything to show, or the echo of a conversation
  // message the account sent itself.
  static base::Value pushedRow(const base::Value& dic);
  // Server messages of the master-and-disciple game.
  void saveResultFromTaskUserInfos(const base::Value& messages, int type, bool refresh);
  // Replaces a file item's local path by its uploaded URL in the row of that message id.
  void updateAttachment(const std::string& messageId, const std::string& url,
                        const std::string& localPath);

  // --- reads, forwarded to the store ---
  base::Value getPMList(const std::string& userId, int type);
  base::Value getTmpPMList(const std::string& userId, int type);
  base::Value getLatestTmpPM(int type);
  // The conversation as DMPM records, newest first.
  base::Value getMessagesByFriend(const UserInfo& user);
  base::Value getUnReadPM();
  base::Value getUnReadPMCount();
  base::Value getAllUnReadTMPPMCount();
  base::Value getUnReadTmpPMCount();
  base::Value getPMWithPMType(const std::string& messageType, int type);
  base::Value getRecommPMWithType(int type);
  base::Value getLatestPMWithPMType(const std::string& messageType, int count, int type);
  base::Value getPMUnreadCountWithPMType(const std::string& messageType, int type);
  base::Value getRecommPMUnreadCountWithType(int type);
  base::Value getRecommPMUnreadWithCount(int count, int type);
  // The master-and-disciple task list as DMPM records.
  base::Value getTaskUserLatestPM(const std::string& complete, int type);

 protected:
  // Deletes the rows of the sends that `rows` (about to be stored) show the server holds.
  void giveWayToServersCopies(const base::Value& rows);

  std::shared_ptr<PersonalMessageDAO> pmDao;
};
