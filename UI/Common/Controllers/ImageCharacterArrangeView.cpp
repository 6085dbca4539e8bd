/*
 * Lays out text with inline pictures in rows of limited width. replaceEmo swaps each picture name
 * for a fixed marker and collects the pictures in text order; imageCharactersArrange then cuts the
 * marked text into rows, notes where each marker falls, puts image views there and blanks the
 * markers out. drawRect later paints only the stored rows. The name dictionary is shared by all
 * instances and is replaced by each layout or height request that has text to work on.
 */
#include "UI/Common/Controllers/ImageCharacterArrangeView.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(ImageCharacterArrangeView, ui::View)

namespace {

const std::u16string kArrangeMarker = u"/** ";

// One dictionary for the whole process, created on first use.
base::Value& sharedEmoDictionary() {
  static base::Value dictionary = base::Value::dictionary();
  return dictionary;
}

double textWidth(const std::u16string& text, const gfx::Font& font) {
  if (text.empty()) return 0;
  return gfx::TextMeasurer::current().widthOfRun(base::utf16ToUtf8(text), font);
}

}  // namespace

ImageCharacterArrangeView::ImageCharacterArrangeView() = default;
ImageCharacterArrangeView::ImageCharacterArrangeView(const gfx::Rect& frame) : ui::View(frame) {}
ImageCharacterArrangeView::~ImageCharacterArrangeView() = default;

std::shared_ptr<ImageCharacterArrangeView> ImageCharacterArrangeView::create(const gfx::Rect& frame) {
  return base::make<ImageCharacterArrangeView>(frame);
}

const base::Value& ImageCharacterArrangeView::emoDictionary() { return sharedEmoDictionary(); }

void ImageCharacterArrangeView::setEmoDictionary(const base::Value& dictionary) {
  // Anything but a dictionary clears the shared one, so lookups then find no pictures.
  sharedEmoDictionary() = dictionary.isDictionary() ? dictionary.copy() : base::Value::dictionary();
}

// Judges only the first UTF-16 unit. Besides letters it accepts '/' and '*', which lets the row
// cutting notice that it stopped inside a marker.
bool ImageCharacterArrangeView::isEnglish(const std::string& text) {
  if (text.empty()) return false;
  const char16_t c = base::utf16CharacterAt(text, 0);
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'*' || c == u'/' || c == u':' ||
         c == u';' || c == u'{';
}

std::pair<std::vector<std::string>, std::string> ImageCharacterArrangeView::replaceEmo(const std::string& text) {
  std::vector<std::string> names;
  std::u16string rest = base::utf8ToUtf16(text);
  if (rest.size() <= 1) return {names, text};
  const base::Value& dictionary = sharedEmoDictionary();
  std::u16string result;
  while (true) {
    const std::size_t slash = rest.find(u'/');
    if (slash == std::u16string::npos || rest.size() - slash < 2) {
      result += rest;
      break;
    }
    std::size_t found = 0;
    std::string name;
    // Tries the shortest candidate first, so a key that begins another key always wins. Candidates
    // run from 2 to 12 units, slash included, and are lowercased, so keys must be lowercase to
    // match.
    for (std::size_t length = 2; length <= 12 && slash + length <= rest.size(); ++length) {
      const std::u16string candidate = rest.substr(slash, length);
      // Of two slashes in a row, the first is copied as plain text and the second gets its own try
      // as the start of a name.
      if (candidate == u"//") break;
      const base::Value picture = dictionary[base::lowercase(base::utf16ToUtf8(candidate))];
      if (picture.isPresent()) {
        found = length;
        name = picture.stringValue();
        break;
      }
    }
    if (found) {
      names.push_back(name);
      rest = rest.substr(0, slash) + kArrangeMarker + rest.substr(slash + found);
      result += rest.substr(0, slash + kArrangeMarker.size());
      rest = rest.substr(slash + kArrangeMarker.size());
    } else {
      result += rest.substr(0, slash + 1);
      rest = rest.substr(slash + 1);
    }
  }
  return {names, base::utf16ToUtf8(result)};
}

std::vector<std::string> ImageCharacterArrangeView::findWidthArr(const std::string& rowText) const {
  std::vector<std::string> out;
  std::u16string row = base::utf8ToUtf16(rowText);
  if (row.size() <= 3) return out;
  for (std::size_t at = row.find(kArrangeMarker); at != std::u16string::npos; at = row.find(kArrangeMarker)) {
    // The replacement has the same length and the same characters in another order: the search
    // moves on to the next marker while later positions stay valid.
    row.replace(at, kArrangeMarker.size(), u"*/* ");
    out.push_back(base::format("%f", textWidth(row.substr(0, at), font_)));
  }
  return out;
}

void ImageCharacterArrangeView::recordMarks(const std::u16string& row, double top, std::vector<Mark>& marks) const {
  for (const auto& x : findWidthArr(base::utf16ToUtf8(row))) marks.push_back({std::atof(x.c_str()), top});
}

