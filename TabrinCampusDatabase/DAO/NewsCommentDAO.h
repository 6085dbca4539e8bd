// The table object of "_news_comments": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class NewsCommentDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_news_comments";
  NewsCommentDAO() : BaseDAO(kTableName) {}
};
