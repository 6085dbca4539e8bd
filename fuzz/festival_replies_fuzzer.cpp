// The festival-item pop-ups' reading of what the server sends: the "sum" reply, the open reply's
// reward and the pushed notice, and their HTML texts as styled text. Never a crash; every text
// becomes XHTML the styled-text reader takes; a reward's look always has a closing button, and
// only the kinds that act have an action button.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/StyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/RiceDumpling/Views/RiceGift.h"
#include "UI/RiceDumpling/Views/RiceStyledText.h"
#include "UI/RiceDumpling/Views/ScissorsRiceView.h"
#include "UI/RiceDumpling/Views/scissorsView.h"
#include "fuzz/FuzzSupport.h"

namespace {

void festivalCheckText(const std::string& html) {
  if (!TTTabrinStyledTextLabel::textFromXHTML(RiceStyledText::xhtmlFromHTML(html))) std::abort();
  auto text = RiceStyledText::textFromHTML(html, 262);
  if (!text || text->height() < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  // Line breaking on the measurer the other text targets use: what is checked is the markup
  // and the looks, and real shaping made this target a hundred times slower.
  static gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The bytes as an HTML text.
  festivalCheckText(input);

  const base::Value reply = base::Json::parse(input);
  // A "sum" reply.
  const ScissorsRiceView::Info info = ScissorsRiceView::readInfo(reply);
  festivalCheckText(ScissorsRiceView::htmlText(info, base::Value()));
  // A reward (the open reply's, or the one the root builds from a notice).
  for (const base::Value& reward : {reply["reward"], reply}) {
    const RiceGift::Look look = RiceGift::lookOf(reward);
    if (look.right.empty() || look.rightAction == RiceGift::Action::None) std::abort();
    if (look.left.empty() != (look.leftAction == RiceGift::Action::None)) std::abort();
    if (look.bare && (!look.left.empty() || !look.name.empty() || !look.picture.empty())) std::abort();
    festivalCheckText(reward.valueForKeyPath("base.desc").stringValue());
  }
  // A pushed notice.
  (void)scissorsView::itemType(reply);
  return 0;
}
