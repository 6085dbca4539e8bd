// The least root screen: the first screen registered with the bus, which takes the results
// no other screen claimed.
//
//   - Every result is first offered to the plug-ins in load order (handleOnRootController);
//     the first that takes it ends the walk; otherwise customHandleMessage decides, which in
//     this base does the following.
//   - The result of an outbox task ("key_task" in the argument) goes to a fresh object of the
//     handler class stored with the task ("_task_handler"), else of the class recorded for
//     the type in the session's messageHandlerDic: sentTaskSuccessed for result 0,
//     sentTaskFailedwithData otherwise. Only registered classes derived from
//     ResourceHandler are created; any other name is refused.
//   - A successful server result of a type with a save message (700112 -> 700116) is sent on
//     as that save message with the reply as argument.
//   - When a save message's completion comes back (result 0), its follow-up read runs
//     synchronously (700116 -> 700120) and its rows go to didRead().
#pragma once

#include <map>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Platform/Kit/NavigationController.h"

// The root screen is also the delegate of the navigation controller that holds it.
class TabrinRootController : public BaseViewController, public ui::NavigationControllerDelegate {
  BASE_DECLARE_CLASS(TabrinRootController)

 public:
  static constexpr int kTaskMsgNoticeList = ::kTaskMsgNoticeList;
  static constexpr int kTaskMsgSaveNotice = ::kTaskMsgSaveNotices;
  static constexpr int kTaskMsgReadNotice = ::kTaskMsgReadNotices;

  TabrinRootController();

  bool handleMessage(int type, int result, base::Value arg) override;
  // The results no plug-in took: the save messages and follow-up reads below. The app's root
  // screen overrides it with its own result routing.
  virtual bool customHandleMessage(int type, int result, base::Value arg);

  // The outcome of an outbox task to a fresh handler object. False when no usable class.
  static bool handleTaskOutcome(int type, int result, const base::Value& arg);
  // A successful result with a save message is sent on as that save; a save's completion
  // runs its follow-up read. True when one of them ran.
  bool routeSaveOrFollowUp(int type, int result, const base::Value& arg);

  void setSaveMessage(int resultType, int saveType) { saveMessages_[resultType] = saveType; }
  void setFollowUpRead(int saveType, int readType) { followUps_[saveType] = readType; }

  // The rows of the last follow-up read of each read type.
  base::Value lastRead(int readType) const;

 protected:
  // After a follow-up read (the home page shows its bubble from here).
  virtual void didRead(int readType, const base::Value& rows);

 private:
  std::map<int, int> saveMessages_;
  std::map<int, int> followUps_;
  std::map<int, base::Value> lastRead_;
};
