// The part-time job detail against the demo server, opened from a row of the list: the offer
// asked by its id and filled into the list's own record, replies that are not this offer's
// left alone, the timeline's entries (a description in several lines, company type and size
// under their titles, the contact number as a 120 x 20 picture), the record written back to the
// table, the date block, a second opening without a request, and the rendered page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinCampusDatabase/DAO/PartTimeJobDAO.h"
#include "TabrinData/DataModel/DMPartTimeJob.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/PartTimeJob/Controllers/PartTimeJobController.h"
#include "UI/PartTimeJob/Controllers/PartTimeJobDetailController.h"
#include "UI/PartTimeJob/Views/PartTimeJobCell.h"
#include "UI/PartTimeJob/Views/TimeView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace part_time_job_detail_test {
namespace {

using base::Value;

constexpr const char* kPictureOffer = "351003";

// The timeline's entries as (title, value label) in order; a picture entry has no label.
std::vector<std::pair<std::string, ui::Label*>> entriesOf(const ui::View& infoView) {
  std::vector<std::pair<std::string, ui::Label*>> out;
  const auto& views = infoView.subviews();
  for (std::size_t i = 0; i < views.size(); ++i) {
    auto* label = dynamic_cast<ui::Label*>(views[i].get());
    if (!label) continue;
    const std::string& text = label->text();
    const bool title = text == "发布时间" || (text.size() >= 3 && text.compare(text.size() - 3, 3, "：") == 0);
    if (!title) continue;
    ui::Label* value = i + 1 < views.size() ? dynamic_cast<ui::Label*>(views[i + 1].get()) : nullptr;
    out.emplace_back(text, value);
  }
  return out;
}

ui::Label* valueUnder(const ui::View& infoView, const std::string& title) {
  for (const auto& [t, value] : entriesOf(infoView))
    if (t == title) return value;
  return nullptr;
}

class PartTimeJobDetailTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<ui::NavigationController> nav() const {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    return home ? home->navigationController() : nullptr;
  }
  std::shared_ptr<PartTimeJobController> openList() {
    EXPECT_TRUE(waitFor([&] { return nav() != nullptr; }));
    std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()))
        ->launcher()
        ->launchAppComponent(21);
    std::shared_ptr<PartTimeJobController> list;
    EXPECT_TRUE(waitFor([&] {
      list = std::dynamic_pointer_cast<PartTimeJobController>(nav()->topViewController());
      return list && list->jobArr().size() == 20;
    }));
    settle();
    return list;
  }
  // A tap on the offer's row; the detail page on top.
  std::shared_ptr<PartTimeJobDetailController> openOffer(PartTimeJobController& list, const std::string& id) {
    const auto& jobs = list.jobArr();
    const auto it = std::find_if(jobs.begin(), jobs.end(), [&](const auto& j) { return j->info_id == id; });
    EXPECT_NE(it, jobs.end());
    if (it == jobs.end()) return nullptr;
    const auto path = ui::IndexPath::forRow(static_cast<std::size_t>(it - jobs.begin()), 0);
    list.tableView()->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::Top, false);
    list.tableView()->layoutIfNeeded();
    auto cell = list.tableView()->cellForRowAtIndexPath(path);
    EXPECT_TRUE(cell);
    if (!cell) return nullptr;
    tap(*cell);
    std::shared_ptr<PartTimeJobDetailController> detail;
    EXPECT_TRUE(waitFor([&] {
      detail = std::dynamic_pointer_cast<PartTimeJobDetailController>(nav()->topViewController());
      return detail != nullptr;
    }));
    settle();
    return detail;
  }
};

