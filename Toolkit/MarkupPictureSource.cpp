#include "Toolkit/MarkupPictureSource.h"

#include <libxml/parser.h>

#include <climits>
#include <cstring>

namespace {

struct SourceState {
  xmlParserCtxtPtr context = nullptr;
  std::string source;
  bool failed = false;
};

void onStartElement(void* userData, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**,
                    int attributeCount, int, const xmlChar** attributes) {
  auto* state = static_cast<SourceState*>(userData);
  if (state->failed) return;
  // Each element decides anew: one without "src" names nothing.
  state->source.clear();
  // Five pointers per attribute: local name, prefix, URI, value start, value end.
  for (int i = 0; i < attributeCount; ++i) {
    const xmlChar** a = attributes + 5 * i;
    if (a[1] == nullptr && std::strcmp(reinterpret_cast<const char*>(a[0]), "src") == 0) {
      state->source.assign(reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3]));
      // Entities stay unsubstituted, so the parser hands an "&" of the text back escaped.
      for (std::size_t at = state->source.find("&#38;"); at != std::string::npos;
           at = state->source.find("&#38;", at + 1))
        state->source.replace(at, 5, "&");
    }
  }
}

void onError(void* userData, xmlErrorPtr) {
  auto* state = static_cast<SourceState*>(userData);
  if (state->failed) return;
  state->failed = true;
  if (state->context) xmlStopParser(state->context);
}

}  // namespace

std::string MarkupPictureSource::lastSource(std::string_view markup) {
  if (markup.empty() || markup.size() > static_cast<std::size_t>(INT_MAX)) return "";
  xmlSAXHandler handler;
  std::memset(&handler, 0, sizeof handler);
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = onStartElement;
  // No entity is looked up or declared: references stay unresolved and count as errors.
  handler.serror = onError;
  SourceState state;
  xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, &state, nullptr, 0, nullptr);
  if (!context) return "";
  state.context = context;
  xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA);
  xmlParseChunk(context, markup.data(), static_cast<int>(markup.size()), 1);
  // An entity declared in a document type is kept in a document the parser makes for it even
  // without a tree handler; the context does not own it.
  if (context->myDoc) xmlFreeDoc(context->myDoc);
  xmlFreeParserCtxt(context);
  return state.source;
}
