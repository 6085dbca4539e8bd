/*
 * Carries personal-space posts between the outbox, the server's replies and the _space_personal
 * table. On a write, generateDic leaves the row in resourceDic(), where saveToDataBase picks it
 * up, so the dictionary has to exist before the save; setTask ties the task to the table and
 * generateJson supplies the body. The reply comes back through sentTaskSuccessed, which trades the
 * pending row for the server's post. Fetched pages take a separate path through saveResultFromDic,
 * and duel replies reach savePKSpaceMessage by the route registered at the end.
 */
#include "UI/Space/Handlers/PersonalSpaceHandler.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/PersonalSpaceDAO.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/SpacePostWrite.h"
#include "TabrinFoundation/Database/RowList.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(PersonalSpaceHandler, ResourceHandler)

namespace {

constexpr int kPostCampusHallSpace = 4;
constexpr int kPostGuestBookMessage = 12;

// Writes sent as 200034 (to another user's space) report their changes as 200035.
int postChangedTypeFor(int type) {
  return type == kSpaceMsgPublishToOtherSpace ? kSpaceMsgGuestBookChanged : kSpaceMsgPostsChanged;
}

}  // namespace

// TopicHandler runs this constructor too, so it starts out with the same command and URL and
// carries this DAO beside its own.
PersonalSpaceHandler::PersonalSpaceHandler() : spaceDao_(std::make_shared<PersonalSpaceDAO>()) {
  setCommand("POST");
  setUrl(ApiURL::user("/myspace/personal"));
}

PersonalSpaceHandler::~PersonalSpaceHandler() = default;

void PersonalSpaceHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  SpacePostWrite::keyTask(task, resource, kTableName);
}

void PersonalSpaceHandler::generateDic(const base::Value& resource) {
  setResourceDic(DMSpace::generatePersonalSpaceDictionary(resource.objectAs<DMSpace>(), 1));
}

void PersonalSpaceHandler::saveToDataBase(const base::Value& resource, int type) {
  auto post = resource.objectAs<DMSpace>();
  // A resource that is not a DMSpace, or a dictionary that generateDic could not fill, ends here
  // without a pending row.
  if (!post || !resourceDic().isDictionary()) return;
  if (post->spaceType != kPostCampusHallSpace) return;
  if (post->messageType != 0 && post->messageType != kPostGuestBookMessage) return;
  spaceDao_->save(resourceDic(), postChangedTypeFor(type), false);
}

base::Value PersonalSpaceHandler::generateJson(const base::Value& resource) {
  base::Value json = SpacePostWrite::body(resource);
  TLOG_TRACE("space message json: %@", json);
  return json;
}

void PersonalSpaceHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  // The page's rows go to the store as one compact list; the first row says which list a
  // refreshed page replaces.
  RowListFiller rows = spaceDao_->listFiller();
  bool guestBook = false;
  std::string owner, publisher;
  // The raw message count is a size hint; what gets cleared below depends on the rows that parsing
  // really delivered.
  rows.reserve(dic.valueForKeyPath("myspace.messages").count());
  DMPersonalSpace::forEachParsedRow(dic, [&](const DMPersonalSpace::ParsedRow& row) {
    // The list is still empty when the first row arrives, so this block must stay ahead of
    // rows.add.
    if (rows.count() == 0) {
      // Both fields must match: a first row with space_type 0 and message_type 12 makes a
      // guest-book page, while space_type 4 with message_type 12 is treated as a timeline.
      guestBook = row["space_type"].intValue() == 0 && row["message_type"].intValue() == kPostGuestBookMessage;
      owner = row["owner"].stringValue();
      publisher = row["publisher"].stringValue();
    }
    rows.add(row.entries());
  });
  // A page without rows names no owner or publisher, so a refresh that brings nothing leaves the
  // stored rows in place.
  if (refresh && rows.count() > 0) {
    if (guestBook) {
      // A guest-book page replaces that owner's guest-book messages and nothing else.
      spaceDao_->update(
          "DELETE FROM _space_personal WHERE _space_personal_owner = :owner AND "
          "_space_personal_message_type = '12'",
          base::Value::dictionary({{"owner", owner}}), 0, false);
    } else {
      // The publisher's rows of other message types, such as 12, survive this delete.
      spaceDao_->update(
          "DELETE FROM _space_personal WHERE _space_personal_publisher = :publisher AND "
          "(_space_personal_message_type = '0' OR _space_personal_message_type = '4000')",
          base::Value::dictionary({{"publisher", publisher}}), 0, false);
    }
  }
  // Saving has to follow the delete, whose condition would match the freshly stored rows as well.
  spaceDao_->save(rows.take(), type, false);
}

void PersonalSpaceHandler::saveSingleResultFromDic(const base::Value& dic, int type, bool) {
  const base::Value post = dic["spacemessage"];
  // A reply without a post still reaches save, with an empty value, under the caller's type.
  spaceDao_->save(post.isDictionary() ? DMPersonalSpace::parseSingleSpace(post) : base::Value(), type, false);
}

