// Comments on posts of every space, kept in "_space_comments": a comment written here shows at
// once as a pending row (status 1, keyed by its UUID, which is also the task id), its files are
// uploaded first and the comment is the main job; the server's copy replaces the pending row,
// a failure marks it 201. Comment pages are stored (a refreshing page first clears the post's
// stored comments). Changes of a write are reported as 200020.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class SpaceCommentDAO;
class DMSpace;

class SpaceCommentHandle : public ResourceHandler {
  BASE_DECLARE_CLASS(SpaceCommentHandle)

 public:
  static constexpr const char* kTableName = "_space_comments";
  // The toast of a comment on a post whose space takes no comments.
  static constexpr const char* kNoCommentAddressText = "该内容暂不支持评论";

  SpaceCommentHandle();
  ~SpaceCommentHandle() override;

  // The comment URL of a post by its space kind (0 personal; 1 and 5 group and class group;
  // 4 campus hall); "" for a kind that takes no comments.
  static std::string commentURL(const DMSpace& post);

  // A comment whose URL is missing is refused with a toast before anything is written.
  void handleCommonResource(base::Value resource, int type) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void generateDic(const base::Value& resource) override;
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;

  const std::shared_ptr<SpaceCommentDAO>& commentDao() const { return commentDao_; }

 private:
  std::shared_ptr<SpaceCommentDAO> commentDao_;
};
