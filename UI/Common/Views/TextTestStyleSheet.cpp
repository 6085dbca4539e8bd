/*
 * Registers the app's named text looks while the sheet is being constructed, each under a string
 * key. Plain entries of font, colour and alignment go through the textStyle helper, while boxed
 * and floated ones are filled field by field, each in its own scope so that no setting leaks into
 * the next. Only "atBox:" is registered twice, once for each of its two states.
 */
#include "UI/Common/Views/TextTestStyleSheet.h"

BASE_REGISTER_CLASS(TextTestStyleSheet, gfx::StyleSheet)

namespace {

using gfx::Color;
using gfx::EdgeInsets;
using gfx::Font;
using gfx::TextAlignment;
using gfx::TextStyle;

// Components run from 0 to 255, whereas the fromWhite calls below take a fraction, 0.5 being a mid
// grey.
Color rgb(double r, double g, double b) { return Color::fromRGB255(r, g, b); }

// An argument given as nullopt leaves that property unset in the style: "blueText" carries only a
// colour and "largeText" only a font.
TextStyle textStyle(std::optional<Font> font, std::optional<Color> color,
                    std::optional<TextAlignment> alignment = std::nullopt) {
  TextStyle style;
  style.font = std::move(font);
  style.color = std::move(color);
  style.alignment = alignment;
  return style;
}

}  // namespace

TextTestStyleSheet::TextTestStyleSheet() {
  // The same atTextColor() also colours "atBox:" below, so a change to it reaches both.
  setColor("atTextColor", atTextColor());
  setStyle("blueText", textStyle(std::nullopt, Color::blue()));
  setStyle("relationText", textStyle(std::nullopt, rgb(181, 80, 57)));
  setStyle("MainTitle", textStyle(Font::systemFont(23.5), rgb(57, 57, 57), TextAlignment::Center));
  setStyle("DefaultTitle", textStyle(Font::systemFont(16), rgb(57, 57, 57), TextAlignment::Center));
  // The purchase dialog's line under the name ("普通称号", a condition) on its pale ground:
  // the lightest grey that still reads at 4.5:1 there.
  setStyle("SubTitle", textStyle(Font::systemFont(13.5), rgb(111, 111, 111), TextAlignment::Center));
  // Has the same values as "SubTitle" but a key of its own, so a change to one does not reach the
  // other.
  setStyle("SpecialSubTitle",
           textStyle(Font::systemFont(13.5), rgb(111, 111, 111), TextAlignment::Center));
  setStyle("largeText", textStyle(Font::systemFont(32), std::nullopt));
  setStyle("smallText", textStyle(Font::systemFont(12), std::nullopt));
  {
    TextStyle floated;
    floated.margin = EdgeInsets(0, 0, 5, 5);
    floated.floatLeft = true;
    setStyle("floated", floated);
  }
  {
    // Filled with cyan despite its name. The radius, inset, shadow and fill repeat those of the
    // highlighted "atBox:" below, so a change meant for both has to be made twice; the border is
    // found only here.
    TextStyle box;
    box.cornerRadius = 6;
    box.inset = EdgeInsets(0, -5, -4, -6);
    box.shadowColor = Color::fromWhite(0.5);
    box.shadowBlur = 2;
    box.shadowOffset = gfx::Size(1, 1);
    box.fill = Color::cyan();
    box.borderColor = Color::fromWhite(0.5);
    box.borderWidth = 1;
    setStyle("blueBox", box);
  }
  {
    // Sets its own text colour and font as well as the box: white 6-point text on red.
    TextStyle box;
    box.cornerRadius = 6;
    box.margin = EdgeInsets(0, 5, 0, 5);
    box.padding = EdgeInsets(0, 3, 0, 3);
    box.fill = Color::red();
    box.color = Color::white();
    box.font = Font::systemFont(6);
    box.borderColor = Color::black();
    box.borderWidth = 1;
    setStyle("redBox", box);
  }
  {
    // Sets no font or text colour, only the box around the text.
    TextStyle box;
    box.fill = Color::blue();
    box.padding = EdgeInsets(5, 13, 5, 13);
    box.borderColor = Color::black();
    box.borderWidth = 1;
    setStyle("inlineBox", box);
  }
  {
    TextStyle box;
    // Unlike "inlineBox", this one has a margin and no border.
    box.fill = Color::cyan();
    box.margin = EdgeInsets(5, 50, 0, 50);
    box.padding = EdgeInsets(0, 13, 0, 13);
    setStyle("inlineBox2", box);
  }
  {
    // Mentions: blue text; under the finger a cyan rounded box with a grey shadow.
    TextStyle normal;
    normal.color = atTextColor();
    setStyle("atBox:", normal, 0);
    // Starts as a copy of normal, so the text keeps its colour under the finger; a property added
    // to normal after this line would not carry over.
    TextStyle highlighted = normal;
    highlighted.cornerRadius = 6;
    highlighted.inset = EdgeInsets(0, -5, -4, -6);
    highlighted.shadowColor = Color::fromWhite(0.5);
    highlighted.shadowBlur = 2;
    highlighted.shadowOffset = gfx::Size(1, 1);
    highlighted.fill = Color::cyan();
    // Uses the same key as the normal style; the last argument, 1 here and 0 above, keeps the two
    // apart.
    setStyle("atBox:", highlighted, 1);
  }
  // The colours below are each the lightest of their hue that reads at 4.5:1 on the ground the
  // text is drawn on (the pages' light grey, a pop-up's cream, a card's white).
  setStyle("inviteRecordCellNameBox:",
           textStyle(Font::systemFont(14), rgb(111, 111, 111), TextAlignment::Left));
  setStyle("inviteRecordCellshareBox:",
           textStyle(Font::systemFont(9), rgb(137, 106, 59), TextAlignment::Left));
  setStyle("inviteRecordCellmobileBox:",
           textStyle(Font::systemFont(11), rgb(111, 111, 111), TextAlignment::Left));
  setStyle("grabCountText", textStyle(Font::systemFont(14), rgb(164, 96, 53), TextAlignment::Left));
  // The one bold font in the sheet.
  setStyle("grabTaskFinishName",
           textStyle(Font::boldSystemFont(20), rgb(92, 37, 16), TextAlignment::Left));
  setStyle("grabTaskFinishCredit",
           textStyle(Font::systemFont(18), rgb(43, 135, 25), TextAlignment::Left));
  // Matches "grabTaskFinishCredit" in size and alignment and differs only in colour.
  setStyle("pieceNameAndQuantity",
           textStyle(Font::systemFont(18), rgb(143, 100, 100), TextAlignment::Left));
}

TextTestStyleSheet::~TextTestStyleSheet() = default;