// Settings such as maxRow_ and emoHeightOffset_ must be in place before this call. When it returns
// early, the rows and frame of an earlier layout stay as they were.
ImageCharacterArrangeView& ImageCharacterArrangeView::imageCharactersArrange(
    const std::string& text, double maxWidth, const gfx::Font& font, const gfx::Color& color, int rowHeigh,
    int emoWidth, const base::Value& emoDictionary) {
  // With no row allowed nothing is laid out: the cutting below would never reach its end.
  if (text.empty() || maxRow_ <= 0) return *this;
  drawWidth_ = maxWidth;
  setEmoDictionary(emoDictionary);
  // Set before any row is cut, since findWidthArr measures with font_.
  font_ = font;
  color_ = color;
  rowHeigh_ = rowHeigh;
  emoWidth_ = emoWidth;

  auto [names, marked] = replaceEmo(text);
  std::u16string rest = base::utf8ToUtf16(marked);
  double restWidth = textWidth(rest, font_);
  std::vector<std::u16string> rows;
  std::vector<Mark> marks;
  int n = 0;
  std::size_t appended = 0;
  std::size_t k = 0;  // the current row is rest[0, k)
  while (k < rest.size()) {
    ++k;
    ++appended;
    if (appended < 10 && restWidth > maxWidth && restWidth > 140) continue;
    const std::u16string row = rest.substr(0, k);
    // Both outcomes of a full row raise n, even if no text is used up, so the maxRow_ test below
    // ends the loop in every case.
    if (textWidth(row, font_) >= maxWidth) {
      const char16_t last = rest[k - 1];
      std::size_t cut = k - 1;
      bool restart = false;
      if (last == u' ') {
        // A space stays at the end of its row. The marker also ends in a space, so a marker
        // completed exactly here is kept whole.
        cut = k;
      } else if (isEnglish(base::utf16ToUtf8(std::u16string(1, last)))) {
        bool found = false;
        std::size_t steps = 0;
        for (std::size_t j = k; j > 0 && steps < 5; ++steps) {
          --j;
          if (rest.compare(j, kArrangeMarker.size(), kArrangeMarker) == 0) {
            cut = j;
            found = true;
            break;
          }
        }
        // A row of fewer than 5 units looked back to its front in vain: counted, not kept.
        if (!found && k < 5) restart = true;
      }
      if (restart) {
        ++n;
      } else {
        rows.push_back(rest.substr(0, cut));
        recordMarks(rows.back(), n * rowHeigh_, marks);
        ++n;
        rest = rest.substr(cut);
        restWidth = textWidth(rest, font_);
      }
      k = 0;
    }
    if (n >= maxRow_) {
      if (!rows.empty()) rows.back() += u"...";
      break;
    }
    // Once the remainder fits, it becomes the last row in one step. With maxRow_ at 3, a third row
    // taken here ends without dots, while a third row made by a cut gets them above.
    if (restWidth <= maxWidth) {
      rows.push_back(rest);
      recordMarks(rest, n * rowHeigh_, marks);
      ++n;
      break;
    }
  }

  const double height = bounds().height();
  // Marks are recorded row by row and names in text order, so equal indexes belong together. Rows
  // past the limit leave names without marks, and the loop stops at the shorter list.
  for (std::size_t i = 0; i < marks.size() && i < names.size(); ++i) {
    const double top = marks[i].top + emoHeightOffset_;
    // Tops never decrease from mark to mark, so the first picture below the view's fixed height
    // ends the loop. A height of 0 means the view is sized from its rows instead.
    if (height != 0 && top >= height) break;
    auto picture = ui::ImageView::create(gfx::Rect(marks[i].x, top, emoWidth_, emoWidth_));
    picture->setImage(gfx::Image::named(names[i]));
    addSubview(picture);
  }
  contentStrArr_.clear();
  for (auto& row : rows) {
    // Four blanks plus the marker's own space leave a gap of five in the drawn text, over which
    // the picture sits.
    for (std::size_t at = row.find(u"/**"); at != std::u16string::npos; at = row.find(u"/**", at))
      row.replace(at, 3, u"    ");
    contentStrArr_.push_back(base::utf16ToUtf8(row));
  }
  // The origin becomes 20, 20 whatever it was before. A view with a height keeps it; otherwise
  // three rows of 20 give 60.
  setFrame(gfx::Rect(20, 20, maxWidth + 4, height == 0 ? n * rowHeigh_ : height));
  setNeedsDisplay();
  return *this;
}

// An estimate that measures the marked text as a single run instead of cutting rows, so it can
// differ from the real layout. A width of 450 at maxWidth 200 gives 2 + 1 = 3 rows, or 60 at a row
// height of 20. The row count is capped at kEstimateRowLimit, which also stands in when maxWidth
// is not positive.
double ImageCharacterArrangeView::getTableCellHeight(const std::string& text, double maxWidth,
                                                     const gfx::Font& font, int rowHeigh,
                                                     const base::Value& emoDictionary) {
  if (text.empty()) return 0;
  setEmoDictionary(emoDictionary);
  const std::u16string marked = base::utf8ToUtf16(replaceEmo(text).second);
  int rows = maxWidth > 0 ? static_cast<int>(textWidth(marked, font) / maxWidth) + 1 : kEstimateRowLimit;
  if (rows > kEstimateRowLimit) rows = kEstimateRowLimit;
  return rows * static_cast<double>(rowHeigh);
}

void ImageCharacterArrangeView::drawRect(gfx::GraphicsContext& context, const gfx::Rect&) {
  const double height = bounds().height();
  for (std::size_t i = 0; i < contentStrArr_.size(); ++i) {
    const double top = static_cast<double>(i) * rowHeigh_;
    // Draws each row whose top lies inside the view, even if its lower part does not fit: at
    // height 50 and row height 20, the rows at 0, 20 and 40 are drawn.
    if (!(height > top)) break;
    context.drawText(contentStrArr_[i], gfx::Rect(0, top, drawWidth_ + 20, rowHeigh_), font_, color_);
  }
}
