#include "Platform/Graphics/PangoSupport.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Font.h"

namespace gfx {

namespace {

constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Faces for what the Chinese face lacks, from Debian's fonts-noto-color-emoji and
// fonts-dejavu-core, tried in this order: colour emoji first (DejaVu has black-and-white
// faces too), then Arabic, Hebrew, Cyrillic and symbols. Each is used when present.
constexpr const char* kFallbackFontFiles[] = {
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// The fallback faces after whatever family is asked for, so the Chinese face stays first and
// a character it lacks comes from the first of them that has it (colour emoji, then DejaVu):
// bound strongly, so the order holds whatever language a run is in; synthetic bold for the
// regular-only face; the colour emoji face (bitmaps of one size, scaled) at the size asked
// for, not at its bitmaps' own; and no hinting in the outline faces: metrics must not depend
// on the resolution or on the host's fontconfig rules (none of which are loaded). The colour
// face is left out of that rule: with those settings imposed its bitmaps are not drawn. The
// Chinese face lists "℃" (U+2103) but its glyph is empty, so that one character is taken from
// the fallbacks (temperatures would lose their unit).
constexpr const char* kFontRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="pattern">
    <edit name="family" mode="append_last" binding="strong">
      <string>Noto Color Emoji</string>
      <string>DejaVu Sans</string>
    </edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more"><const>medium</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
  <match target="font">
    <test name="family"><string>Noto Color Emoji</string></test>
    <edit name="pixelsize" mode="assign"><name target="pattern">pixelsize</name></edit>
  </match>
  <match target="font">
    <test name="color"><bool>false</bool></test>
    <edit name="hinting" mode="assign"><bool>false</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintnone</const></edit>
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
  </match>
  <match target="scan">
    <test name="family"><string>WenQuanYi Micro Hei</string></test>
    <edit name="charset" mode="assign">
      <minus><name>charset</name><charset><int>0x2103</int></charset></minus>
    </edit>
  </match>
</fontconfig>
)";

bool fontFileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

PangoSupport& PangoSupport::shared() {
  // Leaked on purpose: Pango objects must outlive every static that may measure text.
  static PangoSupport* instance = new PangoSupport();
  return *instance;
}

PangoSupport::PangoSupport() {
  const char* env = std::getenv("TABRIN_FONT_FILE");
  fontPath_ = (env && *env) ? env : kDefaultFontFile;

  FcConfig* config = FcConfigCreate();
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontRules),
                                      FcTrue)) {
    TLOG_WARN("fontconfig rules did not load");
  }
  if (fontFileExists(fontPath_) &&
      FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(fontPath_.c_str()))) {
    fontLoaded_ = true;
  } else {
    TLOG_ERROR("bundled font missing: %@; text will draw as boxes", fontPath_);
    fontPath_.clear();
  }
  for (const char* fallback : kFallbackFontFiles) {
    if (fontFileExists(fallback) &&
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(fallback))) {
      fallbackPaths_.emplace_back(fallback);
    } else {
      TLOG_INFO("fallback font not installed: %@", fallback);
    }
  }
  // What the faces cover together: a character none of them has is replaced (see keeps()).
  if (FcFontSet* set = FcConfigGetFonts(config, FcSetApplication)) {
    coverage_ = FcCharSetCreate();
    for (int i = 0; i < set->nfont; ++i) {
      FcCharSet* charset = nullptr;
      if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch)
        FcCharSetMerge(static_cast<FcCharSet*>(coverage_), charset, nullptr);
    }
    // No face covers anything: nothing is replaced. Decided once here, since counting the set
    // walks all of it and covers() is asked for every character measured.
    if (FcCharSetCount(static_cast<FcCharSet*>(coverage_)) == 0) {
      FcCharSetDestroy(static_cast<FcCharSet*>(coverage_));
      coverage_ = nullptr;
    }
  }

  // Made the process's current configuration before the font map exists: a new font map
  // initialises fontconfig's current configuration on a thread of its own, and its first font
  // waits for that; left unset, that is the host's whole configuration (every rule file
  // parsed, every font directory listed), read only to be unused, since this map matches
  // against the pinned set alone.
  if (!FcConfigSetCurrent(config)) TLOG_WARN("fontconfig: the pinned set is not current");
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
  FcConfigDestroy(config);  // the font map holds its own reference
  context_ = pango_font_map_create_context(map);
  g_object_unref(map);  // the context holds the map

  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(context_, 72.0);
  pango_context_set_round_glyph_positions(context_, FALSE);
  pango_context_set_language(context_, pango_language_from_string("zh-cn"));
}

