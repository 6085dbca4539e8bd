/*
 * Drives the invitation flow from the address-book picker to the message composer on a simulated
 * screen and checks what leaves it. The fixture installs people, an "sms" URL handler, a toast
 * presenter and a recording message handle before showing a screen; launch() then presents the
 * picker, choose() taps a person, and the tests follow the alerts, the list of numbers and the
 * composer. The outcome is read from the messages recorded, the toasts, the URLs opened and what
 * nav_ still presents. A derived fixture replaces the in-memory people with a JSON file and the
 * handler with a gateway's, so the same steps end in a stored text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Kit/PeoplePickerNavigationController.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "UI/Common/Controllers/AddessBookInviter.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TSAlertView.h"
#include "tests/UI/DemoSmsGateway.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace address_book_inviter_test {
namespace {

using framework_test::FrameworkTest;
using Strings = std::vector<std::string>;

class RecordingHandle : public MessageHandle {
 public:
  // Type and argument are joined into one string, so a single comparison checks both: an
  // invitation to 13800000001 is recorded as the type's number, a blank and "13800000001". The
  // empty value returned gives the sender no answer.
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back(base::format("%d %@", type, arg));
    return {};
  }
  Strings sent;
};

class InviterTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The call hands back the presenter that was in force, which TearDown needs. The lambda
    // captures this, so it must not stay installed beyond the fixture.
    saved_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts_.push_back(text); });
    Global::registerMessageHandle(handle_);
    // One person for each path through the flow: row 0 has a single number, row 1 several, row 2
    // none. The tests pass these row numbers to choose(), so a change of order here changes what
    // they test.
    base::AddressBook::setPeopleForTesting(std::vector<base::AddressBookPerson>{
        {"一号", {"13800000001"}},
        {"三号", {"13800000031", "13800000032", "13800000033"}},
        {"无号", {}},
    });
    // Returning true reports the URL as opened. Tests register the scheme again to get the other
    // outcomes: a handler returning false for a failed send, nullptr for a device that cannot send
    // at all.
    ui::Application::sharedApplication().registerURLHandler("sms", [this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    screen_ = base::make<BaseTabrinController>();
    show(screen_);
  }
  void TearDown() override {
    // The people and the presenter are shared by the whole process, so both overrides are lifted
    // here; nullopt ends the override, whereas an empty vector would be an address book with
    // nobody in it.
    base::AddressBook::setPeopleForTesting(std::nullopt);
    ResourceHandler::setToastPresenter(std::move(saved_));
    screen_.reset();
    FrameworkTest::TearDown();
  }

  std::shared_ptr<ui::PeoplePickerNavigationController> launch() {
    AddessBookInviter::launchWithInviteText("快来加入我们", screen_);
    settle();
    auto picker = std::dynamic_pointer_cast<ui::PeoplePickerNavigationController>(nav_->presentedViewController());
    // ASSERT macros return without a value and so cannot stand in a function that returns one; a
    // wrong or absent controller is recorded as a failure here and null goes to the caller.
    EXPECT_NE(nullptr, picker);
    return picker;
  }
  // A failed ASSERT ends this helper but not the test that called it, so the test runs on with the
  // picker unchanged.
  void choose(ui::PeoplePickerNavigationController& picker, std::size_t row) {
    auto cell = picker.peopleTable().cellForRowAtIndexPath(ui::IndexPath(0, row));
    ASSERT_NE(nullptr, cell);
    ASSERT_TRUE(driver_->tap(*cell));
    settle();
  }
  // The alerts shown, in order, each tapped away.
  Strings takeAlerts() {
    Strings out;
    // The loop asks again after each tap, so an alert raised by closing the previous one is
    // collected too. Entries read "title|message"; an alert without a title therefore begins with
    // the bar, and one of another class is noted as "?".
    while (auto alert = ui::AlertPresenter::currentAlert()) {
      auto* view = dynamic_cast<ui::AlertView*>(alert.get());
      out.push_back(view ? view->title() + "|" + view->message() : "?");
      ui::AlertPresenter::tapAlertButton(0);
      settle();
    }
    return out;
  }
  // The composer is presented by the picker, not by nav_. Null means that the picker presents
  // nothing, or something other than a composer.
  std::shared_ptr<ui::MessageComposeViewController> composerOver(ui::ViewController& picker) {
    return std::dynamic_pointer_cast<ui::MessageComposeViewController>(picker.presentedViewController());
  }

  std::shared_ptr<BaseTabrinController> screen_;
  std::shared_ptr<RecordingHandle> handle_ = base::make<RecordingHandle>();
  Strings toasts_;
  Strings opened_;
  ResourceHandler::ToastPresenter saved_;
};

TEST_F(InviterTest, OneNumberGoesStraightToTheComposerWithItAlone) {
  auto picker = launch();
  choose(*picker, 0);
  EXPECT_EQ((Strings{"|此处发送信息,运营商可能会收取相关费用"}), takeAlerts());
  auto composer = composerOver(*picker);
  ASSERT_NE(nullptr, composer);
  EXPECT_EQ((Strings{"13800000001"}), composer->recipients());
  EXPECT_EQ("快来加入我们", composer->bodyView().text());
  EXPECT_FALSE(composer->recipientsField().isUserInteractionEnabled()) << "the recipient is fixed";
  EXPECT_EQ(AddessBookInviter::kComposerTitle, composer->topViewController()->title());

  ASSERT_TRUE(driver_->tap(composer->sendButton()));
  settle();
  EXPECT_EQ(1u, opened_.size());
  EXPECT_EQ((Strings{base::format("%d 13800000001", kTaskMsgNewInviteRecord)}), handle_->sent);
  EXPECT_TRUE(toasts_.empty());
  // nav_ presents the picker and the picker presents the composer, so null here shows that the
  // whole chain was dismissed by the send.
  EXPECT_EQ(nullptr, nav_->presentedViewController()) << "picker and composer go together";
}

TEST_F(InviterTest, SeveralNumbersAreListedAndTheChosenOneIsUsed) {
  auto picker = launch();
  choose(*picker, 1);
  auto shown = ui::AlertPresenter::currentAlert();
  // The list of numbers does not pass through AlertPresenter, so takeAlerts() would not find it.
  // It has to be looked up by its tag in the last window instead.
  EXPECT_EQ(nullptr, shown) << "the list is the program's own alert";
  EXPECT_EQ(nullptr, composerOver(*picker));
  // The list: three rows, each a blank and the number.
  auto* overlay = ui::Application::sharedApplication().windows().back().get();
  ASSERT_NE(nullptr, overlay);
  auto* alertView = dynamic_cast<TSAlertView*>(overlay->viewWithTag(AddessBookInviter::kChooseAlertTag));
  ASSERT_NE(nullptr, alertView);
  EXPECT_EQ(AddessBookInviter::kChooseTitle, alertView->title());
  SBTableView* table = nullptr;
  std::vector<ui::View*> stack{alertView};
  // Depth-first search of the alert's view tree, ending at the first SBTableView. The cast gives
  // null for other views, which keeps the loop running; an exhausted stack leaves table null for
  // the check below.
  while (!stack.empty() && !table) {
    ui::View* v = stack.back();
    stack.pop_back();
    table = dynamic_cast<SBTableView*>(v);
    for (const auto& sub : v->subviews()) stack.push_back(sub.get());
  }
  ASSERT_NE(nullptr, table);
  ASSERT_EQ(3u, table->numberOfRowsInSection(0));
  Strings rows;
  for (std::size_t r = 0; r < 3; ++r) rows.push_back(table->cellForRowAtIndexPath(ui::IndexPath(0, r))->textLabel()->text());
  // The leading blank belongs to the displayed text alone: row 1 shows " 13800000032", while the
  // composer's recipient further down is "13800000032" without it.
  EXPECT_EQ((Strings{" 13800000031", " 13800000032", " 13800000033"}), rows);
  EXPECT_DOUBLE_EQ(50, table->rectForRowAtIndexPath(ui::IndexPath(0, 1)).height());

  // The list lies in its own window, so the taps need a driver bound to that window rather than
  // the fixture's driver_.
  ui::TouchDriver finger(std::static_pointer_cast<ui::Window>(overlay->shared_from_this()));
  // The middle row is neither the first nor the last number, so a flow that ignored the choice and
  // took either end would fail the recipient check.
  ASSERT_TRUE(finger.tap(*table->cellForRowAtIndexPath(ui::IndexPath(0, 1))));
  settle();
  takeAlerts();
  auto composer = composerOver(*picker);
  ASSERT_NE(nullptr, composer);
  EXPECT_EQ((Strings{"13800000032"}), composer->recipients());

  // A failed send: the toast, no record.
  ui::Application::sharedApplication().registerURLHandler("sms", [](const std::string&) { return false; });
  // The handler was replaced while the composer was already up, so the failure expected below
  // depends on the scheme being resolved at the moment of sending, not at launch.
  ASSERT_TRUE(driver_->tap(composer->sendButton()));
  settle();
  EXPECT_EQ((Strings{AddessBookInviter::kFailedToast}), toasts_);
  EXPECT_TRUE(handle_->sent.empty());
  // A failed send closes picker and composer just as a successful one does; the toast is what
  // tells the two apart.
  EXPECT_EQ(nullptr, nav_->presentedViewController());
}

TEST_F(InviterTest, APersonWithoutNumbersLeavesThePickerAndCancellingEndsTheFlow) {
  // Declared outside the inner block, whose end releases the test's own strong reference. While
  // that reference lived, expired() could not become true, and a picker kept alive by the flow
  // would go unnoticed.
  std::weak_ptr<ui::PeoplePickerNavigationController> weakPicker;
  {
    auto picker = launch();
    weakPicker = picker;
    choose(*picker, 2);
    EXPECT_EQ(nullptr, composerOver(*picker));
    EXPECT_TRUE(takeAlerts().empty());
    EXPECT_EQ(picker, nav_->presentedViewController());
    // The list of numbers cancelled: the picker stays for another choice.
    choose(*picker, 1);
    ASSERT_TRUE(ui::AlertPresenter::currentAlert() == nullptr);
    auto* overlay = ui::Application::sharedApplication().windows().back().get();
    auto* alertView = dynamic_cast<TSAlertView*>(overlay->viewWithTag(AddessBookInviter::kChooseAlertTag));
    ASSERT_NE(nullptr, alertView);
    ui::TouchDriver finger(std::static_pointer_cast<ui::Window>(overlay->shared_from_this()));
    // The first button dismisses the list without a choice. The picker must still be presented
    // afterwards, as the next tap needs its cancel button.
    ASSERT_TRUE(finger.tap(*alertView->buttons()[0]));
    settle();
    EXPECT_EQ(picker, nav_->presentedViewController());
    ASSERT_TRUE(driver_->tap(picker->cancelButton()));
    settle();
  }
  EXPECT_EQ(nullptr, nav_->presentedViewController());
  EXPECT_TRUE(weakPicker.expired());
  EXPECT_TRUE(handle_->sent.empty());
  EXPECT_TRUE(toasts_.empty());
}

TEST_F(InviterTest, WithoutSmsTheWarningShowsAndThePickerGoes) {
  // A null handler makes the flow stop at the choice of a person with a warning, before any
  // composer. A handler that returns false is different: there the composer opens and the failure
  // shows on sending.
  ui::Application::sharedApplication().registerURLHandler("sms", nullptr);
  auto picker = launch();
  choose(*picker, 0);
  EXPECT_EQ((Strings{"警告|硬件不支持"}), takeAlerts());
  EXPECT_EQ(nullptr, nav_->presentedViewController());
}

// The whole road on this device: the people of the address-book file, the number picked, the
// composer's send through the installed handler, and the stand-in gateway holding the text.
class InviterGatewayTest : public InviterTest {
 protected:
  // The base SetUp must run first, because it installs the in-memory people and the recording
  // "sms" handler that the following lines take away again.
  void SetUp() override {
    InviterTest::SetUp();
    base::AddressBook::setPeopleForTesting(std::nullopt);
    const std::string book = env_.appRoot() + "/contacts.json";
    // The first person's second number is a landline with a hyphen, which shows whether the number
    // reaches the gateway exactly as written in the file.
    ASSERT_TRUE(base::FileUtil::writeFile(
        book, R"([{"name": "李四", "phones": ["13900000041", "010-62345678"]}, {"name": "王五", "phones": ["13900000051"]}])"));
    base::Settings::set("address_book", base::Value(book));
    ASSERT_TRUE(gateway_.start(env_.appRoot()));
    gateway_.name();
    ui::Application::sharedApplication().registerURLHandler("sms", nullptr);
    ASSERT_TRUE(SmsGatewayHandler::install());
  }
  void TearDown() override {
    base::Settings::set("address_book", base::Value(""));
    InviterTest::TearDown();
  }
  demo_sms_gateway::Gateway gateway_;
};

TEST_F(InviterGatewayTest, TheInvitationEndsAtTheGatewayWithTheTextAndThePickedNumber) {
  auto picker = launch();
  // Two rows prove that the people come from the file; the base fixture's override would give
  // three.
  ASSERT_EQ(picker->peopleTable().numberOfRowsInSection(0), 2u);
  choose(*picker, 0);
  // Two numbers: the second of the list is picked.
  auto* overlay = ui::Application::sharedApplication().windows().back().get();
  auto* alertView = dynamic_cast<TSAlertView*>(overlay->viewWithTag(AddessBookInviter::kChooseAlertTag));
  ASSERT_NE(nullptr, alertView);
  SBTableView* table = nullptr;
  std::vector<ui::View*> stack{alertView};
  while (!stack.empty() && !table) {
    ui::View* v = stack.back();
    stack.pop_back();
    table = dynamic_cast<SBTableView*>(v);
    for (const auto& sub : v->subviews()) stack.push_back(sub.get());
  }
  ASSERT_NE(nullptr, table);
  ui::TouchDriver finger(std::static_pointer_cast<ui::Window>(overlay->shared_from_this()));
  ASSERT_TRUE(finger.tap(*table->cellForRowAtIndexPath(ui::IndexPath(0, 1))));
  settle();
  takeAlerts();
  auto composer = composerOver(*picker);
  ASSERT_NE(nullptr, composer);
  ASSERT_TRUE(driver_->tap(composer->sendButton()));
  // The send is a request that completes later. Without running the loop until it is idle, the
  // toasts, the record and the gateway's texts would be checked before the answer arrives.
  env_.runUntilIdle();  // the gateway's request in flight
  settle();

  EXPECT_TRUE(toasts_.empty()) << toasts_.size();
  EXPECT_EQ((Strings{base::format("%d 010-62345678", kTaskMsgNewInviteRecord)}), handle_->sent);
  // The gateway's own store is the independent witness: the record above shows what the program
  // believes it sent, this shows what arrived.
  const base::Value texts = gateway_.texts();
  ASSERT_EQ(texts.count(), 1u) << base::Json::write(texts);
  ASSERT_EQ(texts[0]["to"].count(), 1u);
  EXPECT_EQ(texts[0]["to"][0].stringValue(), "010-62345678");
  EXPECT_EQ(texts[0]["text"].stringValue(), "快来加入我们");
}

}  // namespace
}  // namespace address_book_inviter_test
