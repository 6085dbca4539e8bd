// The core dispatcher's rows for the request engine, the outbox and the bus itself: engine
// calls, local chores, types recognised and ignored, results passed straight back.
#include "Platform/Net/ImageCache.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    // the engine and the outbox
    MessageRoutes::table(kTaskMsgCancelGet, [](int, const base::Value& arg) {
      if (arg.isString()) RequestEngineCalls::cancelRequest(arg.string(), "GET");
      return base::Value();
    }),
    MessageRoutes::table(kTaskMsgPostRequest, [](int type, const base::Value& arg) {
      RequestEngineCalls::postRequest(arg, type);
      return base::Value();
    }),
    MessageRoutes::table(kTaskMsgSynAfterForURL, [](int, const base::Value& arg) {
      return RequestEngineCalls::searchSynAfterWithURL(arg);
    }),
    MessageRoutes::table(kTaskMsgResendTask, [](int, const base::Value& arg) {
      // Every sender builds [task key, refresh type]; anything else does nothing.
      if (arg.isArray() && arg.count() == 2 && arg[0].isString()) {
        RequestEngineCalls::resendTaskByTaskId(arg[0].string(), arg[1].intValue());
      }
      return base::Value();
    }),
    // an attachment upload finished: its file is linked into the image cache under its new
    // address by the cloud-storage handler (its list-save entry takes this type)
    MessageRoutes::named(kTaskMsgLinkFileToCache, "SyncFileHandler",
                         [](ResourceHandler& handler, int type, const base::Value& arg) {
                           handler.saveResultFromDic(arg, type, false);
                         }),
    // the app went to the background: pictures kept in memory are dropped
    MessageRoutes::table(kTaskMsgEnteredBackground, [](int, const base::Value&) {
      net::ImageCache::shared()->clearMemory();
      return base::Value();
    }),
    MessageRoutes::ignored(kTaskMsgIgnored700470),
    MessageRoutes::ignored(kTaskMsgIgnored700579),
    // results passed straight back to the screens
    MessageRoutes::rebroadcast(kTaskMsgPickerSchoolChosen),
    MessageRoutes::rebroadcast(kTaskMsgSchoolSearchChosen),
    MessageRoutes::rebroadcast(kTaskMsgSchoolRebroadcast),
}));

}  // namespace
