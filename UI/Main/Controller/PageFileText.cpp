#include "UI/Main/Controller/PageFileText.h"

#include <simdjson.h>

#include <cstdint>
#include <utility>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "Toolkit/PageFiles.h"
#include "UI/Main/Controller/HomeFeedCache.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"

namespace pagefiletext {

namespace {

namespace dom = simdjson::dom;

// Keeps the parser's buffers between files; one grown for a large file is dropped after it.
constexpr std::size_t kKeepParser = 2u << 20;
// A channel post's display keys; its record is made the base::Value way (rare, and it reads
// the channel's programmes out of its JSON text).
constexpr int kChannelPart = 29;

static_assert(pagefiles::kSpare >= simdjson::SIMDJSON_PADDING, "a page file's text is parsed in place");

dom::parser& threadParser() {
  thread_local dom::parser parser;
  return parser;
}

// A scalar of the document as the record readers see it (a nil or null one as nil); containers
// are present but read as no scalar.
base::Value scalarOf(dom::element e) {
  switch (e.type()) {
    case dom::element_type::STRING: return base::Value(std::string_view(e.get_string().value_unsafe()));
    case dom::element_type::INT64: return base::Value(static_cast<long long>(e.get_int64().value_unsafe()));
    // As in base::Json: an integer beyond int64 reads as a double.
    case dom::element_type::UINT64: return base::Value(static_cast<double>(e.get_uint64().value_unsafe()));
    case dom::element_type::DOUBLE: return base::Value(e.get_double().value_unsafe());
    case dom::element_type::BOOL: return base::Value(e.get_bool().value_unsafe());
    default: return base::Value();
  }
}

// A member found in an object: `e` is valid only when `found`. Reads as base::Value reads the
// same member of the parsed text.
struct Member {
  dom::element e;
  bool found = false;

  bool isPresent() const { return found && e.type() != dom::element_type::NULL_VALUE; }
  bool isObject() const { return found && e.type() == dom::element_type::OBJECT; }
  bool isString() const { return found && e.type() == dom::element_type::STRING; }
  std::string_view text() const { return e.get_string().value_unsafe(); }  // isString() only
  std::string stringValue() const {
    if (!found) return {};
    if (isString()) return std::string(text());
    return scalarOf(e).stringValue();
  }
  // stringValue() into `out`, which keeps its buffer.
  void assignTo(std::string& out) const {
    if (isString()) {
      out.assign(text());
    } else if (found) {
      out = scalarOf(e).stringValue();
    } else {
      out.clear();
    }
  }
  int intValue() const { return found ? scalarOf(e).intValue() : 0; }
};

// The last member named `key` (a repeated key keeps its last value, as in base::Json).
Member memberOf(dom::element object, std::string_view key) {
  Member out;
  if (object.type() != dom::element_type::OBJECT) return out;
  for (const dom::key_value_pair field : dom::object(object.get_object().value_unsafe())) {
    if (field.key == key) out = {field.value, true};
  }
  return out;
}

// The display keys a record is read from, of both rules.
enum Key : std::uint8_t {
  kNewsId, kDisplayType, kObjectData, kAttachmentType, kCid, kAvatar, kName, kPublisher, kTime,
  kTitle, kTitleLines, kImageURL, kLocalURI, kNewsH, kNewsW, kSummary, kCommendations, kComments,
  kShares, kFlag, kLongPicture, kChallengerImage, kKeys
};

// By length first: a record has some fifteen display keys, and this runs for each.
Key keyOf(std::string_view key) {
  const auto is = [key](std::string_view name) { return key == name; };
  switch (key.size()) {
    case 3: return is("cid") ? kCid : kKeys;
    case 4: return is("time") ? kTime : is("name") ? kName : is("flag") ? kFlag : kKeys;
    case 5: return is("title") ? kTitle : kKeys;
    case 6:
      return is("news_h") ? kNewsH : is("news_w") ? kNewsW : is("newsId") ? kNewsId : is("avatar") ? kAvatar : kKeys;
    case 7: return is("summary") ? kSummary : kKeys;
    case 9: return is("publisher") ? kPublisher : is("local_uri") ? kLocalURI : kKeys;
    case 10: return is("titleLines") ? kTitleLines : is("shareCount") ? kShares : kKeys;
    case 11: return is("object_data") ? kObjectData : is("displayType") ? kDisplayType : kKeys;
    case 12: return is("commentCount") ? kComments : kKeys;
    case 13: return is("news_long_pic") ? kLongPicture : kKeys;
    case 14: return is("imageURLString") ? kImageURL : is("attachmentType") ? kAttachmentType : kKeys;
    case 17: return is("commendationCount") ? kCommendations : kKeys;
    case 24: return is("pkChallengerImgURLString") ? kChallengerImage : kKeys;
    default: return kKeys;
  }
}

// The posts of one page file, kept as its text and read as values the first time any of them is
// asked for; one parse serves every record of the file. A place is the position of a record's
// wrapper: its list's number in the low bits, its index in the list above them.
class FilePosts : public News::PostSource {
 public:
  explicit FilePosts(std::vector<std::string> lists) : lists_(std::move(lists)) {}
  // The file's text, once its records have been read from it, or the open file to read it
  // from again.
  void keep(std::string text) { text_ = std::move(text); }
  void keep(pagefiles::KeptFile file) { file_ = std::move(file); }

