#include "UI/FindFriend/Controllers/FriendRequestMessage.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "UI/Common/Views/FileData.h"

namespace friendrequest {

ContentInfo::List contentItems(const base::Value& popupData) {
  const base::Value content = popupData["content"];
  ContentInfo::List items{ContentInfo::generateContentWithMessage(content.isString() ? content.stringValue() : "")};
  if (auto file = popupData["file"].objectAs<FileData>()) {
    items.push_back(ContentInfo::generateContentWithItem("", file->fileUrl, "",
                                                         base::format("%g", static_cast<double>(file->duration)),
                                                         base::format("%d", file->fileType)));
  }
  return items;
}

base::Value addFriendArgument(const std::string& friendId, const ContentInfo::List& items,
                              const std::string& recommType) {
  const std::string sentAt = base::format("%lld", static_cast<long long>(base::Clock::now() * 1000));
  auto message = MessageInfo::generateMessageInfo(items, friendId, "0", sentAt);
  base::Value argument = base::Value::dictionary(
      {{"friendId", base::Value(friendId)}, {"arg", base::Value(std::static_pointer_cast<base::Object>(message))}});
  if (!recommType.empty()) argument.set("recommType", base::Value(recommType));
  return argument;
}

base::Value closeFriendSmsArgument(const std::string& friendId) {
  return base::Value::dictionary({{"type", base::Value("1")}, {"mobile", base::Value(friendId)}});
}

}  // namespace friendrequest
