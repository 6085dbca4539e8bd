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

}  // namespace

WebPageMessage parseWebPageMessage(std::string_view message) {
  WebPageMessage out;
  constexpr std::string_view kFocus = "focus:1", kBlur = "focus:0", kScroll = "scroll:";
  if (message == kBlur) {
    out.kind = WebPageMessage::Kind::Blur;
  } else if (message.substr(0, kFocus.size()) == kFocus) {
    out.kind = WebPageMessage::Kind::Focus;
    double n[4];
    // A box far off any screen, or with no size, is no place to keep in sight.
    constexpr double kFar = 1e6;
    if (message.size() > kFocus.size() + 1 && message[kFocus.size()] == ':' &&
        fourNumbers(std::string(message.substr(kFocus.size() + 1)), n) && std::isfinite(n[0]) &&
        std::isfinite(n[1]) && std::fabs(n[0]) < kFar && std::fabs(n[1]) < kFar && n[2] > 0 && n[3] > 0 &&
        n[2] < kFar && n[3] < kFar) {
      out.field = gfx::Rect(n[0], n[1], n[2], n[3]);
    }
  } else if (message.substr(0, kScroll.size()) == kScroll) {
    double n[4];
    if (fourNumbers(std::string(message.substr(kScroll.size())), n)) {
      out.kind = WebPageMessage::Kind::Scroll;
      out.offset = gfx::Point{n[0], n[1]};
      out.contentSize = gfx::Size{n[2], n[3]};
    }
  }
  return out;
}

}  // namespace ui