PangoFontDescription* PangoSupport::describe(const Font& font) const {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, Font::familyName());
  pango_font_description_set_weight(desc, font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  double size = font.pointSize() > 0 ? font.pointSize() : 1;
  pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
  return desc;
}

FontMetricsValues PangoSupport::metrics(const Font& font) {
  std::lock_guard<TextLock> guard(lock_);
  FontMetricsValues v;
  PangoFontDescription* desc = describe(font);
  // The ascent and descent are the face's own extents at this size. Read from the face
  // directly: the context's metrics give the same two numbers but first shape a paragraph of
  // sample text for an average character width that is not used here, a few milliseconds for
  // each new size.
  PangoFont* face = pango_font_map_load_font(pango_context_get_font_map(context_), context_, desc);
  if (face) {
    hb_font_extents_t extents;
    hb_font_get_extents_for_direction(pango_font_get_hb_font(face), HB_DIRECTION_LTR, &extents);
    v.ascender = extents.ascender / double(PANGO_SCALE);
    v.descender = extents.descender / double(PANGO_SCALE);
    g_object_unref(face);
  } else {
    PangoFontMetrics* m = pango_context_get_metrics(context_, desc, nullptr);
    v.ascender = pango_font_metrics_get_ascent(m) / double(PANGO_SCALE);
    v.descender = -pango_font_metrics_get_descent(m) / double(PANGO_SCALE);
    pango_font_metrics_unref(m);
  }
  pango_font_description_free(desc);

  PangoLayout* layout = createLineLayout("H", font);
  PangoRectangle ink;
  pango_layout_get_extents(layout, &ink, nullptr);
  double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
  v.capHeight = baseline - ink.y / double(PANGO_SCALE);
  g_object_unref(layout);
  return v;
}

bool PangoSupport::covers(unsigned cp) {
  if (!coverage_) return true;
  return FcCharSetHasChar(static_cast<FcCharSet*>(coverage_), cp);
}

bool PangoSupport::keeps(unsigned cp) {
  // Controls and spaces are never replaced; they have no glyph by design.
  return cp < 0x20 || cp == 0x20 || cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200F) ||
         cp == 0x3000 || covers(cp);
}

bool PangoSupport::keepsEveryCharacter(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    if (static_cast<unsigned char>(*p) < 0x80) {
      if (!keeps(static_cast<unsigned char>(*p))) return false;
      ++p;
      continue;
    }
    gunichar cp = g_utf8_get_char_validated(p, static_cast<gssize>(end - p));
    if (cp == static_cast<gunichar>(-1) || cp == static_cast<gunichar>(-2) || !keeps(cp)) {
      return false;
    }
    p = g_utf8_next_char(p);
  }
  return true;
}

