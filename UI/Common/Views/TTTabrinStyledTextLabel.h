// TTTabrinStyledTextLabel: the label that shows message texts and dialog texts. It installs a
// fresh TextTestStyleSheet as the global style sheet when it is made, draws with its line limit
// (one line: the parts that fit within its width), and measures texts for cells without showing
// them.
//
//   auto label = TTTabrinStyledTextLabel::create({0, 0, 280, 0});
//   label->setText(TTTabrinStyledText::textFromTabrinText(markup, true, false));
//   double h = TTTabrinStyledTextLabel::getContentViewHeightWithContent(markup, 280, 14, 2);
//
// Dialogs give XHTML-like text (setHtml): <br/> line breaks and <span class="..."> runs; the
// first styled run's class also sets the label's font, colour and alignment. Plain text given
// to a dialog is escaped before it is wrapped into a span, so it never becomes markup.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Toolkit/TTStyledTextLabel.h"
#include "UI/Common/Views/TTTabrinStyledText.h"

class TTTabrinStyledTextLabel : public TTStyledTextLabel {
  BASE_DECLARE_CLASS(TTTabrinStyledTextLabel)

 public:
  static constexpr const char* kDefaultTitleClass = "DefaultTitle";

  TTTabrinStyledTextLabel();
  explicit TTTabrinStyledTextLabel(const gfx::Rect& frame);
  ~TTTabrinStyledTextLabel() override;
  static std::shared_ptr<TTTabrinStyledTextLabel> create(const gfx::Rect& frame = gfx::Rect());

  // The library's XHTML-like text (line breaks and links on); null when it is not well formed.
  static std::shared_ptr<gfx::StyledText> textFromXHTML(std::string_view markup);
  // The same with line breaks and links each parsed or left as text.
  static std::shared_ptr<gfx::StyledText> textFromXHTML(std::string_view markup, bool lineBreaks, bool urls);

  const std::string& html() const { return contentStr(); }
  void setHtml(const std::string& markup);
  // The shown text without its styling ("" when none).
  std::string plainText() const;

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;
  // The width of the text's first line plus 1 (the label's width plus 1 when it wraps).
  double calculateFirstLineWith();

  static double getContentViewHeightWithContent(std::string_view content, double constraintWidth,
                                                double fontSize, int maxLines,
                                                bool isMePublish = false,
                                                const TTTabrinStyledText::Gifts& gifts = {});
  static double getContentViewHeightWithXHTML(std::string_view xhtml, double constraintWidth,
                                              double fontSize, int maxLines);
  // The height of an already styled text laid out `width` wide.
  static double measure(std::shared_ptr<gfx::StyledText> text, double width, double fontSize,
                        int maxLines);
};
