// Checks of a rendered screen that a user would see at a glance, run by the screen tests on
// every screen they render (controls_test::renderScreen):
//  - readable text: every text drawn (a label's, a styled text's runs, a text view's, a
//    control's, a cell's own strings) has ink of a contrast of at least 4.5:1 (the
//    relative-luminance ratio of the web's accessibility guidelines) against the ground drawn
//    under it, found by drawing the screen again with every text left out, and once more with
//    every text in one loud colour to find its ink; so has a picture of a word laid on a
//    ground not its own (a number's digits), against the screen drawn without it;
//  - nothing cut: a label's text or a picture meant whole (one the size of an icon or a control,
//    not a backdrop or a banner) is not cut by a clipping view or the screen edge (content of a
//    scrolling view may be scrolled out of sight the way it scrolls), a one-line text is not cut
//    short while its parent leaves room for all of it, and a label or picture that starts
//    inside the view it is drawn on (along a way) does not run past that view's edge.
// The same checks judge a view rendered alone (a cell, a control, a panel) as what is seen of it:
// its own bounds stand for the screen, and what lies under it is its window's ground.
// The checks read the views and renders of the screen; the app itself runs none of this.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PickerView.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Kit/Window.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinLabel.h"

namespace lookcheck {

// sRGB relative luminance of 0..1 components.
inline double luminance(double r, double g, double b) {
  auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

inline double contrastRatio(double l1, double l2) {
  if (l1 < l2) std::swap(l1, l2);
  return (l1 + 0.05) / (l2 + 0.05);
}

constexpr double kMinimumContrast = 4.5;

// What is judged: the whole screen (every window on it), or one view rendered alone, whose
// bounds are then all that is seen.
struct Scene {
  const ui::View* root = nullptr;  // null: the screen
};

// What shows under a view rendered alone where it draws nothing: the ground of the nearest view
// around it that has one (its window's white when none has).
inline gfx::Color backdropOf(const ui::View& view) {
  for (const ui::View* up = view.superview(); up; up = up->superview())
    if (up->backgroundColor().alpha() > 0.99) return up->backgroundColor();
  return gfx::Color::white();
}

// Every window on screen, lowest first, at scale 2.
inline std::shared_ptr<gfx::Image> composeScreen() {
  gfx::ImageContext context(gfx::Screen::bounds().size, false, 2.0);
  for (const auto& window : ui::Application::sharedApplication().windows()) {
    if (window->isHidden() || window->alpha() < 0.01) continue;
    context.save();
    context.translate(window->frame().minX(), window->frame().minY());
    ui::Renderer::drawView(*window, context);
    context.restore();
  }
  return context.image();
}

// The scene at scale 2: the screen, or the view alone over what lies under it.
inline std::shared_ptr<gfx::Image> composeScene(const Scene& scene) {
  if (!scene.root) return composeScreen();
  const gfx::Size size = scene.root->bounds().size;
  if (!(size.width > 0) || !(size.height > 0)) return nullptr;
  gfx::ImageContext context(size, false, 2.0);
  context.setFillColor(backdropOf(*scene.root));
  context.fillRect(gfx::Rect(gfx::Point(), size));
  ui::Renderer::drawView(*scene.root, context);
  return context.image();
}

// Calls `visit(view, opacity)` for every shown view of the scene, with the product of its own
// and its superviews' alpha (up to the scene's root).
inline void forEachShownView(const Scene& scene, const std::function<void(const ui::View&, double)>& visit) {
  std::function<void(const ui::View&, double)> walk = [&](const ui::View& view, double opacity) {
    if (view.isHidden() || view.alpha() < 0.01) return;
    const double shown = opacity * view.alpha();
    visit(view, shown);
    for (const auto& sub : view.subviews()) walk(*sub, shown);
  };
  if (scene.root) {
    walk(*scene.root, 1.0);
    return;
  }
  for (const auto& window : ui::Application::sharedApplication().windows()) walk(*window, 1.0);
}

// `words`: the text it draws, for a view other than a label (whose whole text is named).
inline std::string describe(const ui::View& view, const std::string& words = "") {
  std::ostringstream out;
  out << view.className();
  if (const auto* label = dynamic_cast<const ui::Label*>(&view)) {
    out << " \"" << label->text() << "\"";
  } else if (!words.empty()) {
    out << " \"" << words << "\"";
  }
  for (const ui::View* up = view.superview(); up && up->superview(); up = up->superview()) {
    out << " in " << up->className();
    if (dynamic_cast<const ui::Window*>(up)) break;
  }
  return out.str();
}

// The rectangle the label's text takes in its bounds (vertically centred, placed by its
// alignment), as Label::drawTextInRect draws it; a label keeping a margin draws inside it.
inline gfx::Rect textBox(const ui::Label& label) {
  const auto* margined = dynamic_cast<const TabrinLabel*>(&label);
  const gfx::Rect bounds = margined ? label.bounds().insetBy(margined->textEdgeInsets()) : label.bounds();
  const gfx::Size size = label.layoutForRect(bounds).size();
  double x = bounds.minX();
  if (label.textAlignment() == gfx::TextAlignment::Center) x += (bounds.width() - size.width) / 2;
  if (label.textAlignment() == gfx::TextAlignment::Right) x += bounds.width() - size.width;
  return gfx::Rect(x, bounds.minY() + (bounds.height() - size.height) / 2, size.width, size.height);
}

struct Un {
  double r = 0, g = 0, b = 0, a = 0;
};

inline Un pixel(const gfx::Image& image, int x, int y) {
  const std::uint32_t argb = image.pixelAt(x, y);
  Un c;
  c.a = ((argb >> 24) & 0xff) / 255.0;
  if (c.a <= 0) return c;
  c.r = ((argb >> 16) & 0xff) / 255.0 / c.a;
  c.g = ((argb >> 8) & 0xff) / 255.0 / c.a;
  c.b = (argb & 0xff) / 255.0 / c.a;
  return c;
}

// Calls `visit(x, y)` for every pixel of `image` that `box` (in its pixels) touches.
inline void forEachPixelIn(const gfx::Rect& box, const gfx::Image& image, const std::function<void(int, int)>& visit) {
  const int x0 = std::max(0, static_cast<int>(std::floor(box.minX())));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.minY())));
  const int x1 = std::min(image.pixelWidth(), static_cast<int>(std::ceil(box.maxX())));
  const int y1 = std::min(image.pixelHeight(), static_cast<int>(std::ceil(box.maxY())));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) visit(x, y);
}

