// The messages a page posts to the engine's handler (the watch script's focus, field and scroll
// reports, or anything a page's own script sends there): never a crash, and a focused field's
// box is either left out or a finite one with a size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Kit/WebPageMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ui::WebPageMessage message = ui::parseWebPageMessage(text);
  const gfx::Rect& field = message.field;
  const bool given = field.width() != 0 || field.height() != 0;
  const bool placed = message.kind == ui::WebPageMessage::Kind::Focus || message.kind == ui::WebPageMessage::Kind::FieldMoved;
  if (message.kind == ui::WebPageMessage::Kind::FieldMoved && !given) std::abort();
  if (given && (!placed || !(field.width() > 0) || !(field.height() > 0) || !std::isfinite(field.x()) ||
                !std::isfinite(field.y()) || !std::isfinite(field.width()) || !std::isfinite(field.height())))
    std::abort();
  return 0;
}
