// The one way to build a request URL of the API.
//
//   ApiURL::user("/campus/relation/%@", {friendId})  // "<api base>/<user id>/campus/relation/<id>"
//   ApiURL::make("/0/campus/school/time?after=%@", {stamp})
//
// Every text put in place of a "%@" is escaped as one URL component (everything but
// A-Z a-z 0-9 - . _ ~ becomes "%XX"), whether it stands in the path or in the query, so an id
// from a caller or the server can never add a path segment, a query key or a fragment. Plain
// digit and UUID ids pass unchanged. The format itself is taken as it stands.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

class ApiURL {
 public:
  ApiURL() = delete;

  // The API base, read from the setting "api_base" at each call.
  static std::string base();
  // The API base followed by `pathFormat` with its "%@" replaced, in order, by `parts`
  // (escaped). A "%@" without a part stays as it is; extra parts are ignored.
  static std::string make(std::string_view pathFormat,
                          std::initializer_list<std::string_view> parts = {});
  // As make(), with "/<current user id>" between the base and the path.
  static std::string user(std::string_view pathFormat,
                          std::initializer_list<std::string_view> parts = {});
  // The web bridge's path, relative to the API base: a "/"-rooted path and query only, taken
  // as it stands. Paths with "..", "//", a scheme, a host or a backslash are refused ("").
  static std::string forRelativePath(std::string_view relativePath);
};