// A defect found: its kind ("contrast", "cut", "short", "past"), what it is found on (the
// view's class, its text, the classes of the two views it sits in) and what is said of it.
struct Fault {
  std::string kind;
  std::string subject;
  std::string what;
};

inline std::string subjectOf(const ui::View& view, const std::string& words = "") {
  std::ostringstream out;
  out << view.className();
  if (const auto* label = dynamic_cast<const ui::Label*>(&view)) {
    out << " \"" << label->text() << "\"";
  } else if (!words.empty()) {
    out << " \"" << words << "\"";
  }
  const ui::View* up = view.superview();
  for (int i = 0; i < 2 && up; ++i, up = up->superview()) out << " in " << up->className();
  // A run of digits (a count, a time, a date) stands as one '#', so a list line holds whatever
  // day it is; a line break or tab stands as a space, so the line stays one line.
  std::string subject;
  for (const char c : out.str()) {
    const bool digit = c >= '0' && c <= '9';
    if (digit && !subject.empty() && subject.back() == '#') continue;
    subject += digit ? '#' : (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
  }
  return subject;
}

// Each line of text drawn while a screen is composed, whoever draws it (a label, a styled
// text's runs each in its own colour, a text view, a control, a cell drawing its own strings),
// in drawing order; and the colour it is drawn in for the render being made.
struct DrawnText {
  const ui::View* view;  // the view drawing it
  std::string text;
  gfx::Rect box;  // in the screen's pixels, cut by the clip
  gfx::Color colour;
  double alpha;  // the drawing context's alpha
};

class InkRecorder : public gfx::TextInkWatcher {
 public:
  enum class Mode { Asked, NoText, Loud, OnlyLoud };
  explicit InkRecorder(Mode mode, std::set<std::size_t> only = {}) : mode_(mode), only_(std::move(only)) {}
  gfx::Color ink(const Line& line) override {
    const std::size_t index = drawn.size();
    drawn.push_back({ui::Renderer::viewBeingDrawn(), std::string(line.text), line.box, line.color, line.alpha});
    const gfx::Color loud = gfx::Color::fromRGB255(255, 0, 255);
    switch (mode_) {
      case Mode::Asked: return line.color;
      case Mode::NoText: return gfx::Color::clear();
      case Mode::Loud: return loud;
      case Mode::OnlyLoud: return only_.count(index) ? loud : gfx::Color::clear();
    }
    return line.color;
  }
  std::vector<DrawnText> drawn;

 private:
  Mode mode_;
  std::set<std::size_t> only_;
};

// The scene composed with its texts drawn as `recorder` chooses.
inline std::shared_ptr<gfx::Image> composeScene(const Scene& scene, InkRecorder& recorder) {
  gfx::GraphicsContext::setTextInkWatcher(&recorder);
  auto image = composeScene(scene);
  gfx::GraphicsContext::setTextInkWatcher(nullptr);
  return image;
}

// The texts of the scene whose ink reads under 4.5:1 against the ground drawn under it. A
// text is what one view draws in one colour: a label, or each colour of a styled text's runs.
inline std::vector<Fault> contrastFaults(const Scene& scene = {}) {
  // Labels' shadows are left out of every render: a shadow is part of the ground it lifts the
  // text from, not a text of its own.
  std::map<const ui::View*, double> opacityOf;
  std::vector<std::pair<ui::Label*, gfx::Color>> shadows;
  forEachShownView(scene, [&](const ui::View& view, double opacity) {
    opacityOf[&view] = opacity;
    if (const auto* label = dynamic_cast<const ui::Label*>(&view); label && !label->shadowColor().isClear()) {
      shadows.emplace_back(const_cast<ui::Label*>(label), label->shadowColor());
      shadows.back().first->setShadowColor(gfx::Color::clear());
    }
  });
  // The ground: the screen with every text left out. The ink: the same with every text in one
  // loud colour, so a text that matches its ground (white on white) still shows where it is.
  InkRecorder asked(InkRecorder::Mode::Asked), noText(InkRecorder::Mode::NoText), loud(InkRecorder::Mode::Loud);
  composeScene(scene, asked);
  const auto ground = composeScene(scene, noText);
  const auto inked = composeScene(scene, loud);
  const auto putBackShadows = [&] {
    for (auto& [label, shadow] : shadows) label->setShadowColor(shadow);
  };
  std::vector<Fault> faults;
  const std::vector<DrawnText>& drawn = asked.drawn;
  if (!ground || !inked || loud.drawn.size() != drawn.size()) {
    putBackShadows();
    return faults;
  }
  // The texts: the lines one shown view draws in one colour at one alpha, in drawing order of
  // their first line.
  struct Text {
    const ui::View* view;
    gfx::Color colour;
    double opacity;
    std::vector<std::size_t> lines;
  };
  std::vector<Text> texts;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const DrawnText& d = drawn[i];
    if (!d.view || d.colour.isPattern() || d.text.empty() || !opacityOf.count(d.view)) continue;
    const auto same = std::find_if(texts.begin(), texts.end(), [&](const Text& t) {
      return t.view == d.view && t.colour == d.colour && std::abs(t.opacity - opacityOf[d.view] * d.alpha) < 1e-6;
    });
    if (same != texts.end()) {
      same->lines.push_back(i);
    } else {
      texts.push_back({d.view, d.colour, opacityOf[d.view] * d.alpha, {i}});
    }
  }
  const double scale = 2.0;
  for (const Text& t : texts) {
    // Only the part of a line that its clip leaves drawn is judged, and only there is the ink
    // its own. Where a line drawn later lies over it (a menu's label over the page it dims),
    // the loud ink there is the later line's, and is not judged as this one's.
    const double o = t.opacity;
    const double alpha = t.colour.alpha() * o;
    std::vector<double> ratios;
    Un groundSum;
    gfx::Rect judged;
    const auto measure = [&](const gfx::Image& loudRender) {
      ratios.clear();
      groundSum = Un();
      judged = gfx::Rect();
      for (const std::size_t line : t.lines) {
        const gfx::Rect box = drawn[line].box;
        if (box.isEmpty()) continue;  // clipped away
        judged = judged.isEmpty() ? box : judged.unionWith(box);
        std::vector<gfx::Rect> over;
        for (std::size_t j = line + 1; j < drawn.size(); ++j)
          if (std::find(t.lines.begin(), t.lines.end(), j) == t.lines.end() && !drawn[j].box.isEmpty() &&
              drawn[j].box.intersects(box))
            over.push_back(drawn[j].box);
        forEachPixelIn(box, *ground, [&](int x, int y) {
          const gfx::Point at(x + 0.5, y + 0.5);
          if (std::any_of(over.begin(), over.end(), [&](const gfx::Rect& r) { return r.contains(at); })) return;
          // Ink: the pixels where the loud text shows as the text's own opacity lets it. Text
          // that something drawn later covers (a pop-up's dimming overlay, another view) is
          // not judged: it is not meant to be read there.
          const Un l = pixel(loudRender, x, y), under = pixel(*ground, x, y);
          const double change = std::abs(l.r - under.r) + std::abs(l.g - under.g) + std::abs(l.b - under.b);
          if (change < 0.25) return;
          if (std::abs(l.r - (o + (1 - o) * under.r)) > 0.08 || std::abs(l.g - (1 - o) * under.g) > 0.08 ||
              std::abs(l.b - (o + (1 - o) * under.b)) > 0.08)
            return;
          const double r = t.colour.r() * alpha + under.r * (1 - alpha);
          const double g = t.colour.g() * alpha + under.g * (1 - alpha);
          const double b = t.colour.b() * alpha + under.b * (1 - alpha);
          ratios.push_back(contrastRatio(luminance(r, g, b), luminance(under.r, under.g, under.b)));
          groundSum.r += under.r;
          groundSum.g += under.g;
          groundSum.b += under.b;
        });
      }
    };
    const auto median = [&] {
      std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
      return ratios[ratios.size() / 2];
    };
    measure(*inked);
    if (ratios.size() < 6) continue;  // not shown: covered, clipped or off screen
    if (median() < kMinimumContrast) {
      // The loud ink in a text's box may be another text's, drawn later, whose glyphs reach
      // past that text's own box (a bar's title over a list scrolled under the bar): judged
      // again with this text alone in the loud colour, the others left out.
      InkRecorder alone(InkRecorder::Mode::OnlyLoud, std::set<std::size_t>(t.lines.begin(), t.lines.end()));
      const auto render = composeScene(scene, alone);
      if (!render || alone.drawn.size() != drawn.size()) continue;
      measure(*render);
      if (ratios.size() < 6) continue;
    }
    if (const double found = median(); found < kMinimumContrast) {
      const std::string& words = drawn[t.lines.front()].text;
      std::ostringstream out;
      out << describe(*t.view, words) << ": contrast " << std::round(found * 100) / 100 << ":1 (text rgba("
          << std::lround(t.colour.r() * 255) << "," << std::lround(t.colour.g() * 255) << ","
          << std::lround(t.colour.b() * 255) << "," << alpha << ") on rgb("
          << std::lround(groundSum.r * 255 / ratios.size()) << "," << std::lround(groundSum.g * 255 / ratios.size())
          << "," << std::lround(groundSum.b * 255 / ratios.size()) << ") at " << judged.minX() / scale << ","
          << judged.minY() / scale << " " << judged.width() / scale << "x" << judged.height() / scale << ")";
      faults.push_back({"contrast", subjectOf(*t.view, words), out.str()});
    }
  }
  putBackShadows();
  return faults;
}

