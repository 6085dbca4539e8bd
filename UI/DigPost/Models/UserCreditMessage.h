// UserCreditMessage: what the server answers to a dig, read from the reply's "creditMessage"
// dictionary: the user's credit total, the credits this dig earned (0: the post had been dug
// before) and a few recommendations, either posts or news items (never both: posts win).
//
// Credits are signed: the server may take credits back, and an unsigned reading would turn a
// small debit into a huge total.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMNews;
class DMPersonalSpace;

class UserCreditMessage : public base::Object {
  BASE_DECLARE_CLASS(UserCreditMessage)

 public:
  UserCreditMessage();
  ~UserCreditMessage() override;

  std::int64_t all_credit = 0;
  std::int64_t now_credit = 0;
  // Recommended posts: DMPersonalSpace for space type 0, DMCampusSpace for 4.
  std::vector<std::shared_ptr<DMPersonalSpace>> messages;
  std::vector<std::shared_ptr<DMNews>> news;

  // Fills the record from the "creditMessage" dictionary. A recommended post of another space
  // type, or an entry that is not a dictionary, is skipped with a warning; the rest still come.
  // Anything but a dictionary leaves the record empty.
  void convertFromServerDictionary(const base::Value& dic);

  // The record of a dig reply; null when the reply carries no "creditMessage" dictionary.
  static std::shared_ptr<UserCreditMessage> fromReply(const base::Value& reply);
};
