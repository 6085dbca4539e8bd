// Stores a page of common phone numbers. A newest page (refresh) first removes the stored
// rows of its own category, the one its request asked for, so each category keeps its own
// list; then the page's entries are saved by id, announcing the message type when written.
// A reply without entries writes nothing and announces nothing.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

class PhoneInfoDao;

class PhoneInfoHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(PhoneInfoHandler)

 public:
  PhoneInfoHandler();
  ~PhoneInfoHandler() override;

  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;

  // The category a page reply is for: its request's "type", else its first entry's; 0 when
  // neither names one.
  static int categoryOfReply(const base::Value& dic);

  const std::shared_ptr<PhoneInfoDao>& phoneInfoDao() const { return phoneInfoDao_; }

 private:
  std::shared_ptr<PhoneInfoDao> phoneInfoDao_;
};