// The bundled pictures that may be words drawn on no ground of their own (the artwork manifest's
// texts without a recorded ground: a number's digits, a bar's title): what they are laid on is
// their ground, so they are read as texts are. A lone sign drawn so (a heart) is an icon. The pictures of words on a ground of their own are
// judged once, on that ground (ArtworkLooks_test).
inline std::map<const gfx::Image*, std::string> wordPictures() {
  static const std::map<std::string, std::string> words = [] {
    std::map<std::string, std::string> named;
    const char* root = std::getenv("TABRIN_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/Resources/asset-manifest.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    base::Json::parse(text)["images"].forEachEntry([&](std::string_view name, const base::Value& entry) {
      // Words and numbers, not a lone sign (a heart, a plus, a play mark): a letter, a digit
      // or a Chinese character among its letters (UTF-8 lead bytes of U+3000 to U+9FFF).
      const std::string letters = entry["letters"].stringValue();
      const bool word = std::any_of(letters.begin(), letters.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || (u >= 0xe3 && u <= 0xe9);
      });
      if (entry["drawn"].stringValue() == "text" && !entry["ground"].isPresent() && word)
        named[std::string(name)] = letters;
    });
    return named;
  }();
  // The same picture object as every view of it shows: pictures are kept per name once loaded.
  std::map<const gfx::Image*, std::string> pictures;
  for (const auto& [name, letters] : words)
    if (const auto image = gfx::Image::named(name)) pictures[image.get()] = letters;
  return pictures;
}