std::string PangoSupport::substituteUncovered(std::string_view text,
                                              std::vector<std::size_t>* map) {
  std::lock_guard<TextLock> guard(lock_);
  // The geta mark, the typesetters' stand-in for a missing character; one em in the face.
  static constexpr std::string_view kBox = "\u3013";
  std::string out;
  if (map) map->clear();
  // The common case: the face covers every character, so nothing is replaced and the graphemes
  // need not be found.
  if (keepsEveryCharacter(text)) {
    if (map) {
      map->resize(text.size());
      for (std::size_t b = 0; b < text.size(); ++b) (*map)[b] = b;
    }
    return std::string(text);
  }
  out.reserve(text.size());
  TextSegments seg = segment(text);
  for (std::size_t g = 0; g < seg.starts.size(); ++g) {
    std::size_t begin = seg.starts[g];
    std::size_t end = g + 1 < seg.starts.size() ? seg.starts[g + 1] : text.size();
    gunichar cp = g_utf8_get_char_validated(text.data() + begin, static_cast<gssize>(end - begin));
    if (cp == static_cast<gunichar>(-1) || cp == static_cast<gunichar>(-2)) cp = 0xFFFD;
    if (keeps(cp)) {
      out.append(text.substr(begin, end - begin));
      if (map)
        for (std::size_t b = begin; b < end; ++b) map->push_back(b);
    } else {
      out.append(kBox);
      if (map)
        for (std::size_t b = 0; b < kBox.size(); ++b) map->push_back(begin);
    }
  }
  return out;
}

PangoLayout* PangoSupport::createLineLayout(std::string_view text, const Font& font,
                                            PangoContext* context) {
  std::lock_guard<TextLock> guard(lock_);
  PangoLayout* layout = pango_layout_new(context ? context : context_);
  PangoFontDescription* desc = describe(font);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  return layout;
}

ShapedText::~ShapedText() {
  std::lock_guard<TextLock> guard(PangoSupport::shared().lock());
  for (Run& run : runs) {
    pango_glyph_string_free(run.glyphs);
    pango_item_free(run.item);
  }
  if (layout) g_object_unref(layout);
}

std::shared_ptr<ShapedText> PangoSupport::shapeLine(std::string_view text, const Font& font) {
  std::lock_guard<TextLock> guard(lock_);
  if (text.size() > kShapedLineKeptBytes) return shapeLineAfresh(text, font);
  // The family is the same for every font: the weight and the size name the face. The key is
  // the weight's letter, the size's bytes (a fixed width: no separator needed) and the text.
  const double size = font.pointSize();
  std::string key(1 + sizeof size + text.size(), font.isBold() ? 'b' : 'r');
  std::memcpy(key.data() + 1, &size, sizeof size);
  std::memcpy(key.data() + 1 + sizeof size, text.data(), text.size());
  if (auto kept = shapedLineByKey_.find(key); kept != shapedLineByKey_.end()) {
    shapedLines_.splice(shapedLines_.begin(), shapedLines_, kept->second);
    return kept->second->second;
  }
  auto shaped = shapeLineAfresh(text, font);
  shapedLines_.emplace_front(std::move(key), shaped);
  shapedLineByKey_.emplace(shapedLines_.front().first, shapedLines_.begin());
  if (shapedLines_.size() > kShapedLinesKept) {
    shapedLineByKey_.erase(shapedLines_.back().first);
    shapedLines_.pop_back();
  }
  return shaped;
}

std::shared_ptr<ShapedText> PangoSupport::shapeLineAfresh(std::string_view text, const Font& font) {
  auto shaped = std::make_shared<ShapedText>();
  // The common case substitutes nothing and needs no byte map.
  shaped->text = keepsEveryCharacter(text) ? std::string(text)
                                           : substituteUncovered(text, &shaped->sourceOfByte);
  if (shapeRuns(*shaped, font)) return shaped;
  shaped->layout = createLineLayout(shaped->text, font);
  PangoRectangle logical;
  pango_layout_get_extents(shaped->layout, nullptr, &logical);
  shaped->width = logical.width / double(PANGO_SCALE);
  shaped->baseline = pango_layout_get_baseline(shaped->layout) / double(PANGO_SCALE);
  for (GSList* run = pango_layout_get_line_readonly(shaped->layout, 0)->runs; run != nullptr;
       run = run->next) {
    auto* glyphs = static_cast<PangoGlyphItem*>(run->data);
    if (glyphs->item->analysis.level % 2 != 0) shaped->leftToRight = false;
  }
  return shaped;
}

