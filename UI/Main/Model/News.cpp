#include "UI/Main/Model/News.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <system_error>

#include "Platform/Base/BlockPool.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/RealTimeInfo.h"

BASE_REGISTER_CLASS(News, base::Object)

namespace {

constexpr int kLuckyNumberPart = 40;

// A post's publisher block and counters in one block; the records' pointers alias its members.
// Its constructor is written out so that making one does not first clear all of it (as the
// value initialisation of a class without one does).
struct ContentAndCounts {
  ContentAndCounts() {}
  CampusSpaceContent content;
  RealTimeInfo counts;
};

}  // namespace

// Written out for the same reason: a page makes its records by the hundred, and clearing each
// before its members are made was a pass over all of them.
News::News() {}

int News::intOf(std::string_view text) {
  // A text's integer scan: leading white space, one optional sign, then decimal digits up to
  // the first other character; a number out of range saturates.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The sign is taken already: a second one (as in "+-5") is not a digit and reads as 0.
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0;
  std::uint64_t magnitude = 0;
  const auto result = std::from_chars(text.data() + i, text.data() + text.size(), magnitude);
  constexpr std::uint64_t kMax = std::numeric_limits<int>::max();
  if (result.ec == std::errc::result_out_of_range || magnitude > kMax) {
    if (negative) return std::numeric_limits<int>::min();
    return std::numeric_limits<int>::max();
  }
  return negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
}

void News::PostRecord::fill() const {
  // The source goes first, so a source that reads this record again sees it filled.
  const auto source = std::move(source_);
  source_.reset();
  value_ = source->post(place_);
}

bool News::isSHowLuckyNumber() const {
  if (!novelSpaceDic.isDictionary()) return false;
  const base::Value info = novelSpaceDic["messageInfo"];
  if (!info.isDictionary()) return false;
  const base::Value flag = info["19"];
  return flag.isString() && flag.stringValue() == "true";
}

std::string News::getTheLuckyNumber() const {
  if (!novelSpaceDic.isDictionary()) return {};
  const base::Value content = novelSpaceDic["content"];
  const base::Value parts = content.isDictionary() ? content["content"] : base::Value();
  if (!parts.isArray()) return {};
  for (const base::Value& part : *parts.arrayRef()) {
    if (part.isDictionary() && part["type"].intValue() == kLuckyNumberPart) {
      return part["item"].stringValue();
    }
  }
  return {};
}

const std::string& News::emptyText() {
  static const std::string empty;
  return empty;
}

const base::Value& News::commentArray() const {
  static const base::Value nil;
  return unused_ ? unused_->commentArray : nil;
}

std::shared_ptr<News> News::make() {
  auto news = std::allocate_shared<News>(base::PooledAllocator<News>());
  news->didInit();
  return news;
}

void News::makeContentAndCounts() {
  auto both = std::allocate_shared<ContentAndCounts>(base::PooledAllocator<ContentAndCounts>());
  both->content.didInit();
  both->counts.didInit();
  RealTimeInfo* counts = &both->counts;
  spaceContent = std::shared_ptr<CampusSpaceContent>(both, &both->content);
  realtimeInfo = std::shared_ptr<RealTimeInfo>(std::move(both), counts);
}