// The one colour of a picture's opaque pixels, when it is a word in one ink on a clear ground
// (at least half its pixels clear, and no second colour in more than a tenth of what the ink
// covers); otherwise the picture holds a ground of its own under its letters, and its alpha is 0.
inline Un inkOf(const gfx::Image& picture) {
  std::map<std::uint32_t, int> counts;
  int clear = 0;
  for (int y = 0; y < picture.pixelHeight(); ++y) {
    for (int x = 0; x < picture.pixelWidth(); ++x) {
      const std::uint32_t argb = picture.pixelAt(x, y);
      if ((argb >> 24) == 0) ++clear;
      if ((argb >> 24) >= 250) ++counts[argb | 0xff000000u];
    }
  }
  std::uint32_t ink = 0;
  int most = 0, second = 0;
  for (const auto& [argb, count] : counts) {
    if (count > most) {
      second = most;
      most = count;
      ink = argb;
    } else if (count > second) {
      second = count;
    }
  }
  if (most == 0 || second * 10 > most || clear * 2 < picture.pixelWidth() * picture.pixelHeight()) return {};
  return {((ink >> 16) & 0xff) / 255.0, ((ink >> 8) & 0xff) / 255.0, (ink & 0xff) / 255.0, 1.0};
}

// Pictures of words (wordPictures) whose ink reads under 4.5:1 against what is drawn under
// them, found by drawing the scene again without them. Judged where the screen shows the
// picture's ink as the view's opacity lets it: a picture under a pop-up's dimming, or covered,
// is not meant to be read there.
inline std::vector<Fault> wordPictureFaults(const Scene& scene = {}) {
  std::vector<Fault> faults;
  const auto pictures = wordPictures();
  std::vector<std::pair<ui::ImageView*, double>> shown;
  forEachShownView(scene, [&](const ui::View& view, double opacity) {
    const auto* picture = dynamic_cast<const ui::ImageView*>(&view);
    const auto image = picture ? picture->displayedImage() : nullptr;
    if (image && pictures.count(image.get())) shown.emplace_back(const_cast<ui::ImageView*>(picture), opacity);
  });
  if (shown.empty()) return faults;
  const auto drawn = composeScene(scene);
  for (auto& [view, opacity] : shown) view->setHidden(true);
  const auto ground = composeScene(scene);
  for (auto& [view, opacity] : shown) view->setHidden(false);
  if (!drawn || !ground) return faults;
  const double scale = 2.0;
  for (const auto& [view, o] : shown) {
    const auto image = view->displayedImage();
    const Un ink = inkOf(*image);
    if (ink.a <= 0) continue;  // letters on a ground of the picture's own
    gfx::Rect box = scene.root ? view->convertRectToView(view->bounds(), scene.root)
                               : view->convertRectToView(view->bounds(), nullptr)
                                     .offsetBy(view->window()->frame().minX(), view->window()->frame().minY());
    box = gfx::Rect(box.minX() * scale, box.minY() * scale, box.width() * scale, box.height() * scale);
    std::vector<double> ratios;
    Un groundSum;
    forEachPixelIn(box, *ground, [&](int x, int y) {
      const Un d = pixel(*drawn, x, y), under = pixel(*ground, x, y);
      const double r = ink.r * o + under.r * (1 - o), g = ink.g * o + under.g * (1 - o), b = ink.b * o + under.b * (1 - o);
      if (std::abs(d.r - r) > 0.03 || std::abs(d.g - g) > 0.03 || std::abs(d.b - b) > 0.03) return;
      if (std::abs(d.r - under.r) + std::abs(d.g - under.g) + std::abs(d.b - under.b) < 0.02) return;
      ratios.push_back(contrastRatio(luminance(r, g, b), luminance(under.r, under.g, under.b)));
      groundSum.r += under.r;
      groundSum.g += under.g;
      groundSum.b += under.b;
    });
    if (ratios.size() < 6) continue;  // not shown: covered, clipped or off screen
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    const double found = ratios[ratios.size() / 2];
    if (found >= kMinimumContrast) continue;
    const std::string& words = pictures.at(image.get());
    std::ostringstream out;
    out << describe(*view, words) << ": contrast " << std::round(found * 100) / 100 << ":1 (a picture of the word, ink rgb("
        << std::lround(ink.r * 255) << "," << std::lround(ink.g * 255) << "," << std::lround(ink.b * 255) << ") at "
        << o << " on rgb(" << std::lround(groundSum.r * 255 / ratios.size()) << ","
        << std::lround(groundSum.g * 255 / ratios.size()) << "," << std::lround(groundSum.b * 255 / ratios.size())
        << ") at " << box.minX() / scale << "," << box.minY() / scale << " " << box.width() / scale << "x"
        << box.height() / scale << ")";
    faults.push_back({"contrast", subjectOf(*view, words), out.str()});
  }
  return faults;
}

