/*
 * Supplies the steps in which result entries differ from the other posts of CampusSpaceHandler:
 * the table, how a row is built from a post being published, a single server object or a fetched
 * page, which rows a delete covers, and the message types reported. Each route makes a fresh
 * handler and sets the owner id before handing over the argument; publishing takes the owner from
 * the post, saving a page takes it from the request URL.
 */
#include "TabrinData/MessageHandle/ResourceHandle/ActivityResultCatagoryHandler.h"

#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(ActivityResultCatagoryHandler, CampusSpaceHandler)

namespace {
constexpr const char* kResultMessageType = "1710";
}  // namespace

ActivityResultCatagoryHandler::ActivityResultCatagoryHandler() : CampusSpaceHandler("_space_personal") {}

int ActivityResultCatagoryHandler::getRefreshMessageType(const base::Value&) { return 0; }

// Cuts at the first "/", "?" or "#" after the marker, or takes the rest of the text:
// ".../campus/myspace/42/list?page=2" gives "42". A marker followed directly by one of these gives
// "", the same as no marker.
std::string ActivityResultCatagoryHandler::ownerFromURL(const std::string& url) {
  static constexpr std::string_view kMarker = "/campus/myspace/";
  const auto at = url.find(kMarker);
  if (at == std::string::npos) return {};
  const auto start = at + kMarker.size();
  const auto end = url.find_first_of("/?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

base::Value ActivityResultCatagoryHandler::pendingRow(const base::Value& post, int status) const {
  return DMSpace::generatePersonalSpaceDictionary(post.objectAs<DMSpace>(), status);
}

// An item that is no dictionary gives an empty value and does not reach the parser.
base::Value ActivityResultCatagoryHandler::serverRow(const base::Value& item) const {
  return item.isDictionary() ? DMPersonalSpace::parseSingleSpace(item) : base::Value();
}

base::Value ActivityResultCatagoryHandler::pageRows(const base::Value& reply) const {
  return DMPersonalSpace::parseSpace(reply);
}

void ActivityResultCatagoryHandler::deleteOwnerRows(const std::string& owner) {
  // Only the owner's result entries: the owner's other posts stay.
  postDao->deleteByParam(base::Value::dictionary({{"_space_personal_owner", owner},
                                                  {"_space_personal_message_type", kResultMessageType}}),
                         0, false);
}

// The task type plays no part here or in confirmedType.
int ActivityResultCatagoryHandler::writtenType(int) const { return kTaskMsgActivityWallStored; }

int ActivityResultCatagoryHandler::confirmedType(int) const { return kTaskMsgResultCategoryStored; }

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<ActivityResultCatagoryHandler>(kTaskMsgPublishResultCategory, [](int type, const base::Value& arg) {
      auto handler = base::make<ActivityResultCatagoryHandler>();
      if (auto post = arg.objectAs<DMSpace>()) handler->initWithOwnerID(post->owner);
      handler->handleCommonResource(arg, type);
    }),
    MessageRoutes::handler<ActivityResultCatagoryHandler>(kTaskMsgSaveResultCategories, [](int type, const base::Value& arg) {
      const std::string owner = ActivityResultCatagoryHandler::ownerFromURL(arg["VxUploadModule_url"].stringValue());
      // A page whose URL names no owner is dropped here, before a handler exists, since its rows
      // could not be tied to a space.
      if (owner.empty()) return;
      auto handler = base::make<ActivityResultCatagoryHandler>();
      handler->initWithOwnerID(owner);
      handler->saveResultFromDic(arg, type, arg["refresh_flag"].boolValue());
    }),
}));

}  // namespace