  static constexpr std::uint32_t kListBits = 2;
  static std::uint32_t placeOf(std::size_t index, std::size_t list) {
    return static_cast<std::uint32_t>((index << kListBits) | list);
  }

  base::Value post(std::uint32_t place) const override {
    if (!parsed_) {
      if (file_.isOpen()) {
        text_ = file_.read().value_or(std::string());
        file_ = pagefiles::KeptFile();
      }
      record_ = base::Json::parse(text_);
      parsed_ = true;
      std::string().swap(text_);
    }
    const std::string& list = lists_[place & ((1u << kListBits) - 1)];
    return record_[list][static_cast<std::size_t>(place >> kListBits)]["CampusSpace"];
  }

 private:
  std::vector<std::string> lists_;
  mutable std::string text_;
  mutable pagefiles::KeptFile file_;
  mutable base::Value record_;
  mutable bool parsed_ = false;
};

// The papers of one file's letter-paper posts: most carry the same paper text, which is read
// once; every record still gets a paper of its own.
class Papers {
 public:
  std::shared_ptr<DMLetterPager> paperFor(const std::string& text) {
    if (!last_ || text != lastText_) {
      last_ = DMLetterPager::convertJson(text);
      lastText_ = text;
      return last_;
    }
    auto paper = base::make<DMLetterPager>();
    paper->name = last_->name;
    paper->fontsize = last_->fontsize;
    paper->colorvalue = last_->colorvalue;
    return paper;
  }

 private:
  std::string lastText_;
  std::shared_ptr<DMLetterPager> last_;
};

// The few keys of a post the record readers take from it, in one pass (a repeated key keeps its
// last value).
struct PostKeys {
  Member messageType;
  Member spaceType;
  Member content;
  Member owner;
  Member messageInfo;

