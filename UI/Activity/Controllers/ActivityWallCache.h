// The page files of one activity's post wall, per user and activity group: every page reply
// with posts is written as "<n>.txt" with its display records beside the posts, and the wall's
// records are always read back from those files, so a later load-more pages through what is on
// disk before the server is asked again.
//
// The folder: Caches/"major_activity"/<user id>/<group id>. Only plain ids ([0-9A-Za-z_-]) make
// a folder; for any other id nothing is read, written or deleted. A file holds the page reply
// as received plus "campusSpaceMessage": [{"CampusSpace": post, "DispalyData": display keys}].
//
// The page counters are this object's, one pair per wall screen: two walls of the same
// activity share the folder but never each other's numbering.
//
// Main thread only; files are read and written synchronously.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Value.h"

class News;

class ActivityWallCache {
 public:
  static constexpr const char* kFolder = "major_activity";
  // The key of a page file's display list.
  static constexpr const char* kDisplayList = "campusSpaceMessage";

  ActivityWallCache(std::string userId, std::string groupId);

  // Whether an id may name a folder.
  static bool isPlainId(std::string_view id);
  // Whether this wall has a page cache at all.
  bool usable() const { return usable_; }

  // The paging mark: the "before" of the last saved page reply that carried one.
  const std::string& beforeTime() const { return beforeTime_; }
  int fileSaveNumber = 1;  // the number of the page file written next
  int fileReadNumber = 1;  // the number of the page file read next

  // The page dictionary of a reply (the reply plus "campusSpaceMessage" when it has posts);
  // nil for a reply that is no dictionary. Moves beforeTime when the reply's "myspace" has
  // "before".
  base::Value parserUIStruct(const base::Value& reply);
  // The display keys of one server post.
  static base::Value displayOf(const base::Value& post);
  // Writes the page of `reply` as file fileSaveNumber; false when nothing was written.
  bool saveToFile(const base::Value& reply);
  // Reads file fileReadNumber and appends its records, newest first, to `into`; true when the
  // file was there (also when its text does not parse and nothing is added).
  bool readFile(std::vector<std::shared_ptr<base::Object>>& into) const;
  // The records of a page file, newest first (equal times keep their order).
  static std::vector<std::shared_ptr<News>> parseMajorActivitysData(const base::Value& page);
  // The same from the file's display list alone.
  static std::vector<std::shared_ptr<News>> recordsOf(const base::Value& list);
  // The time a page is sorted by, newest first: a time that is no number sorts last, so the
  // comparison stays a strict order.
  static double sortTime(const News& record);
  // Removes every ".txt" file of the folder.
  void deleteOldData() const;

  // The height of a tile in points: a letter-paper post is its text on the paper, any other its
  // picture plus its title and footer; a negative picture height becomes "100" and one taller
  // than the screen allows is cut, both written back into the record. 0 for anything else.
  static double heightForRecord(const std::shared_ptr<base::Object>& record);

 private:
  std::string folderName() const;

  std::string userId_;
  std::string groupId_;
  bool usable_;
  std::string beforeTime_;
  // The folder pages are read from, found at the first read: finding it asks the file system
  // for every folder of the path, and a wall reads a page at every load-more.
  mutable std::string readFolder_;
};
