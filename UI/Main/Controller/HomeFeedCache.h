// The page files of one home feed page (latest or featured): every successful page reply is
// rewritten into its display form (parserUIStruct), written as "<n>.txt" in the page's
// per-user folder, and read back into feed records (parseNovelNewsData). The same file is what
// the page shows at the next start before any request, and what load-more pages through before
// the server is asked. Also builds the record of the user's own new post from a publish reply.
//
// The folder: Caches/<user id>/"main_page"/("new" | "hot"). Files are JSON objects in UTF-8:
// the reply's "homePage" with its "news" and "campusSpaceMessage" lists replaced by wrappers
// {"CampusSpace": item as sent, "DispalyData": display keys}.
//
// The ball-toss waterfall keeps its pages in the same form (kBallPage): Caches/"xiu_qiu"/<user id>,
// each file the whole reply as received plus "campusSpaceMessage" made from "area" → "infos".
// Its tiles differ only in the title (the last text of a post, not the first); its paging cursor
// is "area" → "before" of the last page written or read.
//
// Main thread only; files are read and written synchronously.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class News;

class HomeFeedCache {
 public:
  static constexpr int kLatestPage = 0;
  static constexpr int kFeaturedPage = 1;
  static constexpr int kBallPage = 2;
  // The default tile picture size and the tile's picture width.
  static constexpr const char* kDefaultWidth = "143";
  static constexpr const char* kDefaultHeight = "100";

  explicit HomeFeedCache(int pageType);

  int pageType() const { return pageType_; }
  // The paging cursor ("before" of the last page read) and the newer-count cursor ("after"
  // of the last reply rewritten).
  const std::string& beforeTime() const { return beforeTime_; }
  const std::string& afterTime() const { return afterTime_; }
  void setAfterTime(std::string after) { afterTime_ = std::move(after); }

  // The page's folder, created when missing; "" when it cannot be had.
  std::string folder() const;
  // Writes the rewrite of `reply` as file `number`; false (nothing written) for a reply
  // without "homePage" or a failed write.
  bool saveToFile(const base::Value& reply, int number);
  // Reads file `number` and appends its records to `into`; true when the file existed (also
  // when its text does not parse and nothing is added). A missing folder is not created.
  bool readFile(int number, std::vector<std::shared_ptr<News>>& into);
  // Removes every ".txt" file of the page.
  void deleteOldData() const;

  // The display form of a page reply; nil without "homePage". Sets the cursors, and on the
  // latest page saves "after" as the per-user value "homepageNewAfter". A ball page: nil for a
  // reply that is no dictionary; the cursor becomes "area" → "before" (absent clears it: that
  // was the last page).
  base::Value parserUIStruct(const base::Value& reply);
  // The records of a page file: posts first, then news; on the latest and the ball page newest
  // first (equal times keep their order; a time that is no number sorts last). When any record
  // was made, beforeTime becomes the file's "before" (a ball page's "area" → "before"; absent
  // clears it).
  std::vector<std::shared_ptr<News>> parseNovelNewsData(const base::Value& file);
  // The record of one {"CampusSpace", "DispalyData"} entry of a page file; nil when it has no
  // display keys. Other walls with the same file form read theirs through it.
  static std::shared_ptr<News> recordOf(const base::Value& wrapper);
  // The record of the user's own post from the "spacemessage" of a publish reply.
  static std::shared_ptr<News> parsePersonSpaceData(const base::Value& spaceMessage);

  // Newest first by "time"; equal times keep their order and a time that is no number sorts
  // last.
  static void sortNewestFirst(std::vector<std::shared_ptr<News>>& records);

  // The scaled tile size of a picture h high and w wide: {"143", floor(h * 143 / w)}; the
  // default size when either is missing, w <= 0 or the result is not finite; a negative
  // height clamps to 0.
  static std::pair<std::string, std::string> scaledSize(const base::Value& h, const base::Value& w);

 private:
  // The page's folder below Caches.
  std::string folderName() const;
  // A file's records put in the page's order; `before` becomes the cursor when there are any.
  void settle(std::vector<std::shared_ptr<News>>& records, std::string before);

  int pageType_;
  std::string beforeTime_;
  std::string afterTime_;
};
