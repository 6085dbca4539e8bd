// The records of a page file read straight from its text. The waterfalls (home feed, ball page,
// activity wall, campus news waterfall) keep their pages as JSON objects whose lists hold
// wrappers {"CampusSpace": the post as sent, "DispalyData": the display keys of its tile}; a
// page is read on every visit and every load-more, for every tile, while only a tapped tile
// needs its post. So the display keys are taken from simdjson's document of the text, and
// each post stays in the text (kept by its records, or read again from the open file the
// records keep instead) until someone asks for it; then one parse of the text serves every
// record of the file.
//
// The answers are those of the feature's reader over base::Json::parse of the same text (the
// fuzz targets compare the two). A text simdjson refuses is not read here: the caller takes
// the base::Json road, which also reads integers beyond 64 bits.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Toolkit/PageFiles.h"

class News;

namespace pagefiletext {

// Whose record rules make each wrapper's record.
enum class Rules {
  Feed,       // HomeFeedCache::recordOf (home feed, ball page, activity wall)
  Waterfall,  // the campus news waterfall's (NovelNewsPageCache)
};

struct Page {
  // Whether simdjson read the text; when false nothing else is set.
  bool parsed = false;
  // Whether the text's root is an object; when false nothing else is set.
  bool object = false;
  // The records of the lists, in the order asked for, each list in file order.
  std::vector<std::shared_ptr<News>> records;
  // The mark asked for: whether it is present (neither absent nor null), and its text as
  // base::Value's stringValue gives it ("" for a container).
  bool markPresent = false;
  std::string mark;
};

// Reads the wrapper lists `lists` (root keys, at most four; one that is no array is skipped)
// and the mark at `markPath` (root keys, each step an object; empty for none) of the page file
// `text`. The records take the text when any was made (it is left empty then), so that their
// posts can be read from it.
Page read(std::string& text, Rules rules, std::initializer_list<std::string_view> lists,
          std::initializer_list<std::string_view> markPath);
// The same for a text read from `file` (pagefiles::read): when it is open, the records keep the
// file instead of the text, which is left as it is, and read their posts from the file's text
// read again when first asked for (a page of files then holds no texts in memory). A text that
// cannot be read again gives no posts.
Page read(std::string& text, pagefiles::KeptFile file, Rules rules, std::initializer_list<std::string_view> lists,
          std::initializer_list<std::string_view> markPath);

}  // namespace pagefiletext
