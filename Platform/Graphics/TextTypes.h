#pragma once

// Small enums shared by text measurement, layout and drawing.

namespace gfx {

enum class LineBreakMode {
  WordWrap,        // break at word boundaries (spaces for Latin, between ideographs for CJK);
                   // a word longer than the width breaks between characters
  CharWrap,        // break between any two characters (graphemes)
  Clip,            // wrap at words; lines past the limit are dropped, the last is not marked
  TruncateHead,    // "...end"   on the last visible line when text is cut
  TruncateTail,    // "start..." on the last visible line when text is cut
  TruncateMiddle,  // "sta...nd" on the last visible line when text is cut
};

enum class TextAlignment { Left, Center, Right, Justified };

}  // namespace gfx