void PersonalSpaceHandler::sentTaskSuccessed(const base::Value& result, int type) {
  if (!result.isPresent()) return;
  const base::Value post = result["spacemessage"];
  // Without the server's copy the pending row stays: it is all the user has of the post.
  if (!post.isDictionary()) return;
  // The pending row is found by the task id, and it goes before the server's copy is saved so that
  // the two do not stand side by side.
  spaceDao_->deletePendingPost(getTaskId(result));
  base::Value row;
  // The message type picks the parser: 0 and 12 are plain posts, the two compete types need
  // parsePKSpace, and other types store nothing.
  switch (post["message_type"].intValue()) {
    case 0:
    case kPostGuestBookMessage:
      row = DMPersonalSpace::parseSingleSpace(post);
      break;
    case DMPersonalSpace::kHandHoldingMessageType:
    case DMPersonalSpace::kDuelMessageType:
      row = DMPersonalSpace::parsePKSpace(post);
      break;
    default:
      return;
  }
  if (row.isDictionary()) spaceDao_->save(row, postChangedTypeFor(type), false);
}

int PersonalSpaceHandler::getRefreshMessageType(const base::Value&) { return kSpaceMsgPostsChanged; }

// Both participants' copies share one message id, so the reply is parsed once and then written to
// the stored copies one by one, according to whose space each belongs to.
void PersonalSpaceHandler::savePKSpaceMessage(const base::Value& reply) {
  // "competeInfo" is preferred; "spacemessage" serves when the reply has no such dictionary.
  base::Value source = reply["competeInfo"];
  if (!source.isDictionary()) source = reply["spacemessage"];
  if (!source.isDictionary()) return;
  const base::Value duel = DMPersonalSpace::parsePKSpace(source);
  if (!duel.isDictionary()) return;
  const base::Value stored =
      spaceDao_->searchWithSQL("SELECT * FROM _space_personal WHERE _space_personal_message = :id",
                               base::Value::dictionary({{"id", duel["message"].stringValue()}}), 0, true);
  auto copies = stored.arrayRef();
  // This method updates copies that are already stored; it does not create one for a post the
  // table lacks.
  if (!copies || stored.count() == 0) return;
  for (const base::Value& copyRow : copies->items()) {
    // The reply is told from the side of duel["owner"], so that user's copy can take the parsed
    // row unchanged.
    if (copyRow["_space_personal_owner"].stringValue() == duel["owner"].stringValue()) {
      spaceDao_->save(duel, kSpaceMsgPostsChanged, false);
      continue;
    }
    // From here the row is the other participant's. It keeps its own owner and its
    // _space_personal_ column names, and fields the reply leaves out keep their stored values.
    base::Value row = copyRow.copy();
    if (duel["messageInfo"].isPresent()) row.set("_space_personal_messageInfo", duel["messageInfo"]);
    if (duel["extend_info"].isPresent()) {
      base::Value extend = record_fields::decodeJson(duel["extend_info"]);
      extend = extend.isDictionary() ? extend.copy() : base::Value::dictionary();
      // Read before "otherUser" is overwritten below, since this entry supplies the new name,
      // avatar and publisher. Example: the reply has owner A and otherUser B; B's copy ends up
      // with B as name and publisher, and with A as otherUser.
      const base::Value other = extend["otherUser"];
      if (other.isDictionary()) {
        row.set("_space_personal_name", other["name"]);
        row.set("_space_personal_avatar", other["avatar"]);
        base::Value publisher = other["publisher"];
        // The opponent's id may come as "publisher" or, failing that, as "id".
        if (!publisher.isPresent()) publisher = other["id"];
        // An opponent named by neither is no opponent: nothing more is stored.
        if (!publisher.isPresent()) return;
        row.set("_space_personal_publisher", publisher);
      }
      extend.set("otherUser", base::Value::dictionary({{"id", duel["owner"]},
                                                       {"name", duel["name"]},
                                                       {"avatar", duel["avatar"]}}));
      // The column holds JSON text, so the edited dictionary is written back as a string.
      row.set("_space_personal_extend_info", base::Value(base::Json::write(extend)));
    }
    spaceDao_->save(row, kSpaceMsgPostsChanged, false);
  }
}

// ---- routes ----

namespace {

// Registered at start-up, so the message finds its handler without any screen having created one;
// a fresh handler serves each message.
BASE_REGISTER_AT_START(MessageRoutes::add({
    // the reply of an accepted or answered duel challenge
    MessageRoutes::handler<PersonalSpaceHandler>(kTaskMsgStoreDuelPost, [](int, const base::Value& arg) {
      base::make<PersonalSpaceHandler>()->savePKSpaceMessage(arg);
    }),
}));

}  // namespace
