#include "Platform/Kit/WebPageMessage.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace ui {

namespace {

// Four numbers "a,b,c,d" and nothing the parse cannot take; false otherwise.
bool fourNumbers(const std::string& text, double out[4]) {
  return std::sscanf(text.c_str(), "%lf,%lf,%lf,%lf", &out[0], &out[1], &out[2], &out[3]) == 4;
}

// A field's box somewhere near a screen, with a size: a box far off any screen, or with no
// size, is no place to keep in sight.
bool saneBox(const double n[4]) {
  constexpr double kFar = 1e6;
  return std::isfinite(n[0]) && std::isfinite(n[1]) && std::fabs(n[0]) < kFar && std::fabs(n[1]) < kFar && n[2] > 0 &&
         n[3] > 0 && n[2] < kFar && n[3] < kFar;
}

}  // namespace

WebPageMessage parseWebPageMessage(std::string_view message) {
  WebPageMessage out;
  constexpr std::string_view kFocus = "focus:1", kBlur = "focus:0", kField = "field:", kScroll = "scroll:";
  const auto numbers = [&](std::size_t from, double n[4]) {
    return message.size() > from && fourNumbers(std::string(message.substr(from)), n);
  };
  double n[4];
  if (message == kBlur) {
    out.kind = WebPageMessage::Kind::Blur;
  } else if (message.substr(0, kFocus.size()) == kFocus) {
    out.kind = WebPageMessage::Kind::Focus;
    if (message.size() > kFocus.size() && message[kFocus.size()] == ':' && numbers(kFocus.size() + 1, n) &&
        saneBox(n)) {
      out.field = gfx::Rect(n[0], n[1], n[2], n[3]);
    }
  } else if (message.substr(0, kField.size()) == kField) {
    if (numbers(kField.size(), n) && saneBox(n)) {
      out.kind = WebPageMessage::Kind::FieldMoved;
      out.field = gfx::Rect(n[0], n[1], n[2], n[3]);
    }
  } else if (message.substr(0, kScroll.size()) == kScroll) {
    if (numbers(kScroll.size(), n)) {
      out.kind = WebPageMessage::Kind::Scroll;
      out.offset = gfx::Point{n[0], n[1]};
      out.contentSize = gfx::Size{n[2], n[3]};
    }
  }
  return out;
}

}  // namespace ui
