// TTTabrinStyledTextLabel: a label showing styled text given as XHTML markup: text, <br/> line
// breaks and <span class="..."> runs styled by the app's style sheet. The style sheet knows one
// class, "DefaultTitle": the system font at 16 points, colour 393939, centred. The label takes
// the style of the first styled run for its whole text; markup that does not parse shows
// nothing.
//
//   label->setHtml("<span class=\"DefaultTitle\">确定删除?</span>");
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Kit/Label.h"

class TTTabrinStyledTextLabel : public ui::Label {
  BASE_DECLARE_CLASS(TTTabrinStyledTextLabel)

 public:
  static constexpr const char* kDefaultTitleClass = "DefaultTitle";

  // Markup read into its text and the class of its first styled run.
  struct Styled {
    bool parsed = false;
    std::string text;
    std::string styleClass;
  };

  TTTabrinStyledTextLabel();
  explicit TTTabrinStyledTextLabel(const gfx::Rect& frame);
  ~TTTabrinStyledTextLabel() override;
  static std::shared_ptr<TTTabrinStyledTextLabel> create(const gfx::Rect& frame = gfx::Rect());

  // Outside input may reach it (a server's text inside a dialog): it is parsed with the network
  // and entities off, and a document that does not parse gives parsed = false.
  static Styled parse(std::string_view markup);

  const std::string& html() const { return html_; }
  // Sets the text and, for a class of the style sheet, its font, colour and alignment.
  void setHtml(const std::string& markup);

 private:
  std::string html_;
};
