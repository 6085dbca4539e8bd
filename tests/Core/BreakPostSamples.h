// Hand-holding posts (message type 13) as the server writes them, for tests of the plug-in and
// the list: the owner's and the partner's text and photo, both users with their profile values.
// Include from test files only.
#pragma once

#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

namespace break_samples {

// Builds base::Value trees in the server's shape from two plain structs, so a test sets only the
// fields it cares about. A Partner describes one side of a post, the owner as well as the other
// user, and a Post holds both. serverPost turns a Post into one entry, with photoItem and profile
// supplying the parts for each side, and areaReply wraps a list of entries as a reply. Several
// empty fields mean that a key or item is left out.
struct Partner {
  std::string user;
  std::string name;
  std::string birthday;       // "yyyy-MM-dd" or ""
  std::string constellation;  // "0".."11" or ""
  std::string photo;          // a picture of the download host's files folder; "" for none
  std::string meta = R"({"srcWidth":800,"srcHeight":600})";
};

// The defaults fill everything but id, which starts empty. The owner has a birthday and no
// constellation, the partner the reverse, so a single default post covers both cases.
struct Post {
  std::string id;
  long long time = 1700000000000;
  Partner owner{"20002", "林晓雨", "1995-04-25", "", "stage"};
  Partner partner{"20003", "周明", "", "6", "crowd"};
  int messageType = 13;
  bool deleted = false;
  std::string votes = "12";  // message-info "2"; "" for none
  std::string comments = "3";
  std::string shares = "1";
};

// The file details are a JSON string inside object_data, not a nested dictionary, and meta_data is
// a further JSON string within that, so a reader has to parse twice. A photo of "stage" gives
// /files/pk/stage.jpg and /files/pk/stage_s.jpg. An empty photo is filtered out by serverPost, not
// here.
inline base::Value photoItem(const Partner& side) {
  base::Value file = base::Value::dictionary({{"uri", base::Value("/files/pk/" + side.photo + ".jpg")},
                                              {"sub_uri", base::Value("/files/pk/" + side.photo + "_s.jpg")},
                                              {"type", base::Value(3)},
                                              {"user_id", base::Value(side.user)},
                                              {"name", base::Value("photo.jpg")}});
  if (!side.meta.empty()) file.set("meta_data", base::Value(side.meta));
  return base::Value::dictionary({{"type", base::Value("7")}, {"object_data", base::Value(base::Json::write(file))}});
}

// The value of sex hangs on the user id: "20002" gives "2" and any other id "1", so changing an id
// can change it too. An empty birthday or constellation is still written, as an empty string.
inline base::Value profile(const Partner& side) {
  return base::Value::dictionary({{"id", base::Value(side.user)},
                                  {"name", base::Value(side.name)},
                                  {"avatar", base::Value("/files/avatar_" + side.user + ".jpg")},
                                  {"sex", base::Value(side.user == "20002" ? "2" : "1")},
                                  {"birthday", base::Value(side.birthday)},
                                  {"constellation", base::Value(side.constellation)}});
}

inline base::Value serverPost(const Post& p) {
  base::Value items = base::Value::array(
      {base::Value::dictionary({{"type", base::Value("0")}, {"item", base::Value(p.owner.user)},
                                {"message", base::Value("一起去看海吧")}}),
       base::Value::dictionary({{"type", base::Value("0")}, {"item", base::Value(p.partner.user)},
                                {"message", base::Value("好呀")}})});
  // Photos follow the two texts, owner first. Without an owner photo the partner's moves up to
  // index 2, so its side is told by user_id, not by position.
  if (!p.owner.photo.empty()) items.append(photoItem(p.owner));
  if (!p.partner.photo.empty()) items.append(photoItem(p.partner));
  base::Value info = base::Value::dictionary();
  // With no votes, messageInfo still goes into the post, as an empty dictionary.
  if (!p.votes.empty()) info.set("2", base::Value(p.votes));
  base::Value post = base::Value::dictionary(
      {{"message", base::Value(p.id)},
       {"owner", base::Value(p.owner.user)},
       {"space_type", base::Value("0")},
       {"message_type", base::Value(std::to_string(p.messageType))},
       {"messageInfo", info},
       {"realtimeInfo", base::Value::dictionary({{"comment_count", base::Value(p.comments)},
                                                 {"commendation_count", base::Value("0")},
                                                 {"share_count", base::Value(p.shares)}})},
       {"content", base::Value::dictionary({{"publisher", base::Value(p.owner.user)},
                                            {"name", base::Value(p.owner.name)},
                                            {"avatar", base::Value("/files/avatar_" + p.owner.user + ".jpg")},
                                            {"time", base::Value(std::to_string(p.time))},
                                            {"content", items}})},
       {"otherUsers", base::Value::array({profile(p.owner), profile(p.partner)})}});
  // The key exists only on a deleted post, and its value is the string "true", not a boolean.
  if (p.deleted) post.set("delete", base::Value("true"));
  return post;
}

// Posts keep the order given; they are not sorted by time. An empty list still yields an infos
// array.
inline base::Value areaReply(const std::vector<Post>& posts, const std::string& before = "") {
  base::Value infos = base::Value::array();
  for (const auto& p : posts) infos.append(serverPost(p));
  base::Value area = base::Value::dictionary({{"infos", infos}});
  if (!before.empty()) area.set("before", base::Value(before));
  return base::Value::dictionary({{"area", area}});
}

// Posts made this way differ only in id and time, and share the same two users.
inline Post postAt(const std::string& id, long long time) {
  Post p;
  p.id = id;
  p.time = time;
  return p;
}

}  // namespace break_samples