bool PangoSupport::shapeRuns(ShapedText& shaped, const Font& font) {
  const std::string& text = shaped.text;
  if (text.empty()) return false;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  GList* items = pango_itemize_with_base_dir(context_, PANGO_DIRECTION_LTR, text.data(), 0,
                                             static_cast<int>(text.size()), faceAttributes(font),
                                             nullptr);
  bool leftToRight = true;
  for (GList* l = items; l != nullptr; l = l->next) {
    if (static_cast<PangoItem*>(l->data)->analysis.level % 2 != 0) leftToRight = false;
  }
  if (!leftToRight) {
    g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
    return false;
  }
  int width = 0, ascent = 0;
  for (GList* l = items; l != nullptr; l = l->next) {
    auto* item = static_cast<PangoItem*>(l->data);
    PangoGlyphString* glyphs = pango_glyph_string_new();
    pango_shape_with_flags(text.data() + item->offset, item->length, text.data(),
                           static_cast<int>(text.size()), &item->analysis, glyphs,
                           PANGO_SHAPE_NONE);
    PangoRectangle logical;
    pango_glyph_string_extents(glyphs, item->analysis.font, nullptr, &logical);
    shaped.runs.push_back({item, glyphs, logical.width});
    width += logical.width;
    ascent = std::max(ascent, -logical.y);
  }
  g_list_free(items);  // the runs own the items
  shaped.width = width / double(PANGO_SCALE);
  shaped.baseline = ascent / double(PANGO_SCALE);
  return true;
}

PangoAttrList* PangoSupport::faceAttributes(const Font& font) {
  const FaceKey key{font.isBold(), font.pointSize()};
  for (const auto& [face, attrs] : faceAttributes_) {
    if (face == key) return attrs;
  }
  // A screen uses a handful of faces; one that shrinks its text to fit may try many sizes.
  if (faceAttributes_.size() >= kFaceAttributesKept) {
    pango_attr_list_unref(faceAttributes_.front().second);
    faceAttributes_.erase(faceAttributes_.begin());
  }
  PangoFontDescription* desc = describe(font);
  PangoAttrList* attrs = pango_attr_list_new();
  pango_attr_list_insert(attrs, pango_attr_font_desc_new(desc));
  pango_font_description_free(desc);
  faceAttributes_.emplace_back(key, attrs);
  return attrs;
}

void PangoSupport::drawShaped(cairo_t* cr, const ShapedText& shaped, double x, double top) {
  std::lock_guard<TextLock> guard(lock_);
  if (shaped.layout) {
    cairo_move_to(cr, x, top);
    pango_cairo_show_layout(cr, shaped.layout);
    return;
  }
  const double baseline = top + shaped.baseline;
  int advance = 0;
  for (const ShapedText::Run& run : shaped.runs) {
    cairo_move_to(cr, x + advance / double(PANGO_SCALE), baseline);
    pango_cairo_show_glyph_string(cr, run.item->analysis.font, run.glyphs);
    advance += run.width;
  }
}

namespace {

// Calls visit(run, glyph, byte, x) for every glyph of a shaping made of runs, left to right:
// `byte` is where the glyph's cluster starts in the shaped text, `x` where the glyph is on the
// line, in Pango units.
template <class Visit>
void forEachGlyph(const ShapedText& shaped, Visit&& visit) {
  int x = 0;
  for (const ShapedText::Run& run : shaped.runs) {
    const PangoGlyphString* glyphs = run.glyphs;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
      visit(run, i, static_cast<std::size_t>(run.item->offset + glyphs->log_clusters[i]), x);
      x += glyphs->glyphs[i].geometry.width;
    }
  }
}

