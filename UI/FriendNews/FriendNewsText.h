// The texts the friend-news rows share: the cut of a post's words to what a row shows, and the
// attachment summary under its preview picture.
//
// A cut counts UTF-16 units like the rest of the text handling, but it never ends inside a
// user-perceived character, nor inside an emoji or gift code ("[...]") or a mention
// ("@name(id)") that the whole text completes: such a code would show as stray markup. The
// cut then ends before the code.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "UI/Common/Views/TTTabrinStyledText.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class ContentInfo;
class DMLetterPager;
class AttentionRateView;
class DMFriendNews;
class DMPersonalSpace;

namespace FriendNewsText {

// The words after a leading mention block, at most `maxLength` units, cut as above.
std::string cut(std::string_view text, int maxLength);

// What a strip of attachments holds, as the summary names it.
struct AttachmentKinds {
  bool pictures = false, music = false, videos = false, voices = false;
};
// "共%d张图片", "共%d个音乐", "共%d个视频", "共%d个录音" for one kind, else "共%d个附件".
std::string summary(const AttachmentKinds& kinds, int count);

// A post's emoArray as the gifts its styled text draws.
TTTabrinStyledText::Gifts giftsOf(const base::Value& emoArray);

// The download host followed by `path`.
std::string downloadURL(const std::string& path);

// Item types 3 picture, 4 music, 5 video, 6 voice.
bool isMedia(const ContentInfo& item);
std::vector<std::shared_ptr<ContentInfo>> itemsOf(const base::Value& contentArray);
// The paper of the post's last letter-paper item, null without one.
std::shared_ptr<DMLetterPager> paperOf(const DMPersonalSpace& post);
// The styled text's height at font 13.5 and at most 2 lines.
double styledHeight(const std::string& text, const base::Value& emoArray, double width);

// A clear label of that system font size and colour; a grey, clipping, aspect-fill picture.
std::shared_ptr<ui::Label> label(const gfx::Rect& frame, double size, gfx::Color color);
std::shared_ptr<ui::ImageView> pictureView(const gfx::Rect& frame);

// The caption of a news item by its type ("发表了一篇日志", "发起擂台PK 下注 %@", ...); "" for a
// type that has none. `sharedLink` words a plain post that shares a link as such.
std::string caption(const DMFriendNews& news, bool sharedLink);
// The counters of the news's post (when it carries one) are the news's own; the strip shows
// them, never below 0.
void showCounts(DMFriendNews& news, AttentionRateView& strip);

}  // namespace FriendNewsText
