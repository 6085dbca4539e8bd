// "关于四方校园": a static page with the app's icon, name and version, what the app offers
// with the user-agreement line, and the maker's notice (the bundle's "NSHumanReadableCopyright").
// Nothing is loaded from the network. The agreement the line names is the one that ships with
// the app: the line opens it (the terms page "使用须知"); the back item is the other action.
#pragma once

#include "UI/Common/Controllers/TabrinContainerController.h"

class AboutViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(AboutViewController)

 public:
  static constexpr const char* kDescription =
      "    “四方校园”是新一代校园交友、分享、及时通信的移动与服务平台。该系统为高校学生及校友提供群组、"
      "博文发表及评论、短信聊天、校海找Ta、免费打电话、暗恋表白、校园活动、新闻资讯等功能，给用户带来全新的"
      "自由社交、信息的丰富性与交互性、个性化、时效化的云服务体验！";
  static constexpr const char* kAgreementLine = "本软件的安装使用受 塔柏软件用户协议 的约束。";
  static constexpr const char* kTermsScreen = "ItemPrivateController";

  AboutViewController();
  ~AboutViewController() override;

  void setUpTabrinContainer() override;
  // The agreement's line: the terms page with the agreement.
  void openAgreement();
};