// The pieces for the glyphs of `shaped` (runs) whose clusters start in the bytes [from, to),
// each where it is on the line when the line starts `lineTerms` after the line's x. With `mark`
// (a shaping of one run), the mark's glyphs join the last piece when they share its face and
// the mark starts where it ends, at `markX` (Pango units on the line): an ellipsis after a cut
// line is then no glyph call of its own. Returns whether the mark joined so.
bool glyphsOfBytes(const ShapedText& shaped, std::size_t from, std::size_t to,
                   std::initializer_list<double> lineTerms, std::vector<DrawnParts::Piece>& out,
                   const ShapedText* mark = nullptr, int markX = 0) {
  const ShapedText::Run* run = nullptr;
  int first = -1, end = -1, firstX = 0, endX = 0;
  bool markJoined = false;
  // The glyphs [first, end) of `run` found so far: one face, one piece. `withMark`: the mark's
  // glyphs follow them when they can.
  auto flush = [&](bool withMark) {
    if (first < 0) return;
    const auto count = static_cast<std::size_t>(end - first);
    const PangoGlyphString* markGlyphs = nullptr;
    if (withMark && mark != nullptr && mark->runs.size() == 1 && endX == markX &&
        mark->runs.front().item->analysis.font == run->item->analysis.font) {
      markGlyphs = mark->runs.front().glyphs;
    }
    const std::size_t extra = markGlyphs ? static_cast<std::size_t>(markGlyphs->num_glyphs) : 0;
    DrawnParts::Piece piece;
    piece.glyphs = pango_glyph_string_new();
    pango_glyph_string_set_size(piece.glyphs, static_cast<int>(count + extra));
    std::memcpy(piece.glyphs->glyphs, run->glyphs->glyphs + first, sizeof(PangoGlyphInfo) * count);
    std::memcpy(piece.glyphs->log_clusters, run->glyphs->log_clusters + first, sizeof(int) * count);
    if (markGlyphs) {
      std::memcpy(piece.glyphs->glyphs + count, markGlyphs->glyphs, sizeof(PangoGlyphInfo) * extra);
      for (std::size_t i = 0; i < extra; ++i) piece.glyphs->log_clusters[count + i] = run->item->length;
      markJoined = true;
    }
    piece.font = PANGO_FONT(g_object_ref(run->item->analysis.font));
    std::size_t t = 0;
    for (const double term : lineTerms) piece.terms[t++] = term;
    piece.terms[t] = firstX / double(PANGO_SCALE);
    out.push_back(piece);
    first = -1;
  };
  forEachGlyph(shaped, [&](const ShapedText::Run& glyphRun, int i, std::size_t byte, int x) {
    if (&glyphRun != run) {
      flush(false);
      run = &glyphRun;
    }
    if (byte < from || byte >= to) return;
    if (first < 0) {
      first = i;
      firstX = x;
    }
    end = i + 1;
    endX = x + glyphRun.glyphs->glyphs[i].geometry.width;
  });
  flush(true);
  return markJoined;
}

// Readies `piece` to be drawn by cairo alone (DrawnParts::Piece::direct), when it can be.
void prepareDirect(DrawnParts::Piece& piece) {
  cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(piece.font));
  if (scaled == nullptr || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return;
  const PangoGlyphString* glyphs = piece.glyphs;
  piece.direct.reserve(static_cast<std::size_t>(glyphs->num_glyphs));
  int position = 0;
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    const PangoGlyphInfo& info = glyphs->glyphs[i];
    if (info.glyph != PANGO_GLYPH_EMPTY) {
      if (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
        piece.direct.clear();  // pango draws these itself
        return;
      }
      DrawnParts::Piece::Glyph glyph;
      glyph.index = info.glyph;
      glyph.x = static_cast<double>(position + info.geometry.x_offset) / PANGO_SCALE;
      glyph.y = static_cast<double>(info.geometry.y_offset) / PANGO_SCALE;
      piece.direct.push_back(glyph);
    }
    position += info.geometry.width;
  }
  piece.scaledFont = scaled;
}

