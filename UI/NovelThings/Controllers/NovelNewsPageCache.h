// The page files of one waterfall page of campus posts and news. A page reply's part ("homePage"
// or "myspace") is never shown as it came: it is rewritten into a page record, written as file
// "<n>.txt" of the page's folder, and the items shown are read back from that file. So a page
// opened again shows what it showed last time, and a load-more pages through files already on
// disk before the server is asked.
//
// Page record: the reply part with its "news" and its posts ("campusSpaceMessage", else
// "messages") each replaced by wrappers {"CampusSpace": the item as sent, "DispalyData": the
// few display keys a tile needs}; a "messages" list stays beside the wrapped one; every other
// key ("before" too) is copied. JSON in UTF-8.
//
// Folder: below the Library folder, "Caches/<user id>/novel_news/<page kind>/<last>", given by
// the page. A page whose folder name cannot be had safely has no cache: nothing is written,
// read or deleted, and its replies are shown straight from their record.
//
// Main thread only; files are read and written synchronously.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Value.h"
#include "Toolkit/PageFiles.h"

class News;

class NovelNewsPageCache {
 public:
  static constexpr const char* kFolderRoot = "novel_news";
  static constexpr const char* kSaveFailed = "Warning: NovelThing save to file is error!";

  // The subpath "/Caches/<user>/novel_news/<kind>/<last>" for the current user; "" when the
  // user id or `last` is not a plain id (PersistentDirectory::isPlainId).
  static std::string subpathFor(int pageKind, const std::string& last);

  // The folder below the Library folder; "" for none.
  void setSubpath(std::string subpath) { subpath_ = std::move(subpath); }
  bool hasFolder() const { return !subpath_.empty(); }
  // The folder, created when missing; "" without one or when it cannot be made.
  std::string folder() const;

  // The paging mark: "before" of the last part rewritten or file read ("" until then), and
  // whether the last part rewritten had none (the list has no older page).
  const std::string& beforeTime() const { return beforeTime_; }
  bool noMoreData() const { return noMoreData_; }

  // Rewrites `part` and writes it as file `number`; false (logged) when nothing was written.
  bool saveToFile(const base::Value& part, int number);
  // Appends the items of file `number` to `into`; false when the file cannot be read. A file
  // whose text is no JSON object adds nothing but still answers true.
  bool readFile(int number, std::vector<std::shared_ptr<News>>& into);
  // Removes every ".txt" file of the folder.
  void deleteOldData() const;

  // The page record of a reply part; nil when `part` is no dictionary. Moves the paging mark.
  base::Value parserUIStruct(const base::Value& part);
  // The items of a page record: its posts and news together, newest first (equal times keep
  // their order).
  static std::vector<std::shared_ptr<News>> parseNovelNewsData(const base::Value& record);
  // The items of a page file's text, the same as parseNovelNewsData of the text parsed, with
  // each post read from the text only when asked for; `before` (when given) takes the record's
  // "before" when it has one. Nothing for a text that is no JSON object. Given the open file
  // the text was read from (pagefiles::read), the items keep the file instead of the text.
  static std::vector<std::shared_ptr<News>> parseNovelNewsText(std::string text, std::string* before = nullptr,
                                                               pagefiles::KeptFile file = pagefiles::KeptFile());
  // Newest first by "time"; equal times keep their order.
  static void sortNewestFirst(std::vector<std::shared_ptr<News>>& items);

 private:
  // parseNovelNewsText of `text`, which it may take (the records keep it when no open file is
  // given) or leave as it was.
  static std::vector<std::shared_ptr<News>> itemsOfText(std::string& text, std::string* before,
                                                        pagefiles::KeptFile file);

  std::string subpath_;
  // The folder files are read from, and the subpath it was found for.
  std::string readFolder_;
  std::string readFolderOf_;
  std::string beforeTime_;
  bool noMoreData_ = false;
};
