#include "UI/Common/Views/Phiz/PhizInputPictures.h"

#include <string>

#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TTTabrinStyleImageNode.h"
#include "UI/Common/Views/TTTabrinStyledTextParser.h"

namespace phiz_input {

namespace {
// The longest span, in UTF-16 units from "[" to "]", that a message text reads as a code.
constexpr std::size_t kBracketLimit = 13;

// The picture of a gift the student picked (the session's chosen gifts) by the name its code
// carries, as the panel's cell downloaded it; null while it is not here.
std::shared_ptr<gfx::Image> chosenGiftPicture(std::string_view name) {
  const base::Value chosen = CampusSingleton::sharedInstance()->specialEmo();
  std::string src;
  chosen.forEachEntry([&](std::string_view, const base::Value& row) {
    if (src.empty() && row.isDictionary() && row["_goods_name"].stringValue() == name)
      src = row["_goods_src"].stringValue();
  });
  return src.empty() ? nullptr : ButtonImageLoader::cachedImageForURL(giftPictureURL(src));
}
}  // namespace

std::string giftPictureURL(const std::string& src) {
  std::string host = base::Settings::getString("download_host");
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + "/" + src;
}

ui::TextView::InlinePictureFinder pictureFinder() {
  return [](std::string_view text) {
    std::vector<ui::InlinePicture> found;
    const base::Value list = CampusSingleton::sharedInstance()->emoDictionary();
    if (!list.isDictionary()) return found;
    std::size_t open = std::string_view::npos;
    std::size_t units = 0, openUnits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if ((c & 0xC0) == 0x80) continue;
      if (c == '[') {
        open = i;
        openUnits = units;
      } else if (c == ']' && open != std::string_view::npos) {
        // As the message text reads it: a span too long ends the code's search, a found code
        // ends it too, anything else leaves the "[" open for a later "]". "[:" opens a gift.
        const std::size_t start = open;
        if (units - openUnits > kBracketLimit) {
          open = std::string_view::npos;
        } else if (start + 1 < text.size() && text[start + 1] == ':') {
          if (auto image = chosenGiftPicture(text.substr(start + 2, i - start - 2))) {
            open = std::string_view::npos;
            found.push_back({start, i + 1, std::move(image)});
          }
        } else {
          const std::string key(text.substr(start, i + 1 - start));
          const base::Value reference =
              key != TTTabrinStyledTextParser::kVerifiedMarkCode ? list[key] : base::Value();
          if (reference.isString()) {
            open = std::string_view::npos;
            if (auto image = TTTabrinStyleImageNode::make(reference.stringValue())->image)
              found.push_back({start, i + 1, std::move(image)});
          }
        }
      }
      // A character past U+FFFF is two UTF-16 units.
      units += c >= 0xF0 ? 2 : 1;
    }
    return found;
  };
}

void showPictures(ui::TextView& view) { view.setInlinePictureFinder(pictureFinder()); }

}  // namespace phiz_input
