// The load-more footers of the list screens, as a family: each screen's pull asks for its next
// page, and the engine's answers to that request (the list read to its end, which the engine
// gives at once naming the request, and a failure naming it) end the footer's "加载中...". The
// screens whose own tests cover the same (the chat's history, the journey tabs, the news list,
// the post pages, the theater tabs, the map picker) are checked there. A group's page pages on
// from the posts stored for it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Activity/Controllers/SelecteSponsorController.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Credits/Controllers/GiftManageController.h"
#include "UI/Group/Controllers/GroupSpaceViewController.h"
#include "UI/MyGroup/Controllers/MyGroupSpaceController.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/MasterDisciple/Controllers/MasterRankController.h"
#include "UI/MyCampus/PhoneNumber/Controllers/PublicPhoneNumberController.h"
#include "UI/Visitor/Controllers/VisitorListController.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace load_more_answers_test {
namespace {

using base::Value;

// Records what the screens send and answers the store's read of a group's posts with one post,
// so that a group's page has a post to page on from.
class StoreBus : public controls_test::RecordingBus {
 public:
  Value handMessage(int type, Value arg, TaskHook hook) override {
    RecordingBus::handMessage(type, arg, hook);
    if (type != kTaskMsgReadGroupPosts) return Value();
    auto post = base::make<DMGroupSpace>();
    post->messageId = "70001";
    post->owner = arg.stringValue();
    post->publisher = "20002";
    return Value::array({DMGroupSpace::generateGroupSpaceDictionary(post, 0)});
  }
};

// A group's page as its container opens it: with the group's id.
template <class Page>
std::shared_ptr<BaseTabrinController> groupPage() {
  auto page = base::make<Page>();
  page->initWithJS(Value::dictionary({{"groupId", Value("60003")}}));
  return page;
}

class LoadMoreAnswersTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(Value::dictionary({{"userID", "20001"}}));
    session->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}, {"school_group_id", "1001"}}));
    Global::registerMessageHandle(bus_);
    show(root_);
  }
  // The engine's failure of a request, naming it as every failure does.
  static Value failureOf(const std::string& asked) {
    return Value::dictionary({{UpLoadResource::kKeyURL, Value(PagingTable::withoutPagingPart(asked))},
                              {UpLoadResource::kKeyRequestURL, Value(asked)},
                              {UpLoadResource::kKeyHttpCode, Value(0)}});
  }

  std::shared_ptr<StoreBus> bus_ = base::make<StoreBus>();
};

TEST_F(LoadMoreAnswersTest, EveryFooterEndsOnTheEnginesAnswersToItsOwnRequest) {
  struct Screen {
    const char* name;
    std::function<std::shared_ptr<BaseTabrinController>()> make;
  };
  const Screen screens[] = {
      {"the visitors", [] { return VisitorListController::initWithVisitType(VisitorListController::kVisitors); }},
      {"the master ranking", [] { return base::make<MasterRankController>(); }},
      {"the received gifts", [] { return base::make<GiftManageController>(); }},
      {"the organiser chooser", [] { return base::make<SelecteSponsorController>(); }},
      {"the public phone numbers", [] { return base::make<PublicPhoneNumberController>(); }},
      {"a group's posts", [] { return groupPage<GroupSpaceViewController>(); }},
      {"a group's posts for its members", [] { return groupPage<MyGroupSpaceController>(); }},
  };
  struct Answer {
    const char* name;
    bool complete;
  } answers[] = {{"the list read to its end", true}, {"a failure", false}};
  for (const Screen& s : screens) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::string(s.name) + ", " + a.name);
      auto screen = s.make();
      nav_->pushViewController(screen, false);
      // A child screen builds its list when its container gives it its size.
      if (auto child = std::dynamic_pointer_cast<TabrinChildViewProtocol>(screen)) {
        child->viewDidLoadWithMaxSize(gfx::Size(320, 460));
      }
      settle();
      screen->setIsFirstRequest(false);
      if (!screen->loadMoreTableView() || !screen->loadMoreTableView()->loadMoreFooter()) {
        ADD_FAILURE() << "no paged table with a footer";
        continue;
      }
      auto& table = *screen->loadMoreTableView();
      const std::size_t before = bus_->sent.size();
      // The pull as the footer starts it on a drag past the end.
      auto& footer = *table.loadMoreFooter();
      footer.startAnimatingWithScrollView(table);
      auto delegate = footer.delegate() ? footer.delegate() : std::dynamic_pointer_cast<LoadMoreTableFooterDelegate>(screen);
      ASSERT_TRUE(delegate);
      delegate->loadMoreTableFooterDidTriggerLoadMore(footer);
      settle();
      EXPECT_TRUE(table.loadMoreFooter()->isLoading());
      // The pull's request: the last URL the screen sent.
      int type = 0;
      std::string asked;
      for (std::size_t i = before; i < bus_->sent.size(); ++i) {
        if (!bus_->sent[i].arg.isString()) continue;
        type = bus_->sent[i].type;
        asked = bus_->sent[i].arg.stringValue();
      }
      if (asked.empty()) {
        ADD_FAILURE() << "the pull asks for no page";
        continue;
      }
      Global::sendMessageToControllers(type, a.complete ? 0 : -1,
                                       a.complete ? UpLoadResource::completeListAnswer(asked) : failureOf(asked));
      settle();
      EXPECT_FALSE(table.loadMoreFooter()->isLoading()) << "type " << type << " " << asked;
      nav_->popToRootViewControllerAnimated(false);
      settle();
    }
  }
}

}  // namespace
}  // namespace load_more_answers_test
