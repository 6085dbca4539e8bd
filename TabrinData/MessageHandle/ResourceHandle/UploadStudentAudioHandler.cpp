#include "TabrinData/MessageHandle/ResourceHandle/UploadStudentAudioHandler.h"

#include "Platform/Base/Format.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

BASE_REGISTER_CLASS(UploadStudentAudioHandler, WallPageHandler)

UploadStudentAudioHandler::UploadStudentAudioHandler() {
  setCommand("PUT");
  setUrl(userURL("/campus/student/audio"));
}
