// Which open page a server result belongs to. Every reply carries the address of its request
// under "VxUploadModule_url"; a page takes a result only when one whole segment of that
// address's path is the page's item id. Finding the id anywhere in the text is not enough: the
// page of post "12" must leave the replies for post "123" (or "512") to their own pages. Nor do
// the segments that name people count: the sender's own id at the user root and a space's
// owner where the path's shape tells it are user ids, and a post whose id happens to equal one
// must not take the likes, comments and deletes of another post.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {
class Value;
}
namespace net {
class Url;
}

// True when the path of the request address in `arg` ("VxUploadModule_url") has a segment that
// equals `itemId`, the segments naming people (the user root, a space's owner) aside. An empty
// id, a reply without an address, an address that is not text or does not parse names no item.
bool requestPathNamesItem(const base::Value& arg, const std::string& itemId);
// The same, for a segment `itemId` right after a segment `parent` ("pk" for "/pk/<duel>"), so
// that an id standing elsewhere in the path (a user id, another list's id) does not count. The
// parent names the place, so a space's owner after "myspace" counts here.
bool requestPathNamesItemAfter(const base::Value& arg, const std::string& parent, const std::string& itemId);
// True when the request path below the sender's user root is exactly `shape`, segment by
// segment, an empty piece standing for any one segment. A delete's address tells what it
// deletes only by its shape: "/myspace/<a>/<b>" is a post's comment, "/campus/myspace/<a>/<b>"
// a hall post of space <a>; the page that asks knows which shape the delete it awaits has.
bool requestPathIs(const base::Value& arg, std::initializer_list<std::string_view> shape);
// The deletes of the space pages, by the shapes of their addresses: a comment of post `postId`
// ("/myspace/<post>/<comment>"), the user's own post ("/myspace/<post>") and a hall post of
// space `owner` ("/campus/myspace/<owner>/<post>"). An empty id is no delete's.
bool requestDeletesCommentOf(const base::Value& arg, const std::string& postId);
bool requestDeletesOwnPost(const base::Value& arg, const std::string& postId);
bool requestDeletesHallPost(const base::Value& arg, const std::string& owner, const std::string& postId);
// True when the request reads or writes the space of `owner`: the segment after the path's first
// "myspace" (a user, or a group's station for an activity's wall) is that id. An empty id is
// no space.
bool requestIsInSpace(const base::Value& arg, const std::string& owner);
// The decoded segments of that request path, in order (empty segments left out); none when
// there is no usable address. Segments are cut on the slashes as sent, so an escaped slash
// stays inside its segment.
std::vector<std::string> requestPathSegments(const base::Value& arg);
// The same segments of an address already parsed.
std::vector<std::string> requestPathSegments(const net::Url& url);
// The request address in `arg` ("VxUploadModule_url", text or a URL object) parsed; none when
// there is no usable address.
std::optional<net::Url> requestURLOf(const base::Value& arg);
// The decoded value of query parameter `key` of that request address (the first when it
// repeats); none when there is no usable address or no such parameter.
std::optional<std::string> requestQueryValue(const base::Value& arg, std::string_view key);
