// The core dispatcher's rows for posts of the personal, campus and duel spaces, topics,
// comments, news comments and reports that are answered by table objects, by the engine or by
// the handlers of the space features (found by class name). The space handlers of the core
// register their own rows.
#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/CampusSpaceDAO.h"
#include "TabrinCampusDatabase/DAO/PKAreaDAO.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/CampusMessageHandle.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"

namespace {

using Row = MessageRoutes::Row;

// [URL, resource] (at least two elements): the resource written to that URL; anything else,
// nil included, writes nothing.
void writeToGivenURL(ResourceHandler& handler, int type, const base::Value& arg) {
  if (!arg.isArray() || arg.count() < 2) return;
  handler.setUrl(arg[0].stringValue());
  handler.handleCommonResource(arg[1], type);
}

// A post of the personal space: [URL, resource] as above, or a bare resource posted to the
// user's own space page.
void writePersonalPost(ResourceHandler& handler, int type, const base::Value& arg) {
  if (arg.isArray()) return writeToGivenURL(handler, type, arg);
  if (!arg.isPresent()) return;
  handler.setUrl(ApiURL::user("/myspace/page"));
  handler.handleCommonResource(arg, type);
}

// A comment (a DMSpace carrying it); the URL follows the kind of space the commented post
// lives in. A kind that takes no comments leaves the URL unset, and the handler refuses it.
void writeSpaceComment(ResourceHandler& handler, int type, const base::Value& arg) {
  auto post = arg.objectAs<DMSpace>();
  if (!post) return;
  switch (post->spaceType) {
    case 0:
      handler.setUrl(ApiURL::user("/myspace/%@/%@/comment", {post->owner, post->messageId}));
      break;
    case 1:
    case 5:
      handler.setUrl(ApiURL::user("/enterprise/1/group/%@/spacemessage/%@/comment", {post->owner, post->messageId}));
      break;
    case 4:
      handler.setUrl(ApiURL::user("/campus/myspace/%@/%@", {post->owner, post->messageId}));
      break;
    default:
      break;
  }
  handler.handleCommonResource(arg, type);
}

// The request URL of a delete: the path with the argument as its one part.
std::function<std::string(const base::Value&)> spaceUserPath(const char* format) {
  return [format](const base::Value& arg) { return ApiURL::user(format, {arg.stringValue()}); };
}

Row readCampusPosts(int type) {
  return MessageRoutes::table(type, [](int t, const base::Value& arg) {
    return std::make_shared<CampusSpaceDAO>()->search(
        base::Value::dictionary({{"_space_campus_owner", arg}}), "_space_campus_time", "DESC", t,
        false);
  });
}

Row saveComments(int type, bool refresh) {
  return MessageRoutes::named(type, "SpaceCommentHandle",
                              [refresh](ResourceHandler& handler, int t, const base::Value& arg) {
                                handler.saveResultFromDic(arg, t, refresh);
                              });
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    // campus posts
    readCampusPosts(kTaskMsgReadCampusPosts),
    readCampusPosts(kTaskMsgReadCampusPosts237),
    // personal space posts and topics
    MessageRoutes::named(kTaskMsgHomePageShowPosted, "PersonalSpaceHandler", writePersonalPost),
    MessageRoutes::named(kTaskMsgDuelPosted, "PersonalSpaceHandler", writePersonalPost),
    MessageRoutes::named(kTaskMsgPersonalPostAtURL, "PersonalSpaceHandler", writeToGivenURL),
    MessageRoutes::named(kTaskMsgPersonalPostAtURL266, "PersonalSpaceHandler", writeToGivenURL),
    MessageRoutes::named(kTaskMsgPublishTopic, "TopicHandler",
                         [](ResourceHandler& handler, int type, const base::Value& arg) {
                           handler.setUrl(ApiURL::user("/myspace/page?anonymous=%@",
                                                       {arg[1].boolValue() ? "1" : "0"}));
                           handler.handleCommonResource(arg[0], type);
                         }),
    // duels
    MessageRoutes::table(kTaskMsgReadDuelAreas, [](int type, const base::Value&) {
      return std::make_shared<PKAreaDAO>()->searchWithSQL(
          "select * from _pk_area order by _pk_area_time DESC", type, true);
    }),
    // comments on posts and on shared test results
    saveComments(kTaskMsgSaveSpaceComments, true),
    saveComments(kTaskMsgSaveMoreSpaceComments, false),
    MessageRoutes::named(kTaskMsgPublishSpaceComment, "SpaceCommentHandle", writeSpaceComment),
    MessageRoutes::named(kTaskMsgPublishSpaceComment610, "SpaceCommentHandle", writeSpaceComment),
    MessageRoutes::named(kTaskMsgPublishTestComment, "SpaceCommentHandle",
                         [](ResourceHandler& handler, int type, const base::Value& arg) {
                           auto post = arg.objectAs<DMSpace>();
                           if (!post) return;
                           handler.setUrl(ApiURL::user("/test/space/%@/%@/comment", {post->owner, post->messageId}));
                           handler.handleCommonResource(arg, type);
                         }),
    // news comments stored locally
    MessageRoutes::own(kTaskMsgReadNewsComments, [](CampusMessageHandle& self, int type, const base::Value& arg) {
      return self.handleTaskMsgGetNewsCommentsFromDB(arg, type);
    }),
    // reporting a post: [post owner or kind, post id]
    MessageRoutes::table(kTaskMsgReportPost, [](int type, const base::Value& arg) {
      RequestEngineCalls::postRequest(
          base::Value(ApiURL::user("/support/%@/%@", {arg[0].stringValue(), arg[1].stringValue()})),
          type);
      return base::Value();
    }),
    // deletes of posts, photos and news comments
    DeleteResourceHandler::route(kTaskMsgDeleteCampusPost, {"_space_campus", kTaskMsgCampusPostsStored, spaceUserPath("/myspace/%@")}),
    DeleteResourceHandler::route(kTaskMsgDeleteActivityWallPost, {"_space_campus", kTaskMsgActivityWallStored, spaceUserPath("/myspace/%@")}),
    DeleteResourceHandler::route(kTaskMsgDeletePhoto, {"_photo_wall", kTaskMsgPhotoWallChanged, spaceUserPath("/myspace/%@")}),
    // [news id, comment id]
    DeleteResourceHandler::route(kTaskMsgDeleteNewsComment, {"_news_comments", kTaskMsgCommentsChanged, [](const base::Value& arg) {
      return ApiURL::user("/information/%@/%@", {arg[0].stringValue(), arg[1].stringValue()});
    }}),
}));

}  // namespace
