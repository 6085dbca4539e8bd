#include "TabrinData/MessageHandle/ResourceHandle/UploadStudentAudioHandler.h"

#include "Platform/Base/Format.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(UploadStudentAudioHandler, WallPageHandler)

UploadStudentAudioHandler::UploadStudentAudioHandler() {
  setCommand("PUT");
  setUrl(ApiURL::user("/campus/student/audio"));
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<UploadStudentAudioHandler>(kTaskMsgUploadStudentAudio),
}));

}  // namespace
