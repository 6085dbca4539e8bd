// A letter paper: the named background, font size and text colour on which a post's text is
// drawn. Posts carry it as a content item of kind 28 whose object is convertToDic(); its
// pictures lie in the persistent folder "LetterPager/<name>".
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMLetterPager : public base::Object {
  BASE_DECLARE_CLASS(DMLetterPager)

 public:
  std::string name;        // "name"; also the picture folder's name
  std::string fontsize;    // "fontSize", the float formatted "%f" (14 -> "14.000000")
  std::string colorvalue;  // "textColor": six hexadecimal digits RRGGBB

  // "fontSize" 0 or missing reads as 14.
  static std::shared_ptr<DMLetterPager> convertFromDic(const base::Value& dic);
  static std::shared_ptr<DMLetterPager> convertJson(const std::string& json);
  // {"name", "textColor", "fontSize"}, each only when the field has a value.
  base::Value convertToDic() const;

  // File name of the first file of the picture folder whose name contains "_bg" / "_cell_";
  // "" when the name is missing or nothing matches.
  std::string getBgImage() const;
  std::string getCellImage() const;
  // Folder of the first file found, then the name and ".png"; "" when the name is missing or the
  // folder is empty.
  std::string getPreviewImage() const;

 private:
  std::string firstFileContaining(const std::string& marker) const;
};