  explicit PostKeys(const Member& post) {
    if (!post.isObject()) return;
    for (const dom::key_value_pair field : dom::object(post.e.get_object().value_unsafe())) {
      if (field.key == "message_type") messageType = {field.value, true};
      else if (field.key == "space_type") spaceType = {field.value, true};
      else if (field.key == "content") content = {field.value, true};
      else if (field.key == "owner") owner = {field.value, true};
      else if (field.key == "messageInfo") messageInfo = {field.value, true};
    }
  }
};

// What one file's records share while they are made.
struct FileRead {
  Rules rules;
  std::shared_ptr<FilePosts> posts;
  Papers papers;
};

std::shared_ptr<News> recordOf(dom::element wrapper, std::uint32_t place, FileRead& file) {
  Member display;
  Member s;
  if (wrapper.type() == dom::element_type::OBJECT) {
    for (const dom::key_value_pair field : dom::object(wrapper.get_object().value_unsafe())) {
      if (field.key == "DispalyData") display = {field.value, true};
      else if (field.key == "CampusSpace") s = {field.value, true};
    }
  }
  if (!display.isObject()) return nullptr;
  Member d[kKeys];
  for (const dom::key_value_pair field : dom::object(display.e.get_object().value_unsafe())) {
    const Key k = keyOf(field.key);
    if (k != kKeys) d[k] = {field.value, true};
  }
  const bool feed = file.rules == Rules::Feed;
  if (feed && !d[kCid].isPresent() && d[kObjectData].isObject() &&
      memberOf(d[kObjectData].e, "type").intValue() == kChannelPart) {
    return HomeFeedCache::recordOf(base::Json::parse(simdjson::minify(wrapper)));
  }
  auto news = News::make();
  d[kNewsId].assignTo(news->newsId);
  if (d[kDisplayType].intValue() == News::kLetterPaperDisplay) {
    const Member paper = d[kObjectData].isObject() ? memberOf(d[kObjectData].e, "object_data") : Member();
    news->letterPaper = file.papers.paperFor(paper.stringValue());
  }
  if (feed && d[kFlag].isPresent()) d[kFlag].assignTo(news->newerFlag);
  if (d[kAttachmentType].isPresent()) d[kAttachmentType].assignTo(news->attachmentType);
  if (d[kDisplayType].isPresent()) news->disPlayType = d[kDisplayType].intValue();
  const PostKeys post(s);
  if (!d[kCid].isPresent()) {
    post.messageType.assignTo(news->message_type);
    post.spaceType.assignTo(news->space_type);
    if (feed) {
      const Member info = post.messageInfo.isObject() ? memberOf(post.messageInfo.e, "1") : Member();
      if (info.isPresent()) news->pk_status = info.intValue();
    } else {
      if (post.content.isObject()) memberOf(post.content.e, "flag").assignTo(news->newerFlag);
      news->isQingAoZone = false;
    }
    news->makeContentAndCounts();
    CampusSpaceContent& c = *news->spaceContent;
    d[kAvatar].assignTo(c.avatar);
    d[kName].assignTo(c.name);
    d[kPublisher].assignTo(c.publisher);
    d[kTime].assignTo(c.time);
    if (s.found) news->novelSpaceDic.setSource(file.posts, place);
  } else {
    d[kCid].assignTo(news->cid);
  }
  d[kTitle].assignTo(news->title);
  d[kTime].assignTo(news->time);
  news->titleHeight = d[kTitleLines].intValue();
  d[kImageURL].assignTo(news->imageURL);
  news->setImageFromURL();
  if (d[kLocalURI].isString() && !d[kLocalURI].text().empty()) news->setLocalURL(std::string(d[kLocalURI].text()));
  if (feed) {
    news->isLongPic = d[kLongPicture].isString() ? d[kLongPicture].text() == "1" : d[kLongPicture].stringValue() == "1";
    if (d[kChallengerImage].found) news->setPkChallengerImgURLString(d[kChallengerImage].stringValue());
  }
  d[kNewsH].assignTo(news->md_h);
  news->sm_h = news->md_h;
  d[kNewsW].assignTo(news->md_w);
  news->sm_w = news->md_w;
  d[kSummary].assignTo(news->summary);
  if (!news->realtimeInfo) news->realtimeInfo = base::make<RealTimeInfo>();
  RealTimeInfo& counts = *news->realtimeInfo;
  d[kCommendations].assignTo(counts.commendation_count);
  d[kComments].assignTo(counts.comment_count);
  d[kShares].assignTo(counts.share_count);
  post.owner.assignTo(news->owner);
  return news;
}

}  // namespace

Page read(std::string& text, Rules rules, std::initializer_list<std::string_view> lists,
          std::initializer_list<std::string_view> markPath) {
  return read(text, pagefiles::KeptFile(), rules, lists, markPath);
}

Page read(std::string& text, pagefiles::KeptFile keptFile, Rules rules, std::initializer_list<std::string_view> lists,
          std::initializer_list<std::string_view> markPath) {
  Page page;
  dom::parser& parser = threadParser();
  dom::element root;
  if (text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING) {
    // The room behind the text (pagefiles::read leaves it) lets the parser read it in place.
    page.parsed = parser.parse(text.data(), text.size(), false).get(root) == simdjson::SUCCESS;
  } else {
    const simdjson::padded_string padded(text);
    page.parsed = parser.parse(padded).get(root) == simdjson::SUCCESS;
  }
  if (page.parsed && root.type() == dom::element_type::OBJECT) {
    page.object = true;
    if (markPath.size() > 0) {
      Member mark{root, true};
      for (const std::string_view step : markPath) mark = mark.isObject() ? memberOf(mark.e, step) : Member();
      page.markPresent = mark.isPresent();
      if (page.markPresent) page.mark = mark.stringValue();
    }
    std::vector<Member> found;
    found.reserve(lists.size());
    std::size_t count = 0;
    for (const std::string_view key : lists) {
      found.push_back(memberOf(root, key));
      if (found.back().found && found.back().e.type() == dom::element_type::ARRAY)
        count += found.back().e.get_array().value_unsafe().size();
    }
    FileRead file{rules, nullptr, {}};
    if (count > 0) file.posts = std::make_shared<FilePosts>(std::vector<std::string>(lists.begin(), lists.end()));
    page.records.reserve(count);
    for (std::size_t list = 0; list < found.size(); ++list) {
      if (!found[list].found || found[list].e.type() != dom::element_type::ARRAY) continue;
      std::size_t index = 0;
      // A copy: value_unsafe() of the temporary result would dangle in the loop.
      const dom::array wrappers = found[list].e.get_array().value_unsafe();
      for (const dom::element wrapper : wrappers) {
        if (auto record = recordOf(wrapper, FilePosts::placeOf(index, list), file))
          page.records.push_back(std::move(record));
        ++index;
      }
    }
    // The text (or the file to read it from again) stays only for the posts that may be read
    // from it.
    if (file.posts) {
      if (keptFile.isOpen()) {
        file.posts->keep(std::move(keptFile));
      } else {
        file.posts->keep(std::move(text));
      }
    }
  }
  if (parser.capacity() > kKeepParser) parser = dom::parser();
  return page;
}

}  // namespace pagefiletext
