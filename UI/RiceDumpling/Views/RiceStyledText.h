// The HTML texts of the festival-item pop-ups as styled text. A server's text is plain HTML of a
// few tags; it is turned into the XHTML the styled-text reader takes, so it is never rendered
// by a web engine: no script runs and no link can be followed (links become plain runs).
//   <big>              larger type          <font color="#rrggbb">   that colour
//   <b>, <strong>      bold                 <br>, </p>, </div>      a line break
//   <a ...>            its text only        <script>, <style>       dropped with their content
// Any other tag is dropped, its content kept. Tags are closed in order whatever the input, and
// bare "&" and "<" become text, so the result always reads.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace gfx {
class StyledText;
class Font;
}  // namespace gfx

class RiceStyledText {
 public:
  RiceStyledText() = delete;

  // The text's font: bold system font of size 16.
  static gfx::Font font();
  // The XHTML form of `html` (the content of one element).
  static std::string xhtmlFromHTML(std::string_view html);
  // The styled text of `html`, laid out at `width` in font(); never null. It carries its own
  // style sheet (the app's, with the pop-ups' sizes and the colours the text names).
  static std::shared_ptr<gfx::StyledText> textFromHTML(std::string_view html, double width);

  // The style class of a colour "#rrggbb" (case ignored; "" when it is not one).
  static std::string colourClass(std::string_view colour);
  static constexpr const char* kBigClass = "riceBig";
  static constexpr const char* kBoldClass = "riceBold";
  static constexpr double kBigFontSize = 20;
};