TEST_F(PartTimeJobDetailTest, TheOfferIsFetchedLaidOutAsATimelineAndWrittenBack) {
  logIn("20001");
  auto list = openList();
  ASSERT_TRUE(list);
  auto detail = openOffer(*list, kPictureOffer);
  ASSERT_TRUE(detail);
  ASSERT_TRUE(waitFor([&] { return !detail->parttimeJob()->pubtime.empty(); }));
  EXPECT_EQ(requestsTo("/20001/information/351003").size(), 1u);
  const DMPartTimeJob& job = *detail->parttimeJob();
  EXPECT_TRUE(std::any_of(list->jobArr().begin(), list->jobArr().end(),
                          [&](const auto& j) { return j == detail->parttimeJob(); }))
      << "the list's own record is filled";

  // Replies that are not this offer's answer false and change nothing.
  const std::string contactBefore = job.contact;
  for (const Value& reply : {Value::dictionary(), Value::dictionary({{"response", Value("null")}}),
                             Value::dictionary({{"response", Value("{not json")}}),
                             Value::dictionary({{"response", Value(R"({"id":"351999","content":{"lxr":"别人"}})")}})}) {
    EXPECT_FALSE(detail->handleMessage(kTaskMsgPartTimeOffer, 0, reply)) << reply["response"].stringValue();
  }
  EXPECT_FALSE(detail->handleMessage(kTaskMsgPartTimeOffer, 0, Value()));
  EXPECT_EQ(job.contact, contactBefore);

  // The entries, with the description's "<br/>" as line ends.
  const ui::View& info = *detail->infoView();
  const auto entries = entriesOf(info);
  ASSERT_EQ(entries.size(), 15u);
  EXPECT_EQ(entries.front().first, "公司名称：");
  EXPECT_EQ(entries.back().first, "发布时间");
  ASSERT_TRUE(valueUnder(info, "公司类型："));
  EXPECT_EQ(valueUnder(info, "公司类型：")->text(), job.company_type);
  EXPECT_EQ(valueUnder(info, "公司规模：")->text(), job.company_size);
  ui::Label* description = valueUnder(info, "职位描述：");
  ASSERT_TRUE(description);
  EXPECT_EQ(description->text().find("<br/>"), std::string::npos);
  const auto breaks = std::count(description->text().begin(), description->text().end(), '\n');
  EXPECT_GE(breaks, 1);
  EXPECT_GT(description->frame().height(), (static_cast<double>(breaks) + 0.5) * gfx::Font::systemFont(14).lineHeight());
  EXPECT_EQ(valueUnder(info, "联系电话："), nullptr) << "a picture, not a text";

  // The contact number's picture, loaded from the download host.
  ASSERT_TRUE(job.isContactNumberHideInImage());
  std::shared_ptr<ui::ImageView> picture;
  for (const auto& v : info.subviews())
    if (auto image = std::dynamic_pointer_cast<ui::ImageView>(v); image && image->frame().width() == 120) picture = image;
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->frame().size, gfx::Size(120, 20));
  ASSERT_TRUE(waitFor([&] { return picture->image() != nullptr; }));

  // The date block and the line that stays through rebuilds.
  ASSERT_TRUE(detail->timeView());
  EXPECT_FALSE(detail->timeView()->isHidden());
  auto* month = dynamic_cast<ui::Label*>(detail->timeView()->viewWithTag(TimeView::kMonthTag));
  auto* day = dynamic_cast<ui::Label*>(detail->timeView()->viewWithTag(TimeView::kDayTag));
  auto* time = dynamic_cast<ui::Label*>(detail->timeView()->viewWithTag(TimeView::kTimeTag));
  ASSERT_TRUE(month && day && time);
  EXPECT_EQ(month->text(), base::format("%d月", std::stoi(job.pubtime.substr(0, 2))));
  EXPECT_EQ(day->text(), job.pubtime.substr(3, 2));
  EXPECT_EQ(time->text(), job.pubtime.substr(6, 5));
  ui::View* line = info.viewWithTag(PartTimeJobDetailController::kTimelineTag);
  ASSERT_TRUE(line);
  EXPECT_DOUBLE_EQ(line->frame().height(), info.frame().height());
  EXPECT_DOUBLE_EQ(detail->infoScroller()->contentSize().height, info.frame().height());

  // Written back: the stored row has what the page filled.
  Value rows;
  ASSERT_TRUE(waitFor([&] {
    rows = PartTimeJobDAO().search(Value::dictionary({{"_parttime_job_info_id", Value(kPictureOffer)}}), 0, true);
    return rows.count() == 1 && rows[0]["_parttime_job_pubtime"].isPresent();
  }));
  EXPECT_EQ(rows[0]["_parttime_job_pubtime"].stringValue(), job.pubtime);
  EXPECT_EQ(rows[0]["_parttime_job_company_type"].stringValue(), job.company_type);
  EXPECT_EQ(rows[0]["_parttime_job_city"].stringValue(), "南京");

  // The lower half of the timeline, once the home's notice banner has gone.
  settle(6);
  const double bottom = std::max(0.0, detail->infoScroller()->contentSize().height - detail->infoScroller()->frame().height());
  detail->infoScroller()->setContentOffset(gfx::Point(0, std::min(bottom, description->frame().minY() - 60)));
  detail->infoScroller()->layoutIfNeeded();
  auto image = controls_test::renderScreen("job-detail");
  ASSERT_TRUE(image);
  const gfx::Rect lineOnScreen = line->convertRectToView(gfx::Rect(0, description->frame().minY(), 1, 40), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, lineOnScreen, 137, 206, 223)) << "the timeline";
  EXPECT_TRUE(controls_test::hasInk(*image, picture->convertRectToView(picture->bounds(), nullptr), 0x33, 0x33, 0x33, 40))
      << "the number's digits";
  EXPECT_TRUE(controls_test::hasInk(*image, day->convertRectToView(day->bounds(), nullptr), 82, 123, 133)) << "the day";
  EXPECT_TRUE(controls_test::hasInk(*image, description->convertRectToView(description->bounds(), nullptr), 158, 158, 158))
      << "the description";

  // Back to the list and into the same offer again: the record is complete, nothing is asked.
  nav()->popViewControllerAnimated(false);
  settle();
  auto again = openOffer(*list, kPictureOffer);
  ASSERT_TRUE(again);
  settle(1);
  EXPECT_EQ(requestsTo("/20001/information/351003").size(), 1u);
  EXPECT_FALSE(again->timeView()->isHidden());
  EXPECT_EQ(entriesOf(*again->infoView()).size(), 15u);
}

}  // namespace
}  // namespace part_time_job_detail_test
