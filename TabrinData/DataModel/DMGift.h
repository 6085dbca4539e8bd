// A gift: a goods item of the credits store that one student gave to another. Read from a
// gift post, a pushed gift notice or a "_received_gift" row; its class parsers turn a
// received-gift list reply into "_received_gift" rows.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMStudent;

class DMGift : public base::Object {
 public:
  // The words shown for a stored gift whose giver said nothing.
  static constexpr const char* kNoWords = "这个人很懒，什么也没说~";

  std::string giftId;  // goods id
  std::string src;     // goods picture
  std::string name;    // goods name
  std::string message; // the giver's words
  int type = 0;        // goods kind
  std::shared_ptr<DMStudent> student;  // the giver: user id, name, avatar
  std::string time;
  std::string msgId;  // the message that carried the gift
  int attribute = 0;
  int giftCount = 0;  // given at once (contest gift lists)

  // A gift post (contest player gift lists).
  void convertFromServerDictionary(const base::Value& post);
  // Sets message, name and src from a goods dictionary.
  void setGiftWithObjceData(const base::Value& goods);

  static std::shared_ptr<DMGift> generateGiftFromServerDic(const base::Value& notice);
  static std::shared_ptr<DMGift> generateGiftFromDic(const base::Value& row);
  // The rows of reply "myspace.messages", in order (empty when absent).
  static base::Value parserGifts(const base::Value& reply);
  static base::Value parseSingleGift(const base::Value& message);
};
