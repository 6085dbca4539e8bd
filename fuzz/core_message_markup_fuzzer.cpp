// Message texts (posts, comments, personal messages: anyone's writing) read as markup: emoji
// and gift codes and mentions become pictures and mention elements; the result is laid out at a
// width with a line limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  static gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::shared_ptr<DMEmo>> gifts = {DMEmo::initwithName("", "gift/empty.png"),
                                               DMEmo::initwithName("rose", "gift/rose.png")};
  auto text = TTTabrinStyledText::textFromTabrinText(input, size % 2 == 0, size % 3 == 0, false,
                                                     gifts);
  if (size == 0 && text) std::abort();
  if (!text) return 0;
  const std::string plain = text->plainText();
  if (base::isValidUtf8(input) && !base::isValidUtf8(plain)) std::abort();
  text->setWidth(20 + data[0] % 200);
  text->setMaxnumOfLines(size % 4);
  if (text->height() < 0) std::abort();
  return 0;
}
