// What the media engine reports when a file or stream cannot be opened or played: a domain, a
// code, a short description and, when known, the reason behind it (both shown to the user).
#pragma once

#include <string>

namespace media {

struct MediaError {
  // The engine's catch-all code: the source could not be read (connection refused, an HTTP
  // error, a file that vanished) or decoding broke down midway.
  static constexpr int kUnknown = -11800;
  static constexpr const char* kDomain = "MediaErrorDomain";

  std::string domain;
  int code = 0;
  std::string localizedDescription;
  std::string localizedFailureReason;  // "" when the engine knows no reason

  explicit operator bool() const { return code != 0 || !domain.empty(); }
};

}  // namespace media
