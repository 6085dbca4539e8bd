// A fun test (a personality test) as the test lists and the home feed show it. The server
// delivers tests as space posts: the test's own data is the JSON text in the "object_data" of
// the post's last content item ({"title", "url", "logo", "cover"}), its id that item's "item",
// and the post's live counters give its praise and comment counts. Never stored.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMGame : public base::Object {
  BASE_DECLARE_CLASS(DMGame)

 public:
  bool shareFlag = false;  // the current user has shared the test
  std::string gameId;
  std::string title;
  std::string url;         // the test's web page
  std::string logo;
  std::string cover;
  std::string commendation_count;
  std::string comment_count;
  std::string ownerId;
  std::string spaceId;

  // One record per post, in order.
  static std::vector<std::shared_ptr<DMGame>> parseObjectDataArr(const base::Value& posts);
  void parseSingleGame(const base::Value& post);
  // Sets title, url, logo and cover from the JSON object text; anything else leaves them.
  void parseSingleObjectData(const base::Value& objectData);
};
