// A comment to go with a share to the campus hall or one outside service: a field of at most
// 140 characters under a title naming the target, and "发送" on the bar. Sending is left
// inert: the screen neither posts the comment nor hands it to the data source.
//
// Opened by class name, the argument is {"dataSource": the share data source (an object that
// answers WeiboDataSource, held weakly), "shareType": the share type the comment is for
// (1 campus hall, 2 QQ, 3 Sina Weibo, 4 Renren; another gives the plain title)}.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class LimitedTextView;
class WeiboDataSource;

class ComposeShareCommentController : public TabrinContainerController {
  BASE_DECLARE_CLASS(ComposeShareCommentController)

 public:
  static constexpr std::uint32_t kMaxLength = 140;
  static constexpr const char* kSendTitle = "发送";

  ComposeShareCommentController();
  ~ComposeShareCommentController() override;
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  // The bar title of a share type.
  static const char* titleForShareType(int shareType);
  void actionSend();

  int messageShareType() const { return messageShareType_; }
  void setMessageShareType(int type) { messageShareType_ = type; }
  std::shared_ptr<WeiboDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<WeiboDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  LimitedTextView* limitedTextView() const { return limitedTextView_.get(); }

 private:
  std::shared_ptr<LimitedTextView> limitedTextView_;
  int messageShareType_ = 0;
  std::weak_ptr<WeiboDataSource> dataSource_;
};
