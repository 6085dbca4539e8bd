/*
 * Converts a letter paper to and from its dictionary form and finds its pictures on disk. The
 * paper's name links the two: it travels in the dictionary and, made safe as a path segment, names
 * the folder that each picture lookup lists afresh.
 */
#include "TabrinData/DataModel/DMLetterPager.h"

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Toolkit/BundledLetterPapers.h"
#include "Toolkit/PersistentDirectory.h"

BASE_REGISTER_CLASS(DMLetterPager, base::Object)

namespace {

// Every file and folder below the letter paper's picture folder, as full paths. The name comes
// from the server, so it becomes one safe path segment before it reaches the file system.
std::vector<std::string> pictureFiles(const std::string& name) {
  std::vector<std::string> paths;
  if (name.empty()) return paths;
  BundledLetterPapers::waitForCopy();  // a built-in paper's folder is complete
  const std::string folder =
      PersistentDirectory::persistentDirectory("LetterPager/" + base::AppFolders::safeFileName(name));
  if (folder.empty()) return paths;
  for (const auto& relative : base::FileUtil::enumerate(folder)) paths.push_back(folder + "/" + relative);
  return paths;
}

}  // namespace

std::shared_ptr<DMLetterPager> DMLetterPager::convertFromDic(const base::Value& dic) {
  auto paper = base::make<DMLetterPager>();
  paper->name = dic["name"].stringValue();
  paper->colorvalue = dic["textColor"].stringValue();
  double size = dic["fontSize"].doubleValue();
  if (size == 0) size = 14;
  // Kept as text with six decimals, so 16.5 becomes "16.500000", and convertToDic hands out that
  // text, not a number.
  paper->fontsize = base::format("%f", size);
  return paper;
}

std::shared_ptr<DMLetterPager> DMLetterPager::convertJson(const std::string& json) {
  return convertFromDic(base::Json::parse(json));
}

base::Value DMLetterPager::convertToDic() const {
  base::Value dic = base::Value::dictionary();
  if (!name.empty()) dic.set("name", name);
  if (!colorvalue.empty()) dic.set("textColor", colorvalue);
  if (!fontsize.empty()) dic.set("fontSize", fontsize);
  return dic;
}

// Returns the bare file name without its folder, unlike getPreviewImage, which returns a full
// path. When several names match, the first in enumeration order wins.
std::string DMLetterPager::firstFileContaining(const std::string& marker) const {
  for (const auto& path : pictureFiles(name)) {
    std::string file = base::lastPathComponent(path);
    if (base::containsString(file, marker)) return file;
  }
  return {};
}

std::string DMLetterPager::getBgImage() const { return firstFileContaining("_bg"); }

std::string DMLetterPager::getCellImage() const { return firstFileContaining("_cell_"); }

std::string DMLetterPager::getPreviewImage() const {
  const auto files = pictureFiles(name);
  if (files.empty()) return {};
  const std::string& first = files.front();
  // The slash is kept. The first file may lie in a subfolder, and the preview is then expected
  // there too: for the name "sky" and a first file ".../sky/a/1.png" the result is
  // ".../sky/a/sky.png". Whether that file exists is not checked.
  const std::string folder = first.substr(0, first.rfind('/') + 1);
  return folder + base::AppFolders::safeFileName(name) + ".png";
}
