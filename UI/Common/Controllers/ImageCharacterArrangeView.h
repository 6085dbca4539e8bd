// A short text with slash-style emoji codes ("/wx") laid out in rows of a given width: each
// recognised code becomes blanks in the drawn row and a picture is placed over them. Rows are
// cut by measuring the text in the font, a code is never split at a row end, and the rows stop
// at maxRow() with "..." after the last. The code dictionary (code -> picture name) is the
// caller's, kept in one place for every view and for the class operations (the last one handed
// in wins).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/View.h"

class ImageCharacterArrangeView : public ui::View {
  BASE_DECLARE_CLASS(ImageCharacterArrangeView)

 public:
  // What a recognised code becomes in the marked text: slash, two asterisks, blank.
  static constexpr const char* kMarker = "/** ";
  static constexpr int kDefaultMaxRow = 10;
  static constexpr int kEstimateRowLimit = 10;

  ImageCharacterArrangeView();
  explicit ImageCharacterArrangeView(const gfx::Rect& frame);
  ~ImageCharacterArrangeView() override;
  static std::shared_ptr<ImageCharacterArrangeView> create(const gfx::Rect& frame = gfx::Rect());

  // Lays `text` out and places its pictures; an empty text, or a maxRow() of 0 or less, changes
  // nothing.
  ImageCharacterArrangeView& imageCharactersArrange(const std::string& text, double maxWidth,
                                                    const gfx::Font& font, const gfx::Color& color,
                                                    int rowHeigh, int emoWidth, const base::Value& emoDictionary);
  // The height a table cell gives such a text: its whole width over maxWidth, at most 10 rows.
  static double getTableCellHeight(const std::string& text, double maxWidth, const gfx::Font& font,
                                   int rowHeigh, const base::Value& emoDictionary);
  // The picture names of the recognised codes in text order, and the text with each code
  // replaced by the marker; uses the shared dictionary.
  static std::pair<std::vector<std::string>, std::string> replaceEmo(const std::string& text);
  // The x of every marker of a row, in the view's font, each written with "%f".
  std::vector<std::string> findWidthArr(const std::string& row) const;
  static bool isEnglish(const std::string& text);

  static const base::Value& emoDictionary();
  static void setEmoDictionary(const base::Value& dictionary);

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

  const std::vector<std::string>& contentStrArr() const { return contentStrArr_; }
  double drawWidth() const { return drawWidth_; }
  int emoWidth() const { return emoWidth_; }
  int rowHeigh() const { return rowHeigh_; }
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size; }
  const gfx::Font& font() const { return font_; }
  const gfx::Color& color() const { return color_; }
  int emoHeightOffset() const { return emoHeightOffset_; }
  void setEmoHeightOffset(int offset) { emoHeightOffset_ = offset; }
  int maxRow() const { return maxRow_; }
  void setMaxRow(int rows) { maxRow_ = rows; }

 private:
  struct Mark {
    double x;
    double top;
  };
  void recordMarks(const std::u16string& row, double top, std::vector<Mark>& marks) const;

  std::vector<std::string> contentStrArr_;
  double drawWidth_ = 0;
  int emoWidth_ = 0;
  int rowHeigh_ = 0;
  int fontSize_ = 0;
  gfx::Font font_;
  gfx::Color color_ = gfx::Color::black();
  int emoHeightOffset_ = 0;
  int maxRow_ = kDefaultMaxRow;
};
