/*
 * Answers a media request from a file on the device, with a content type worked out from the
 * request's URL and not from the file. The constructor settles the path once, and response() joins
 * it with the type. The type rule is static because the remote answer uses it as well.
 */
#include "TabrinData/Proxy/StreamLocalFileResponse.h"

#include <stdlib.h>

#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"

namespace {

// The extension may go straight into a Content-Type value, so anything but 1 to 16 ASCII letters
// and digits is dropped.
std::string plainExtension(const std::optional<std::string>& name) {
  if (!name) return {};
  std::string ext = base::pathExtension(*name);
  if (ext.empty() || ext.size() > 16) return {};
  for (char c : ext)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return {};
  return ext;
}

}  // namespace

StreamLocalFileResponse::StreamLocalFileResponse(const std::string& path, const std::string& fullURL)
    : urlComponents_(fullURL) {
  // realpath() returns null when the path cannot be resolved; the given path is then kept, and
  // free() accepts the null.
  char* resolved = ::realpath(path.c_str(), nullptr);
  filePath_ = resolved ? resolved : path;
  ::free(resolved);
}

std::string StreamLocalFileResponse::contentTypeFor(const URLComponents& url) {
  int type = 0;
  if (auto t = url.paramaterValueForKey("type")) type = base::Value(*t).intValue();
  std::string ext = plainExtension(url.paramaterValueForKey("name"));
  if (ext.empty()) ext = plainExtension(url.paramaterValueForKey("path"));
  if (ext.empty()) ext = type == 4 ? "mp3" : type == 6 ? "amr" : type == 5 ? "3gp" : "unkown";
  std::string mime = net::LoopbackServer::mimeTypeForExtension(ext);
  if (!mime.empty()) return mime;
  // Reached for an extension without a known MIME type: if "xyz" is one, type 4 gives "audio/xyz"
  // and type 0 "text/xyz".
  return (type == 4 ? "audio/" : type == 5 ? "video/" : "text/") + ext;
}

std::string StreamLocalFileResponse::contentType() const { return contentTypeFor(urlComponents_); }

net::HeaderList StreamLocalFileResponse::httpHeaders() const {
  return {{"Content-Type", contentType()}};
}

net::LoopbackResponse StreamLocalFileResponse::response() const {
  auto r = net::LoopbackResponse::file(filePath_, contentType());
  r.headers = httpHeaders();
  return r;
}
