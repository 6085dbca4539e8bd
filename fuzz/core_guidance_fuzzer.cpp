// A guidance page description from the server (JSON): the page model must end, keep every
// area inside the frames a finite page gives, and never divide by the server's design size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/BtnItem.h"
#include "TabrinData/DataModel/DMGuidence.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value description =
      base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  auto page = base::make<DMGuidence>();
  page->parseElementFromServer(description, gfx::Rect(0, 0, 320, 480));
  const gfx::Rect content = page->contentFrame;
  if (content.width() != 0 && content.width() != 320) std::abort();
  if (!std::isfinite(content.height())) std::abort();
  if (page->btnItemArr.size() > size) std::abort();  // every area takes some of the text
  return 0;
}
