/*
 * Connects the ball-toss task messages to the stored hand-holding rows. The plug-in registers
 * itself when the program starts and is then asked by message type: whether a request is a plain
 * GET, what a read of stored rows returns, and whether an answer arriving at the root should be
 * saved. Each handler returns false for types it doesn't know.
 */
#include "UI/Xiuqiu/XiuqiuExtension.h"

#include "Platform/Base/Object.h"
#include "TabrinCampusDatabase/DAO/BreakAreaDao.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TFMessage.h"
#include "UI/Space/Models/DMPersonalSpace.h"

namespace {

// The lambda runs during static initialisation; its `true` merely gives the macro a value.
BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<XiuqiuExtension>());
  return true;
}());

base::Value readAllBreakRows() {
  return BreakAreaDao().searchWithSQL(DMBreakSpace::kBreakAreaListSQL, kTaskMsgReadBreakArea, true);
}

// The stored rows of one post, by [message id, owner id]; any other argument reads nothing.
base::Value readBreakRowsOf(const base::Value& key) {
  // The count is checked before key[0] and key[1] are used; an empty Value is the result for a
  // malformed key.
  if (!key.isArray() || key.count() != 2) return base::Value();
  return BreakAreaDao().searchWithSQL(
      DMBreakSpace::kBreakSpaceByKeySQL,
      DMBreakSpace::breakSpaceKeyParameters(key[0].stringValue(), key[1].stringValue()),
      kTaskMsgReadBreakSpace, true);
}

}  // namespace

// The table comes with the core schema.
void XiuqiuExtension::updateDBOnLaunching(TFDatabase&) {}

// A new request type of this plug-in has to be listed here to be reported as a GET.
bool XiuqiuExtension::autoHttpGetTaskMsg(int type) {
  switch (type) {
    case kTaskMsgBallArea:
    case kTaskMsgBreakAreaFirst:
    case kTaskMsgBreakAreaMore:
    case kTaskMsgBreakInfo:
    case kTaskMsgBallPlainGet:
      return true;
    default:
      return false;
  }
}

bool XiuqiuExtension::handleResourceMessage(TFMessage& message) {
  switch (message.taskMsg()) {
    case kTaskMsgReadBreakArea:
      message.setReturnResult(readAllBreakRows());
      return true;
    case kTaskMsgReadBreakSpace:
      message.setReturnResult(readBreakRowsOf(message.argument()));
      return true;
    default:
      return false;
  }
}

bool XiuqiuExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int type, int result,
                                             base::Value arg) {
  switch (type) {
    case kTaskMsgBreakAreaFirst:
    case kTaskMsgBreakAreaMore:
      // A failed page keeps the stored rows; the list reports failures itself.
      if (result == 0) BreakAreaDao().saveList(arg, kTaskMsgBreakAreaStored, type == kTaskMsgBreakAreaFirst);
      // True even after a failure: the message counts as handled although nothing was saved.
      return true;
    case kTaskMsgBreakInfo:
      // Both the answer and the parsed row must be dictionaries before anything is stored; the
      // single row is wrapped in an array for save().
      if (result == 0 && arg["competeInfo"].isDictionary()) {
        const base::Value row = DMPersonalSpace::parseBreakSpace(arg["competeInfo"]);
        if (row.isDictionary()) BreakAreaDao().save(base::Value::array({row}), kTaskMsgBreakInfoStored, false);
      }
      return true;
    default:
      return false;
  }
}