// Draws kept pieces of a line whose x is `x` and baseline `baseline`.
void drawPieces(cairo_t* cr, const DrawnParts& parts, double x, double baseline) {
  constexpr std::size_t kOnStack = 64;
  cairo_glyph_t onStack[kOnStack];
  std::vector<cairo_glyph_t> onHeap;
  for (const DrawnParts::Piece& piece : parts.pieces) {
    double at = x;
    for (const double term : piece.terms) at += term;
    const double y = piece.fromMarkTop ? (baseline - piece.markBaseline) + piece.markBaseline
                                       : baseline;
    cairo_move_to(cr, at, y);
    if (piece.scaledFont == nullptr) {
      pango_cairo_show_glyph_string(cr, piece.font, piece.glyphs);
      continue;
    }
    // The pen as pango's renderer reads it: the current point, back from device space.
    double penX = 0, penY = 0;
    cairo_get_current_point(cr, &penX, &penY);
    const std::size_t count = piece.direct.size();
    cairo_glyph_t* out = onStack;
    if (count > kOnStack) {
      onHeap.resize(count);
      out = onHeap.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
      const DrawnParts::Piece::Glyph& glyph = piece.direct[i];
      out[i].index = glyph.index;
      out[i].x = penX + glyph.x;
      out[i].y = penY + glyph.y;  // a zero offset adds nothing: y is the pen's exactly
    }
    // The text's face is set and left: nothing here draws with cairo's own font, and pango
    // sets its own before each drawing.
    cairo_set_scaled_font(cr, piece.scaledFont);
    cairo_show_glyphs(cr, out, static_cast<int>(count));
  }
}

}  // namespace

DrawnParts::~DrawnParts() {
  std::lock_guard<TextLock> guard(PangoSupport::shared().lock());
  for (Piece& piece : pieces) {
    pango_glyph_string_free(piece.glyphs);
    g_object_unref(piece.font);
  }
}

bool PangoSupport::drawParts(cairo_t* cr, const ShapedText& shaped, std::size_t headFrom,
                             std::size_t headTo, bool ellipsis, std::size_t tailFrom,
                             std::size_t tailTo, const Font& font, double x, double top,
                             std::shared_ptr<DrawnParts>* kept) {
  std::lock_guard<TextLock> guard(lock_);
  const double baseline = top + shaped.baseline;
  if (kept != nullptr && *kept != nullptr) {
    drawPieces(cr, **kept, x, baseline);
    return true;
  }
  if (shaped.layout != nullptr || !shaped.sourceOfByte.empty()) return false;
  // Where the cluster that starts at `byte` is on the line (the line's end for the text's end).
  auto xOf = [&](std::size_t byte, double& at) {
    if (byte >= shaped.text.size()) {
      at = shaped.width;
      return byte == shaped.text.size();
    }
    bool found = false;
    forEachGlyph(shaped, [&](const ShapedText::Run& run, int i, std::size_t start, int glyphX) {
      if (found || start != byte || !run.glyphs->glyphs[i].attr.is_cluster_start) return;
      at = glyphX / double(PANGO_SCALE);
      found = true;
    });
    return found;
  };
  double headX0 = 0, headX1 = 0, tailX0 = 0, tailX1 = 0;
  const bool tail = tailTo > tailFrom;
  if (!xOf(headFrom, headX0) || !xOf(headTo, headX1)) return false;
  if (tail && (!xOf(tailFrom, tailX0) || !xOf(tailTo, tailX1))) return false;
  const std::shared_ptr<ShapedText> mark = ellipsis ? shapeLine("\u2026", font) : nullptr;

  auto parts = std::make_shared<DrawnParts>();
  bool markJoined = false;
  if (headTo > headFrom) {
    const int headEnd = static_cast<int>(std::lround(headX1 * PANGO_SCALE));
    markJoined = glyphsOfBytes(shaped, headFrom, headTo, {-headX0}, parts->pieces, mark.get(),
                               headEnd);
  }
  const double head = headX1 - headX0;  // the pen after the head is x + head
  if (mark && !markJoined) {
    int advance = 0;
    for (const ShapedText::Run& run : mark->runs) {
      DrawnParts::Piece piece;
      piece.glyphs = pango_glyph_string_copy(run.glyphs);
      piece.font = PANGO_FONT(g_object_ref(run.item->analysis.font));
      piece.terms[0] = head;
      piece.terms[1] = advance / double(PANGO_SCALE);
      piece.fromMarkTop = true;
      piece.markBaseline = mark->baseline;
      parts->pieces.push_back(piece);
      advance += run.width;
    }
  }
  if (tail) {
    if (mark) {
      glyphsOfBytes(shaped, tailFrom, tailTo, {head, mark->width, -tailX0}, parts->pieces);
    } else {
      glyphsOfBytes(shaped, tailFrom, tailTo, {head, -tailX0}, parts->pieces);
    }
  }
  for (DrawnParts::Piece& piece : parts->pieces) prepareDirect(piece);
  drawPieces(cr, *parts, x, baseline);
  if (kept != nullptr) *kept = std::move(parts);
  return true;
}

