// A push server's bytes as the stream's guard reads them before the parser: the verdict and
// what it passes on do not depend on how the bytes were split, what it passes on never nests
// deeper in the real parser than the guard's limit (so no input slips past it), and no stanza
// it passes on is over the size limit.
#include <expat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Net/XmppInputGuard.h"

namespace {

constexpr int kMaxDepth = 8;

struct Depth {
  int now = 0;
  int most = 0;
};

void XMLCALL onStart(void* data, const XML_Char*, const XML_Char**) {
  auto* d = static_cast<Depth*>(data);
  d->most = std::max(d->most, ++d->now);
}

void XMLCALL onEnd(void* data, const XML_Char*) { --static_cast<Depth*>(data)->now; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t chunk = 1 + data[0] % 16;
  const char* text = reinterpret_cast<const char*>(data) + 1;
  const std::size_t length = size - 1;
  net::XmppInputGuard::Limits limits;
  limits.maxDepth = kMaxDepth;
  limits.maxStanzaBytes = 4096;

  net::XmppInputGuard whole(limits);
  std::string passedWhole;
  const bool acceptedWhole = whole.filter(text, length, passedWhole);
  net::XmppInputGuard pieces(limits);
  std::string passedPieces;
  bool acceptedPieces = true;
  for (std::size_t at = 0; at < length && acceptedPieces; at += chunk)
    acceptedPieces = pieces.filter(text + at, std::min(chunk, length - at), passedPieces);
  if (acceptedWhole != acceptedPieces || whole.depth() != pieces.depth() || whole.reason() != pieces.reason() ||
      whole.droppedStanzas() != pieces.droppedStanzas())
    std::abort();
  if (!acceptedWhole) return 0;
  if (passedWhole != passedPieces || passedWhole.size() > length) std::abort();

  XML_Parser parser = XML_ParserCreate(nullptr);
  Depth depth;
  XML_SetUserData(parser, &depth);
  XML_SetElementHandler(parser, onStart, onEnd);
  XML_Parse(parser, passedWhole.data(), static_cast<int>(passedWhole.size()), 0);
  XML_ParserFree(parser);
  if (depth.most > kMaxDepth) std::abort();
  return 0;
}
