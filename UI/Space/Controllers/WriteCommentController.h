// WriteCommentController: the post composer turned to comments: the same text, toolbar, emoji
// pad, strip, pickers, voice limit and keyboard handling, but what it builds is a comment on a
// post (700530, or 700610 for a catch attempt on somebody else's ball post) or on a news item
// (700531), wrapped in a carrier that names the commented item. Answering a comment puts the
// answered user first and the prefix "回复N楼：" (on a topic) or "回复<name>：" before the text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Space/Controllers/WriteSpaceController.h"

class DMNews;
class DMPersonalSpace;
class DMSpaceComments;

class WriteCommentController : public WriteSpaceController {
  BASE_DECLARE_CLASS(WriteCommentController)

 public:
  static constexpr int kBallPostMessage = 14;

  WriteCommentController();
  // initWithSpaceMessage:repliedComment: (a post of the DMPersonalSpace family or a DMNews;
  // the answered comment or null).
  explicit WriteCommentController(std::shared_ptr<base::Object> arg,
                                  std::shared_ptr<DMSpaceComments> repliedComment = nullptr);
  ~WriteCommentController() override;

  // {"arg": post or news, "repliedComment": comment, "title": text}
  void initWithJS(const base::Value& argument) override;
  void setUpTabrinContainer() override;
  void publishSpace() override;
  // Return sends the comment as the send button does (a blank one stays); no line break is typed.
  bool shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range, const std::string& replacement) override;
  void pop();

  std::shared_ptr<DMSpace> generateSpaceCommentWithContentMessage(
      const std::string& text, const std::vector<std::shared_ptr<FileData>>& files) const;
  std::shared_ptr<DMSpace> generateNewsWithContentMessage(
      const std::string& text, const std::vector<std::shared_ptr<FileData>>& files) const;

  const std::shared_ptr<base::Object>& arg() const { return arg_; }
  const std::shared_ptr<DMSpaceComments>& repliedComment() const { return repliedComment_; }

 private:
  // The answer prefix, when a comment is answered.
  std::string answerText(const std::string& text, bool onTopic) const;
  base::Value commentItems(const std::string& text, const std::vector<std::shared_ptr<FileData>>& files,
                           bool onTopic, bool emojiBeforeFiles) const;

  std::shared_ptr<base::Object> arg_;
  std::shared_ptr<DMSpaceComments> repliedComment_;
};