// A web page's texts are the engine's, drawn where no watcher sees them: the page is asked for
// each text it shows (an element's own words, a field's placeholder) with its colour and the
// ground its elements lay under it (their backgrounds, the nearest opaque one and those over
// it; white where none is), and each is judged by the same 4.5:1. Pages of our own hosts only:
// a stylesheet of another origin cannot be read.
inline std::vector<Fault> pageTextFaults(ui::WebView& web) {
  static const char* const kTexts = R"JS((function () {
    function rgba(s) { var m = s.match(/[\d.]+/g) || [0, 0, 0, 0]; return [+m[0], +m[1], +m[2], m.length > 3 ? +m[3] : 1]; }
    function over(top, under) { var a = top[3]; return [top[0] * a + under[0] * (1 - a), top[1] * a + under[1] * (1 - a), top[2] * a + under[2] * (1 - a), 1]; }
    function ground(el) {
      var layers = [];
      for (var e = el; e && e.nodeType == 1; e = e.parentElement) {
        var c = rgba(getComputedStyle(e).backgroundColor);
        if (c[3] > 0) { layers.push(c); if (c[3] >= 1) break; }
      }
      var g = [255, 255, 255, 1];
      for (var i = layers.length - 1; i >= 0; i--) g = over(layers[i], g);
      return g;
    }
    // The engine tells no placeholder's colour (its computed style is the field's own): the
    // page's last rule for ::placeholder that matches the field, else the engine's own darkgray.
    function placeholderColour(el) {
      var colour = 'rgb(169, 169, 169)';
      Array.prototype.forEach.call(document.styleSheets, function (sheet) {
        Array.prototype.forEach.call(sheet.cssRules, function (rule) {
          if (!rule.selectorText || !rule.style || !rule.style.color) return;
          rule.selectorText.split(',').forEach(function (selector) {
            var at = selector.indexOf('::placeholder');
            if (at < 0) return;
            try { if (el.matches(selector.slice(0, at).trim() || '*')) colour = rule.style.color; } catch (e) {}
          });
        });
      });
      return colour;
    }
    var out = [];
    document.querySelectorAll('body *').forEach(function (el) {
      var style = getComputedStyle(el);
      if (style.visibility == 'hidden' || !el.getClientRects().length) return;
      var words = '';
      el.childNodes.forEach(function (n) { if (n.nodeType == 3) words += n.textContent.trim(); });
      var g = ground(el);
      if (words) out.push({text: words, ink: over(rgba(style.color), g), ground: g});
      if (el.placeholder) out.push({text: el.placeholder, ink: over(rgba(placeholderColour(el)), g), ground: g});
    });
    return JSON.stringify(out);
  })())JS";
  std::vector<Fault> faults;
  base::Json::parse(web.stringByEvaluatingJavaScriptFromString(kTexts)).forEachItem([&](const base::Value& t) {
    const auto lum = [](const base::Value& c) {
      return luminance(c[0].doubleValue() / 255, c[1].doubleValue() / 255, c[2].doubleValue() / 255);
    };
    const double ratio = contrastRatio(lum(t["ink"]), lum(t["ground"]));
    if (ratio >= kMinimumContrast) return;
    const auto rgb = [](const base::Value& c) {
      return "rgb(" + std::to_string(std::lround(c[0].doubleValue())) + "," + std::to_string(std::lround(c[1].doubleValue())) +
             "," + std::to_string(std::lround(c[2].doubleValue())) + ")";
    };
    std::ostringstream out;
    out << "page text \"" << t["text"].stringValue() << "\": contrast " << std::round(ratio * 100) / 100 << ":1 ("
        << rgb(t["ink"]) << " on " << rgb(t["ground"]) << ")";
    faults.push_back({"contrast", "page text \"" + t["text"].stringValue() + "\"", out.str()});
  });
  return faults;
}

