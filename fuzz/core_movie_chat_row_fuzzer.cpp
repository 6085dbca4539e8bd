// A group chat row as the full-screen player's chat line shows it (anyone's name, message and
// the JSON list of the gifts it shows): the name is cut without splitting a character and
// stays text (only the host mark is ever an element), and the row is at least 35 high.
// Input: the first byte picks whether the sender is the host; then the name, the message and
// the gift list, separated by "\n--\n".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/StyledNode.h"
#include "Platform/Graphics/StyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Theater/Views/MovieChatTableViewCell.h"
#include "fuzz/FuzzSupport.h"

namespace {

int elementsOf(const std::vector<std::shared_ptr<gfx::StyledNode>>& nodes, const std::string& allowed) {
  int found = 0;
  for (const auto& node : nodes) {
    if (!node) continue;
    if (node->isElement() && !node->className.empty()) {
      if (node->className != allowed) std::abort();
      ++found;
    }
    found += elementsOf(node->children, allowed);
  }
  return found;
}

std::string nextPart(std::string_view& rest) {
  constexpr std::string_view kSeparator = "\n--\n";
  const std::size_t at = rest.find(kSeparator);
  std::string part(rest.substr(0, at));
  rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + kSeparator.size());
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  static gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  if (size < 1) return 0;
  const bool fromHost = data[0] % 2 == 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string name = nextPart(rest);
  const std::string text = nextPart(rest);
  const std::string specialEmo(rest);

  const std::string shown = MovieChatTableViewCell::displayName(name);
  if (base::isValidUtf8(name)) {
    if (!base::isValidUtf8(shown)) std::abort();
    if (base::utf16Length(shown) > MovieChatTableViewCell::kShortNameLength + 3 &&
        base::utf16Length(name) > MovieChatTableViewCell::kWholeNameLimit)
      std::abort();
  }

  const base::Value row = base::Value::dictionary({{"_groups_chat_publisher", "50002"},
                                                   {"_groups_chat_name", name},
                                                   {"_groups_chat_avatar", "avatar/1.png"},
                                                   {"_groups_chat_text", text},
                                                   {"_groups_chat_special_emo", specialEmo}});
  const std::string host = fromHost ? "50002" : "50003";
  auto cell = MovieChatTableViewCell::create();
  cell->setFrame(gfx::Rect(0, 0, 150, 60));
  cell->updateWithPM(row, host);
  cell->layoutIfNeeded();
  if (base::isValidUtf8(name)) {
    // An escaped name always reads; whatever it holds, the host mark is its only element.
    const auto& line = cell->nameLabel()->text();
    if (!line) std::abort();
    if (elementsOf(line->rootNodes(), "redBox") != (fromHost ? 1 : 0)) std::abort();
  }
  const double height = MovieChatTableViewCell::getCellHeight(row, 150);
  if (!std::isfinite(height) || height < 35) std::abort();
  cell.reset();
  fuzz::drainMainLoop();
  return 0;
}
