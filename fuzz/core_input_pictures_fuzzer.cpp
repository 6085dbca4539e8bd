// Text in an emoji input (typed, pasted, a draft, a message copied from anyone) shown with its
// codes as pictures: the codes are found in the text, and edits at positions taken from the
// input keep the caret and selection out of every code, the text valid UTF-8, and backspace
// taking a code whole. The pictures lie inside the text's height, none over another.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/TextView.h"
#include "UI/Common/Views/Phiz/PhizInputPictures.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Every "[...]" of at most 13 bytes is a picture, so the edits meet codes whatever the emoji list.
std::vector<ui::InlinePicture> everyBracketed(std::string_view text) {
  static const auto image = gfx::Image::blank(2, 2);
  std::vector<ui::InlinePicture> found;
  for (std::size_t open = text.find('['); open != std::string_view::npos; open = text.find('[', open + 1)) {
    const std::size_t close = text.find(']', open);
    if (close == std::string_view::npos) break;
    if (close - open <= 13) found.push_back({open, close + 1, image});
  }
  return found;
}

void check(const ui::TextView& view) {
  if (!base::isValidUtf8(view.text())) std::abort();
  const auto range = view.selectedRange();
  const std::size_t from = base::substringToIndex(view.text(), range.location).size();
  const std::size_t to = base::substringToIndex(view.text(), range.location + range.length).size();
  for (const auto& picture : view.inlinePictures()) {
    if (picture.end > view.text().size() || picture.start >= picture.end) std::abort();
    if ((from > picture.start && from < picture.end) || (to > picture.start && to < picture.end)) std::abort();
  }
  const auto rects = view.inlinePictureRects();
  if (rects.size() != view.inlinePictures().size()) std::abort();
  const double height = view.sizeThatFits(gfx::Size(view.bounds().width(), 0)).height;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].minY() < ui::TextView::kTextInset - 0.01 ||
        rects[i].maxY() > height - ui::TextView::kTextInset + 0.01)
      std::abort();
    for (std::size_t k = 0; k < i; ++k) {
      const gfx::Rect both = rects[k].intersection(rects[i]);
      if (rects[k].intersects(rects[i]) && both.width() > 0.01 && both.height() > 0.01) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  static gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  if (size < 2) return 0;
  // The first bytes steer the edits; the rest is the text.
  const std::uint8_t steer = data[0], count = data[1];
  const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
  auto view = ui::TextView::create(gfx::Rect(0, 0, 40 + steer % 200, 100));
  if (steer & 1) {
    view->setInlinePictureFinder(phiz_input::pictureFinder());
  } else {
    view->setInlinePictureFinder(everyBracketed);
  }
  view->setText(std::string(input));
  check(*view);
  const std::size_t length = base::utf16Length(view->text());
  for (unsigned i = 0; i < count % 16u; ++i) {
    const std::uint8_t b = data[(2 + i) % size];
    const std::size_t at = length ? b % (length + 1) : 0;
    switch (b % 4) {
      case 0: view->setSelectedRange(base::Utf16Range{at, static_cast<std::size_t>(b / 4) % 5}); break;
      case 1: {
        const std::string before = view->text();
        const auto caret = view->selectedRange();
        view->deleteBackward();
        // Never more than a code (at most 13 bytes) or one composed character goes at a caret.
        if (caret.length == 0 && before.size() - view->text().size() > 64) std::abort();
        break;
      }
      case 2: view->insertText(b & 4 ? "]" : "["); break;
      default: view->insertText("x"); break;
    }
    check(*view);
  }
  return 0;
}
