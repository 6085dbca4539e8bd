// StreamLocalFileResponse: the proxy's answer from a file already on the device (a local clip,
// or a remote file the downloader has kept whole). Symbolic links are followed to the file
// they name; byte ranges are the loopback server's.
#pragma once

#include <string>

#include "Platform/Net/LoopbackServer.h"
#include "Toolkit/URLComponents.h"

class StreamLocalFileResponse {
 public:
  // `fullURL` is the request's URL as the player used it.
  StreamLocalFileResponse(const std::string& path, const std::string& fullURL);

  const std::string& filePath() const { return filePath_; }
  const URLComponents& urlComponents() const { return urlComponents_; }
  net::HeaderList httpHeaders() const;
  std::string contentType() const;
  // The file response for the loopback server.
  net::LoopbackResponse response() const;

  // The content type of a media URL, the same rule for local and remote answers: the
  // extension of the `name` parameter, else of the `path` parameter, else one by `type`
  // (4 "mp3", 6 "amr", 5 "3gp", else "unkown"); the MIME type of that extension, else
  // "audio/<ext>" (type 4), "video/<ext>" (type 5) or "text/<ext>". An extension that is not
  // plain letters and digits counts as none.
  static std::string contentTypeFor(const URLComponents& url);

 private:
  std::string filePath_;
  URLComponents urlComponents_;
};
