#include "UI/Main/Controller/FeedTargetPlaceholder.h"

#include <string>

void FeedTargetPlaceholder::registerPlaceholders() {
  struct Entry {
    const char* className;
    const char* title;
  };
  static constexpr Entry kEntries[] = {
      {"PostBrowserController", "帖子"},
      {"GameDetailController", "趣味测试"},
      {"GameMainController", "趣味测试"},
      {"PhotoPKViewController", "PK"},
      {"BreakPageDetailController", "牵Ta手"},
      {"ChannelDetailController", "频道"},
      {"SpaceContainerController", "个人空间"},
      {"NovelNewsPageController", "校园新闻"},
      {"NewsListController", "校园新闻"},
      {"WriteTopicController", "话题投稿"},
  };
  for (const Entry& entry : kEntries) {
    if (base::Class::named(entry.className)) continue;
    const std::string name = entry.className;
    const std::string title = entry.title;
    base::Class::registerClass(name, TabrinContainerController::staticClass(), [name, title] {
      auto screen = base::make<FeedTargetPlaceholder>(base::Class::named(name), title);
      return std::static_pointer_cast<base::Object>(screen);
    });
  }
}
