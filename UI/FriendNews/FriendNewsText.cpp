/*
 * Turns a friends' news item and its post into the pieces a row shows: shortened words, caption,
 * attachment summary, letter paper, measured height and plain views. The functions keep no state
 * between calls, and only showCounts writes to the news it is given. List entries that are not of
 * the expected type are dropped without an error, so a caller must be ready for an empty list or a
 * null paper. Text has to be cut with the same limit for measuring as for drawing, or a row's
 * height and its words part ways.
 */
#include "UI/FriendNews/FriendNewsText.h"

#include <algorithm>
#include "Platform/Base/StdRegex.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Views/AttentionRateView.h"

namespace FriendNewsText {

namespace {

// Where the code that holds UTF-16 offset `end` of `whole` begins, when the cut at `end` falls
// inside one; else `end`. Codes are those the styled text reads: "[" with its "]" at most 13
// units on, and "@" name "(" digits ")" with name and id of 1 to 19 units.
std::size_t codeSafeEnd(const std::u16string& whole, std::size_t end) {
  // The longest mention takes 1 + 19 + 1 + 19 + 1 = 41 units, so a code cut at `end` begins well
  // inside this 64-unit window.
  const std::size_t from = end > 64 ? end - 64 : 0;
  // The test comes before the decrement, so `end` 0 runs no step and the unsigned index never
  // wraps.
  for (std::size_t i = end; i-- > from;) {
    const char16_t c = whole[i];
    if (c == u'[') {
      for (std::size_t j = i + 1; j < whole.size() && j <= i + 13; ++j)
        if (whole[j] == u']') {
          // In "hi[smile]" the "]" is unit 8: a cut at 5 moves back to 2, while a cut at 9 leaves
          // the code whole and stays.
          if (j >= end) return i;
          break;
        }
    } else if (c == u'@') {
      // The scan may reach a 20th name unit, so that a name too long is seen as such and turned
      // down below instead of being taken for one of 19.
      std::size_t j = i + 1;
      while (j < whole.size() && j - i - 1 < 20 && whole[j] != u'(' && whole[j] != u'@') ++j;
      if (j == i + 1 || j >= whole.size() || whole[j] != u'(' || j - i - 1 > 19) continue;
      std::size_t k = j + 1;
      while (k < whole.size() && whole[k] >= u'0' && whole[k] <= u'9' && k - j <= 19) ++k;
      // At least one digit is required, and the ")" must lie at or beyond the cut; a mention that
      // closes earlier is already complete.
      if (k > j + 1 && k < whole.size() && whole[k] == u')' && k >= end) return i;
    }
  }
  return end;
}

}  // namespace

std::string cut(std::string_view text, int maxLength) {
  const std::string shown = CampusSingleton::removeBeginAtStr(text, maxLength);
  // UTF-8 never has fewer bytes than UTF-16 has units, so a limit of the byte count plus one cuts
  // nothing. Both calls drop the same leading block, which lets the length of `shown` serve as an
  // offset into `whole`.
  const std::string whole = CampusSingleton::removeBeginAtStr(text, static_cast<int>(text.size()) + 1);
  if (shown.size() >= whole.size()) return shown;
  const std::u16string w = base::utf8ToUtf16(whole);
  const std::size_t end = base::utf16Length(shown);
  const std::size_t safe = codeSafeEnd(w, end);
  if (safe == end) return shown;
  return base::utf16ToUtf8(w.substr(0, safe));
}

std::string summary(const AttachmentKinds& k, int count) {
  const int kinds = int(k.pictures) + int(k.music) + int(k.videos) + int(k.voices);
  const char* format = "共%d个附件";
  // Mixed kinds keep this wording: two pictures and one song give "共3个附件". So does a call with no
  // kind set.
  if (kinds == 1) {
    if (k.pictures) format = "共%d张图片";
    else if (k.music) format = "共%d个音乐";
    else if (k.videos) format = "共%d个视频";
    else format = "共%d个录音";
  }
  return base::format(format, count);
}

TTTabrinStyledText::Gifts giftsOf(const base::Value& emoArray) {
  TTTabrinStyledText::Gifts gifts;
  if (auto list = emoArray.arrayRef())
    for (const auto& emo : *list)
      if (auto gift = emo.objectAs<DMEmo>()) gifts.push_back(gift);
  return gifts;
}

std::string downloadURL(const std::string& path) {
  return base::format("%@%@", base::Settings::getString("download_host"), path);
}

bool isMedia(const ContentInfo& item) {
  return item.itemType == "3" || item.itemType == "4" || item.itemType == "5" ||
         item.itemType == "6";
}

std::vector<std::shared_ptr<ContentInfo>> itemsOf(const base::Value& array) {
  std::vector<std::shared_ptr<ContentInfo>> items;
  if (auto list = array.arrayRef())
    for (const auto& v : *list)
      if (auto item = v.objectAs<ContentInfo>()) items.push_back(item);
  return items;
}

std::shared_ptr<DMLetterPager> paperOf(const DMPersonalSpace& post) {
  std::shared_ptr<DMLetterPager> paper;
  // Going on to the end lets a later paper replace an earlier one, but an item that fails to
  // convert leaves the last good paper in place.
  for (const auto& item : itemsOf(post.contentArray))
    if (item->contentKind() == ContentInfo::kLetterPaper)
      if (auto p = DMLetterPager::convertJson(item->object_data)) paper = p;
  return paper;
}

double styledHeight(const std::string& text, const base::Value& emoArray, double width) {
  // Font size and line limit must match those of the view that draws the text, or the row reserves
  // the wrong height.
  return TTTabrinStyledTextLabel::getContentViewHeightWithContent(text, width, 13.5, 2, false,
                                                                  giftsOf(emoArray));
}


std::shared_ptr<ui::Label> label(const gfx::Rect& frame, double size, gfx::Color color) {
  auto l = ui::Label::create(frame);
  l->setBackgroundColor(gfx::Color::clear());
  l->setFont(gfx::Font::systemFont(size));
  l->setTextColor(color);
  return l;
}

std::shared_ptr<ui::ImageView> pictureView(const gfx::Rect& frame) {
  auto view = ui::ImageView::create(frame);
  view->setBackgroundColor(gfx::Color::fromWhite(0.5));
  view->setUserInteractionEnabled(true);
  view->setContentMode(ui::ContentMode::ScaleAspectFill);
  view->setClipsToBounds(true);
  return view;
}

std::string caption(const DMFriendNews& news, bool sharedLink) {
  switch (news.type) {
    case 0: return sharedLink ? "分享了一个链接" : "发表了一篇日志";
    case 1: return "在大厅发言";
    case 8: return "收到一个礼物";
    case 13: return "发了个牵手帖";
    case 14: return "抛了个绣球";
    case 512: return "修改了头像";
    case 513: {
      auto group = news.objectData().objectAs<DMGroup>();
      // A missing group counts as unverified and gets the small-group wording.
      return group && group->verify == 1 ? "创建新社团" : "创建新小组";
    }
    case 514: return "创建新活动";
    case 1000: return "更新了签名";
    case 1603: return "上传了照片";
    case 4000: {
      // A duel without a bet says so without a placeholder word.
      std::string bet;
      if (auto duel = news.objectData().objectAs<DMPKSpace>())
        bet = duel->messageInfoForType(2, base::Value()).stringValue();
      return bet.empty() ? std::string("发起擂台PK") : base::format("发起擂台PK 下注 %@", bet);
    }
    case 4001: return "应战擂台PK";
    case 5000: return "分享到校园大厅";
    case 5001: return "分享到个人空间";
    default: return std::string();
  }
}

void showCounts(DMFriendNews& news, AttentionRateView& strip) {
  // The post's counters overwrite the news's own; without a post the news keeps what it had.
  if (auto post = news.objectData().objectAs<DMPersonalSpace>()) {
    news.commentdationCount = post->commendationCount;
    news.commentCount = post->commentCount;
    news.shareCount = post->shareCount;
  }
  // Only the displayed value is clamped: a count of -1 shows as 0 but stays -1 in the news.
  strip.setcommendationCount(std::max(news.commentdationCount, 0));
  strip.setCommentCount(std::max(news.commentCount, 0));
  strip.setShareCount(std::max(news.shareCount, 0));
}

}  // namespace FriendNewsText
