#include "UI/Main/Controller/FeedTargetPlaceholder.h"

#include <string>

#include "Platform/Base/StandIns.h"

void FeedTargetPlaceholder::registerPlaceholders() {
  // The class name identifies an entry; titles may repeat, as "校园新闻" does. The maker receives both
  // and builds the placeholder from that pair.
  static constexpr base::StandIn kEntries[] = {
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
  base::registerStandIns(kEntries, TabrinContainerController::staticClass(),
                         [](const std::string& name, const std::string& title) {
                           return base::make<FeedTargetPlaceholder>(base::Class::named(name), title);
                         });
}