// Whether a scrolling view can move its content along x and along y: only there may content
// be scrolled out of sight; across, its edge cuts as any clipping view's does. A list scrolls
// down; across only when its content is wider than it or it is made to bounce sideways.
struct ScrollAxes {
  bool x = false, y = false;
};

inline ScrollAxes scrollAxesOf(const ui::View& view) {
  ScrollAxes axes;
  // A picker's wheel, and each of its columns (the picker's own clipping views the rows
  // turn through), shows its rows half in sight at its top and bottom.
  const ui::View* up = view.superview();
  if (dynamic_cast<const ui::PickerView*>(&view) || (up && dynamic_cast<const ui::PickerView*>(up))) {
    axes.y = true;
  } else if (const auto* scroll = dynamic_cast<const ui::ScrollView*>(&view)) {
    const gfx::Size content = scroll->contentSize();
    const gfx::Size size = scroll->bounds().size;
    axes.x = content.width > size.width + 0.5 || scroll->alwaysBounceHorizontal() ||
             std::abs(scroll->contentOffset().x) > 0.5;
    const bool sidewaysOnly = axes.x && content.height <= size.height + 0.5 && !scroll->alwaysBounceVertical();
    axes.y = !sidewaysOnly;
  }
  return axes;
}

// `shown` cut by `clip` along the axes that are not free.
inline gfx::Rect clipAlong(const gfx::Rect& shown, const gfx::Rect& clip, const ScrollAxes& free) {
  const double x0 = free.x ? shown.minX() : std::max(shown.minX(), clip.minX());
  const double x1 = free.x ? shown.maxX() : std::min(shown.maxX(), clip.maxX());
  const double y0 = free.y ? shown.minY() : std::max(shown.minY(), clip.minY());
  const double y1 = free.y ? shown.maxY() : std::min(shown.maxY(), clip.maxY());
  if (x1 <= x0 || y1 <= y0) return gfx::Rect(shown.origin, gfx::Size());
  return gfx::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The screen, in the coordinates of `view`'s window.
inline gfx::Rect screenInWindow(const ui::View& view) {
  return gfx::Rect(gfx::Point(), gfx::Screen::bounds().size)
      .offsetBy(-view.window()->frame().minX(), -view.window()->frame().minY());
}

// The part of `view`'s rect `r` (its own coordinates) left in sight by the views that clip it
// and the screen's edge (a view rendered alone: its bounds), in window coordinates. Inside a
// scrolling list or picker, content may be scrolled out of sight along the way it scrolls, not
// across. `cutter` names the view that cuts most.
inline gfx::Rect visiblePart(const Scene& scene, const ui::View& view, const gfx::Rect& r, const ui::View** cutter) {
  gfx::Rect shown = view.convertRectToView(r, nullptr);
  *cutter = nullptr;
  ScrollAxes free;
  auto cut = [&](const gfx::Rect& clip, const ui::View* by) {
    const gfx::Rect left = clipAlong(shown, clip, free);
    if (left.width() * left.height() < shown.width() * shown.height() - 0.01) *cutter = by;
    shown = left;
  };
  // Nothing outside a view rendered alone is drawn: its views end at it.
  const ui::View* end = scene.root ? scene.root->superview() : nullptr;
  for (const ui::View* up = view.superview(); up && up != end && !(free.x && free.y); up = up->superview()) {
    // A scrolling view's own edge cuts across the way it scrolls.
    const ScrollAxes axes = scrollAxesOf(*up);
    free.x = free.x || axes.x;
    free.y = free.y || axes.y;
    if (up->clipsToBounds()) cut(up->convertRectToView(up->bounds(), nullptr), up);
  }
  if ((!scene.root && !view.window()) || (free.x && free.y) || &view == scene.root) return shown;
  // A page slid partly off the screen (the home pushed aside by the side menu, a form raised
  // over the keyboard) takes its content along: the screen's edge cuts only across the ways
  // in which every view it is drawn in lies on the screen.
  const ui::View* edge = scene.root ? scene.root : view.window();
  const gfx::Rect screen =
      scene.root ? scene.root->convertRectToView(scene.root->bounds(), nullptr) : screenInWindow(view);
  for (const ui::View* up = view.superview(); up && up != edge; up = up->superview()) {
    const gfx::Rect around = up->convertRectToView(up->bounds(), nullptr);
    free.x = free.x || around.minX() < screen.minX() - 1 || around.maxX() > screen.maxX() + 1;
    free.y = free.y || around.minY() < screen.minY() - 1 || around.maxY() > screen.maxY() + 1;
  }
  cut(screen, edge);
  return shown;
}

// The room a one-line label has to the right in its superview: up to the next shown sibling
// that starts right of it on the same row, or the superview's edge.
inline double roomToTheRight(const ui::Label& label) {
  const ui::View* parent = label.superview();
  if (!parent) return label.bounds().width();
  const gfx::Rect me = label.frame();
  double edge = parent->bounds().maxX();
  for (const auto& sibling : parent->subviews()) {
    if (sibling.get() == &label || sibling->isHidden() || sibling->alpha() < 0.01) continue;
    const gfx::Rect other = sibling->frame();
    if (other.minX() >= me.minX() + 1 && other.maxY() > me.minY() + 1 && other.minY() < me.maxY() - 1)
      edge = std::min(edge, other.minX());
  }
  return edge - me.minX();
}

// The nearest view above `view` that draws a ground of its own (a background colour or a
// picture), up to the first scrolling or clipping view or the scene's root; null when there is
// none.
inline const ui::View* groundOf(const Scene& scene, const ui::View& view) {
  const ui::View* end = scene.root ? scene.root->superview() : nullptr;
  for (const ui::View* up = view.superview(); up && up != end && !dynamic_cast<const ui::Window*>(up);
       up = up->superview()) {
    if (dynamic_cast<const ui::ScrollView*>(up) || up->clipsToBounds()) return nullptr;
    if (up->bounds().width() < 1 || up->bounds().height() < 1) continue;
    const auto* picture = dynamic_cast<const ui::ImageView*>(up);
    if ((picture && picture->displayedImage()) || up->backgroundColor().alpha() > 0.5) return up;
  }
  return nullptr;
}

// Texts and pictures cut or running over the edge of what they are drawn on.
inline std::vector<Fault> cutFaults(const Scene& scene = {}) {
  std::vector<Fault> faults;
  const double slack = 1.0;
  forEachShownView(scene, [&](const ui::View& view, double) {
    const auto* label = dynamic_cast<const ui::Label*>(&view);
    const auto* picture = dynamic_cast<const ui::ImageView*>(&view);
    gfx::Rect box;
    if (label && !label->text().empty() && label->bounds().width() > 0) {
      box = textBox(*label);
      if (label->numberOfLines() == 1 && !label->adjustsFontSizeToFitWidth() &&
          label->lineBreakMode() != gfx::LineBreakMode::Clip &&
          label->layoutForRect(label->bounds()).isTruncated()) {
        const double natural = label->sizeThatFits(gfx::Size()).width;
        const double room = roomToTheRight(*label);
        if (label->textAlignment() != gfx::TextAlignment::Right && natural <= room - slack) {
          std::ostringstream out;
          out << describe(view) << ": cut short at " << label->bounds().width() << " pt though " << room
              << " pt are free and it needs " << natural;
          faults.push_back({"short", subjectOf(view), out.str()});
        }
      }
    } else if (picture && picture->displayedImage() && view.bounds().width() > 0 && view.bounds().height() > 0) {
      box = view.bounds();
    } else {
      return;
    }
    const ui::View* cutter = nullptr;
    const gfx::Rect whole = view.convertRectToView(box, nullptr);
    const gfx::Rect shown = visiblePart(scene, view, box, &cutter);
    // A rule or a separator (at most 3 points across) ends where it is cut like anywhere
    // else: it is not a picture meant whole, though it may still run past its row.
    const bool rule = !label && std::min(whole.width(), whole.height()) <= 3;
    const bool cut = cutter && (shown.width() < whole.width() - slack || shown.height() < whole.height() - slack);
    if (cut && shown.width() > 0 && shown.height() > 0) {
      // A backdrop, banner or photo cropped by its frame or bleeding off the screen is by
      // design; a small picture (an icon, a heart, a badge, a title pill) that would fit in what
      // clips it, at most a quarter of it, is meant whole and is cut.
      const gfx::Rect clip = dynamic_cast<const ui::Window*>(cutter) ? screenInWindow(view)
                                                                      : cutter->convertRectToView(cutter->bounds(), nullptr);
      const bool fits = !rule && whole.width() <= clip.width() + slack && whole.height() <= clip.height() + slack &&
                        whole.width() * whole.height() <= clip.width() * clip.height() / 4;
      // A view rendered alone ends at its edge; a panel's linker reaching across it joins the
      // panel to one beyond, which is not drawn: not cut.
      const auto* panel = dynamic_cast<const TabrinContentView*>(view.superview());
      const bool joins = cutter == scene.root && panel &&
                         (&view == panel->upLinkerLeft() || &view == panel->upLinkerRight() ||
                          &view == panel->downLinkerLeft() || &view == panel->downLinkerRight());
      if ((label || fits) && !joins) {
        std::ostringstream out;
        out << describe(view) << ": cut by " << cutter->className() << " to " << shown.width() << "x"
            << shown.height() << " of " << whole.width() << "x" << whole.height();
        faults.push_back({"cut", subjectOf(view), out.str()});
      }
    }
    // Cut by a clipping frame (a photo cropped by it): not judged again as running past it. A
    // row's picture cut by its list's side, or a rule, may still run past its row.
    const bool byList = dynamic_cast<const ui::ScrollView*>(cutter) || dynamic_cast<const ui::PickerView*>(cutter);
    if (cut && !rule && !byList) return;
    // What it is drawn on: its superview when that has an area (a bar's track, a tile), else
    // the nearest view that draws a ground.
    // A scrolling view (a list, a picker's column) is not what its rows are drawn on.
    // A view rendered alone is not judged against what it lies on: that is not drawn.
    if (&view == scene.root) return;
    const ui::View* parent = view.superview();
    const ScrollAxes parentScrolls = parent ? scrollAxesOf(*parent) : ScrollAxes{};
    const bool parentCounts = parent && parent->bounds().width() >= 1 && parent->bounds().height() >= 1 &&
                              !dynamic_cast<const ui::ScrollView*>(parent) && !parentScrolls.x && !parentScrolls.y &&
                              !dynamic_cast<const ui::Window*>(parent);
    if (const ui::View* ground = parentCounts ? parent : groundOf(scene, view)) {
      // Judged in the ground's own coordinates: a tile turned by a shear or a rotation (a cover
      // flow's) takes its name along, and the boxes around the two on the screen overlap where
      // the name lies wholly under its tile.
      const gfx::Rect area = ground->bounds();
      const gfx::Rect own = view.convertRectToView(box, ground);
      // Judged along each way on its own: a heart that reaches above its row on purpose still
      // must not run past the row's right side.
      const bool insideX = own.minX() >= area.minX() && own.minX() < area.maxX();
      const bool insideY = own.minY() >= area.minY() && own.minY() < area.maxY();
      // A panel's linker lies across the panel's bottom edge by design: it joins the panel to
      // the one below (it may still not run past the panel's side).
      const auto* panel = dynamic_cast<const TabrinContentView*>(ground);
      const bool joint = panel && (&view == panel->downLinkerLeft() || &view == panel->downLinkerRight());
      if ((insideX && own.maxX() > area.maxX() + slack) || (!joint && insideY && own.maxY() > area.maxY() + slack)) {
        const gfx::Rect onScreen = ground->convertRectToView(area, nullptr);
        std::ostringstream out;
        out << describe(view) << ": runs past the edge of " << ground->className() << " (" << whole.maxX() << ","
            << whole.maxY() << " beyond " << onScreen.maxX() << "," << onScreen.maxY() << "; it lies at "
            << whole.minX() << "," << whole.minY() << " " << whole.width() << "x" << whole.height() << ")";
        faults.push_back({"past", subjectOf(view), out.str()});
      }
    }
  });
  return faults;
}

// The defects the screens showed when the checks came, not yet mended: tests/UI/look-debt.txt,
// a line each, "<screen>\t<kind>\t<subject>" (then a tab, "#" and why, where the check
// misjudges). A screen's defect listed there is let pass; any other fails. Mending one means
// taking its line out.
inline const std::set<std::string>& knownDefects() {
  static const std::set<std::string> known = [] {
    std::set<std::string> lines;
    const char* root = std::getenv("TABRIN_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/UI/look-debt.txt");
    for (std::string line; std::getline(in, line);) {
      // A line may end with a tab and "#" and why the check misjudges what it lists.
      if (const std::size_t why = line.find("\t#"); why != std::string::npos) line.erase(why);
      if (!line.empty() && line[0] != '#') lines.insert(line);
    }
    return lines;
  }();
  return known;
}

// Both checks over the scene as it is; each defect not listed as known fails the calling test.
inline void expectFinishedLook(const std::string& name, const Scene& scene = {}) {
  // TABRIN_LOOK_DEBT_OUT names a file each defect's line is added to: how the list is made.
  static const char* debtOut = std::getenv("TABRIN_LOOK_DEBT_OUT");
  // TABRIN_LOOK_DETAIL_OUT names a file each defect's line is added to with what was measured
  // (the ratio and the text's colour), to find the colours behind many lines.
  static const char* detailOut = std::getenv("TABRIN_LOOK_DETAIL_OUT");
  auto report = [&](const Fault& fault) {
    const std::string line = name + "\t" + fault.kind + "\t" + fault.subject;
    if (debtOut) std::ofstream(debtOut, std::ios::app) << line << "\n";
    if (detailOut) std::ofstream(detailOut, std::ios::app) << line << "\t" << fault.what << "\n";
    if (knownDefects().count(line)) return;
    ADD_FAILURE() << name << ": " << (fault.kind == "contrast" ? "hard to read: " : "") << fault.what
                  << "\n  (known-defect line: " << name << "\\t" << fault.kind << "\\t" << fault.subject << ")";
  };
  for (const auto& fault : contrastFaults(scene)) report(fault);
  for (const auto& fault : wordPictureFaults(scene)) report(fault);
  for (const auto& fault : cutFaults(scene)) report(fault);
}

}  // namespace lookcheck