std::vector<std::pair<std::size_t, double>> PangoSupport::clusterStarts(const ShapedText& shaped) {
  std::lock_guard<TextLock> guard(lock_);
  std::vector<std::pair<std::size_t, double>> clusters;
  const std::size_t size = shaped.text.size();
  if (shaped.layout) {
    PangoLayoutIter* it = pango_layout_get_iter(shaped.layout);
    do {
      PangoRectangle logical;
      pango_layout_iter_get_cluster_extents(it, nullptr, &logical);
      int index = pango_layout_iter_get_index(it);
      if (index >= 0 && static_cast<std::size_t>(index) < size)
        clusters.emplace_back(static_cast<std::size_t>(index), logical.x / double(PANGO_SCALE));
    } while (pango_layout_iter_next_cluster(it));
    pango_layout_iter_free(it);
    return clusters;
  }
  forEachGlyph(shaped, [&](const ShapedText::Run& run, int i, std::size_t byte, int x) {
    if (run.glyphs->glyphs[i].attr.is_cluster_start && byte < size)
      clusters.emplace_back(byte, x / double(PANGO_SCALE));
  });
  return clusters;
}

PangoFontDescription* PangoSupport::faceOf(const ShapedText& shaped) {
  std::lock_guard<TextLock> guard(lock_);
  if (shaped.layout) return pango_font_description_copy(pango_layout_get_font_description(shaped.layout));
  return shaped.runs.empty() ? nullptr : pango_font_describe(shaped.runs.front().item->analysis.font);
}

bool PangoSupport::shapesAsMeasured(std::string_view text, bool hangs) {
  if (text.empty()) return false;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  const char* end = text.data() + text.size();
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return false;
  if (!hangs) return true;
  const char* last = g_utf8_find_prev_char(text.data(), end);
  if (last == nullptr) return false;
  gunichar cp = g_utf8_get_char(last);
  return !g_unichar_isspace(cp) && !g_unichar_ismark(cp);
}

TextSegments PangoSupport::segment(std::string_view paragraph) {
  TextSegments seg;
  if (paragraph.empty()) return seg;
  // Pango wants valid UTF-8; the callers' texts are, but guard anyway.
  if (!g_utf8_validate(paragraph.data(), static_cast<gssize>(paragraph.size()), nullptr)) {
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
      seg.starts.push_back(i);
      seg.breakBefore.push_back(true);
      seg.isSpace.push_back(paragraph[i] == ' ');
    }
    return seg;
  }
  glong chars = g_utf8_strlen(paragraph.data(), static_cast<gssize>(paragraph.size()));
  std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(chars) + 1);
  pango_get_log_attrs(paragraph.data(), static_cast<int>(paragraph.size()), -1,
                      pango_language_from_string("zh-cn"), attrs.data(),
                      static_cast<int>(attrs.size()));
  const char* p = paragraph.data();
  for (glong c = 0; c < chars; ++c) {
    std::size_t offset = static_cast<std::size_t>(p - paragraph.data());
    if (attrs[c].is_cursor_position || c == 0) {
      seg.starts.push_back(offset);
      seg.breakBefore.push_back(c > 0 && attrs[c].is_line_break);
      seg.isSpace.push_back(attrs[c].is_white);
    }
    p = g_utf8_next_char(p);
  }
  return seg;
}

}  // namespace gfx
