/*
 * Reads the credit part of a dig reply into a record: fromReply picks out the dictionary and makes
 * the record, and convertFromServerDictionary fills it. The credits are read first, then the
 * recommendations from one of two lists, the news only when there is no non-empty list of posts.
 * The conversion appends to the lists and does not clear them, so a second call on the same record
 * adds to what the first one left.
 */
#include "UI/DigPost/Models/UserCreditMessage.h"

#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMNews.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(UserCreditMessage, base::Object)

UserCreditMessage::UserCreditMessage() = default;
UserCreditMessage::~UserCreditMessage() = default;

void UserCreditMessage::convertFromServerDictionary(const base::Value& dic) {
  if (!dic.isDictionary()) return;
  all_credit = dic["all_credit"].integerValue();
  now_credit = dic["now_credit"].integerValue();

  const base::Value posts = dic["messages"];
  if (posts.isArray() && posts.count() > 0) {
    for (std::size_t i = 0; i < posts.count(); ++i) {
      const base::Value entry = posts[i];
      std::shared_ptr<DMPersonalSpace> post;
      if (entry.isDictionary()) {
        const int spaceType = entry["space_type"].intValue();
        if (spaceType == 0) post = base::make<DMPersonalSpace>();
        else if (spaceType == 4) post = base::make<DMCampusSpace>();
      }
      if (!post) {
        TLOG_WARN("<WARN>(%d): Unhandled space message : %@", __LINE__, entry.description());
        continue;
      }
      post->convertFromServerDictionary(entry);
      messages.push_back(std::move(post));
    }
    // Returns even when each entry was skipped: the choice rests on the count the server sent, not
    // on what was kept. Two posts of space type 7 give neither posts nor news.
    return;
  }

  const base::Value items = dic["news"];
  if (!items.isArray()) return;
  for (std::size_t i = 0; i < items.count(); ++i) {
    const base::Value entry = items[i];
    if (!entry.isDictionary()) {
      TLOG_WARN("<WARN>(%d): Unhandled news item : %@", __LINE__, entry.description());
      continue;
    }
    auto item = base::make<DMNews>();
    item->convertDataFromDic(entry);
    news.push_back(std::move(item));
  }
}

std::shared_ptr<UserCreditMessage> UserCreditMessage::fromReply(const base::Value& reply) {
  const base::Value dic = reply["creditMessage"];
  if (!dic.isDictionary()) return nullptr;
  auto record = base::make<UserCreditMessage>();
  record->convertFromServerDictionary(dic);
  return record;
}
