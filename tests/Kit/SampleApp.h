// A small app built only from the UI layer, for the scenario tests in SampleApp_test.cpp.
//
//   window
//    └─ NavigationController
//        ├─ Home (a container): search field, "更多" button, contact table, and a banner slot
//        │    hosting one child screen (Banner.A or Banner.B, swapped by a child transition);
//        │    a pan on the banner slot, gated by a delegate; an action sheet and an alert
//        └─ Detail (a container, pushed by selecting a row): hosts the Web child screen (a
//             web view whose delegate intercepts the app's own "tabrin:" links); presents
//             Compose modally
//
// Every screen writes its life-cycle calls as "<name>.<call>" into one shared log; the table,
// scroll, gesture, typing, sheet, alert and web delegates write into `events`.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PanGestureRecognizer.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/ViewController.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Kit/Window.h"

namespace sampleapp {

using Log = std::vector<std::string>;

// Colours the tests look for in the rendered screens.
inline gfx::Color homeBackground() { return gfx::Color::fromRGB255(239, 239, 244); }
inline gfx::Color bannerAColor() { return gfx::Color::fromRGB255(0, 122, 255); }
inline gfx::Color bannerBColor() { return gfx::Color::fromRGB255(76, 217, 100); }
// Shared by Detail's own view and the web pane on top of it, so the same pixel check holds
// whichever of the two shows there.
inline gfx::Color detailBackground() { return gfx::Color::fromRGB255(255, 249, 230); }
inline gfx::Color composeBackground() { return gfx::Color::fromRGB255(255, 149, 0); }

// Window layout: status bar 20, navigation bar 44, then the screen's own content.
inline constexpr double kContentTop = 64;
// 48 points below kContentTop: the search field and button fill y 72 to 104, which leaves 8 points
// above and below them.
inline constexpr double kTableTop = 112;
inline constexpr double kTableHeight = 396;  // nine 44-point rows
// 112 + 396 = 508. With the banner's 60 points the content ends at 568, the height the full-screen
// views here use, so a change to one of these numbers has to be balanced in another.
inline constexpr double kBannerTop = kTableTop + kTableHeight;
inline constexpr double kBannerHeight = 60;

// A screen that logs its life cycle and containment calls.
class Screen : public ui::ViewController {
 public:
  Screen(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {}
  const std::string& name() const { return name_; }

  // A subclass that overrides one of these calls has to call the Screen version too, or its entry
  // drops out of the log. Home and Detail call it first, so their own "viewDidLoad" lands ahead of
  // the entries of the children they embed.
  void viewDidLoad() override { note("viewDidLoad"); }
  void viewWillAppear(bool) override { note("willAppear"); }
  void viewDidAppear(bool) override { note("didAppear"); }
  void viewWillDisappear(bool) override { note("willDisappear"); }
  void viewDidDisappear(bool) override { note("didDisappear"); }
  // A null parent means the screen is leaving its container, and the log marks that with "(nil)".
  void willMoveToParentViewController(ui::ViewController* parent) override {
    note(parent ? "willMove" : "willMove(nil)");
  }
  void didMoveToParentViewController(ui::ViewController* parent) override {
    note(parent ? "didMove" : "didMove(nil)");
  }

 protected:
  void note(const std::string& what) { log_->push_back(name_ + "." + what); }
  const std::shared_ptr<Log>& log() const { return log_; }

  // Hosts `child` in `slot` the way a container must: add, place, then didMove.
  void embed(const std::shared_ptr<ui::ViewController>& child, ui::View& slot) {
    // Adding the child sends it willMove, and the first view() call then loads its view, so a
    // fresh banner logs willMove, viewDidLoad, didMove. Calling didMove by hand completes the pair
    // that the add began.
    addChildViewController(child);
    // The slot's bounds, not its frame: the child is placed in the slot's own coordinates, where
    // the origin is (0, 0) even though the banner slot itself sits at y 508.
    child->view()->setFrame(slot.bounds());
    slot.addSubview(child->view());
    child->didMoveToParentViewController(this);
  }

 private:
  std::string name_;
  std::shared_ptr<Log> log_;
};

// A coloured strip with a caption.
class BannerScreen : public Screen {
 public:
  BannerScreen(std::string name, std::shared_ptr<Log> log, gfx::Color color, std::string caption)
      : Screen(std::move(name), std::move(log)), color_(color), caption_(std::move(caption)) {}
  void loadView() override {
    auto v = ui::View::create(gfx::Rect(0, 0, 320, kBannerHeight));
    v->setBackgroundColor(color_);
    auto label = ui::Label::create(gfx::Rect(15, 0, 290, kBannerHeight));
    label->setText(caption_);
    label->setTextColor(gfx::Color::white());
    label->setFont(gfx::Font::boldSystemFont(17));
    v->addSubview(label);
    setView(v);
  }

 private:
  gfx::Color color_;
  std::string caption_;
};

// The contacts behind the table: data source and delegate, logging what the table asks.
class ContactList : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  // The two-digit padding makes text order equal number order ("02" sorts before "10"), which the
  // sheet's sort by name relies on.
  explicit ContactList(std::shared_ptr<Log> events) : events_(std::move(events)) {
    for (int i = 0; i < 30; ++i) names.push_back(base::format("联系人 %02d", i));
  }

  std::size_t numberOfRowsInSection(ui::TableView&, std::size_t) override { return names.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override {
    // Logged per request, repeats included, so the length of this list equals created + reused.
    requestedRows.push_back(path.row);
    auto cell = table.dequeueReusableCellWithIdentifier("contact");
    if (cell) {
      ++reused;
      // A recycled cell comes back clean (prepareForReuse).
      if (cell->isSelected() || cell->isHighlighted() || cell->showingDeleteConfirmation()) {
        ++dirtyReuses;
      }
    } else {
      ++created;
      cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "contact");
    }
    // Set on both paths, because a recycled cell may still carry the text of the row it showed
    // before.
    cell->textLabel()->setText(names[path.row]);
    cell->setTag(static_cast<int>(path.row));
    return cell;
  }
  bool canEditRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return true; }
  void commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                          const ui::IndexPath& path) override {
    if (style != ui::TableViewCellEditingStyle::Delete) return;
    note(base::format("commitDelete %lu", path.row));
    // The name goes before the table is told: numberOfRowsInSection reads names.size(), so the
    // table must already find the shorter list when it updates. With 31 names, deleting row 2
    // leaves 30, and the old row 3 is then found at index 2. The row must be below names.size().
    names.erase(names.begin() + static_cast<long>(path.row));
    table.deleteRowsAtIndexPaths({path}, ui::TableViewRowAnimation::Fade);
  }

  std::string titleForDeleteConfirmationButton(ui::TableView&, const ui::IndexPath&) override {
    return "删除";
  }
  void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    // Noted before the callback, so "select 3" precedes whatever opening the contact writes into
    // the same log.
    note(base::format("select %lu", path.row));
    // An empty std::function throws when called, hence the check; the list also works with no
    // listener set.
    if (onSelect) onSelect(path.row);
  }
  void didDeselectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    note(base::format("deselect %lu", path.row));
  }

  // Scrolling. Runs of didScroll are logged once.
  void scrollViewDidScroll(ui::ScrollView&) override {
    // Counts each call, while the log folds only consecutive ones. Another entry in between starts
    // a new run, so a flick logs "didScroll" once for the drag and once more for the deceleration.
    // Tests that need an exact number of calls read the counter.
    ++didScrollCount;
    if (events_->empty() || events_->back() != "didScroll") note("didScroll");
  }
  void scrollViewWillBeginDragging(ui::ScrollView&) override { note("willBeginDragging"); }
  // `target` is both input and output: it arrives with the planned resting offset, and writing to
  // it moves that place. With snapping on, 250 / 44 = 5.68 rounds to 6 and gives 264, and a
  // negative offset becomes 0. The table is exactly nine rows high, so the last offset of a full
  // list, 30 * 44 - 396 = 924, is a row boundary too (21 * 44).
  void scrollViewWillEndDragging(ui::ScrollView&, const gfx::Point& velocity,
                                 gfx::Point* target) override {
    note("willEndDragging");
    lastVelocity = velocity;
    // Snapping to whole rows, as a picker-like list would.
    if (snapToRows && target) target->y = std::max(0.0, std::round(target->y / 44) * 44);
  }
  void scrollViewDidEndDragging(ui::ScrollView&, bool decelerate) override {
    note(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
  }
  void scrollViewWillBeginDecelerating(ui::ScrollView&) override { note("willBeginDecelerating"); }
  void scrollViewDidEndDecelerating(ui::ScrollView&) override { note("didEndDecelerating"); }
  void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override {
    note("didEndScrollingAnimation");
  }

  void note(const std::string& what) { events_->push_back(what); }

  std::vector<std::string> names;
  std::function<void(std::size_t row)> onSelect;
  // Rows in the order the table asked for them; never cleared here.
  std::vector<std::size_t> requestedRows;
  int created = 0;
  int reused = 0;
  // Recycled cells that still showed a selection, highlight or delete button when they were handed
  // back.
  int dirtyReuses = 0;
  int didScrollCount = 0;
  bool snapToRows = false;
  gfx::Point lastVelocity;

 private:
  std::shared_ptr<Log> events_;
};

// Typing rule of the search field: names only, no digits.
class NoDigitsRule : public ui::TextFieldDelegate {
 public:
  explicit NoDigitsRule(std::shared_ptr<Log> events) : events_(std::move(events)) {}
  // The replacement is judged as a whole, so one digit refuses all of it. An empty replacement,
  // which is what backspace sends, passes because none_of is true for an empty range. Checking
  // single bytes works for Chinese text, since the bytes of a multi-byte UTF-8 character lie above
  // the ASCII digits. The range counts UTF-16 units: deleting "磊" after "Li" logs {2,1}, although
  // it takes three bytes.
  bool shouldChangeCharactersInRange(ui::TextField&, base::Utf16Range range,
                                     const std::string& replacement) override {
    bool ok = std::none_of(replacement.begin(), replacement.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    events_->push_back(base::format("change {%lu,%lu} \"%s\" %s", range.location, range.length,
                                    replacement.c_str(), ok ? "ok" : "refused"));
    return ok;
  }
  bool textFieldShouldReturn(ui::TextField& field) override {
    events_->push_back("return");
    // Giving up focus is what sends the keyboard away.
    field.resignFirstResponder();
    return true;
  }

 private:
  std::shared_ptr<Log> events_;
};

// Lets the banner's pan begin unless locked.
class PanGate : public ui::GestureRecognizerDelegate {
 public:
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override {
    // Counted before the answer, so a refused pan still shows that the gate was consulted.
    ++asked;
    return !locked;
  }
  bool locked = false;
  int asked = 0;
};

// The web pane's policy: the app's own "tabrin:" links are handled by the app, never loaded.
class LinkPolicy : public ui::WebViewDelegate {
 public:
  explicit LinkPolicy(std::shared_ptr<Log> events) : events_(std::move(events)) {}
  bool shouldStartLoadWithRequest(ui::WebView&, const ui::WebRequest& request,
                                  ui::WebNavigationType type) override {
    // rfind with position 0 can match only at the very start, which makes this a prefix test: a
    // link that merely contains "tabrin:" further on is not the app's own.
    bool own = request.url.rfind("tabrin:", 0) == 0;
    // The navigation type is logged as its plain enum number, so the expected strings in the tests
    // depend on the enum's values.
    events_->push_back(base::format("should %s type=%d -> %s", request.url.c_str(),
                                    static_cast<int>(type), own ? "no" : "yes"));
    if (own) intercepted.push_back(request.url);
    return !own;
  }
  void webViewDidStartLoad(ui::WebView&) override { events_->push_back("web start"); }
  void webViewDidFinishLoad(ui::WebView&) override { events_->push_back("web finish"); }
  void didFailLoadWithError(ui::WebView&, const ui::WebError& error) override {
    events_->push_back(base::format("web fail %d", error.code));
  }
  std::vector<std::string> intercepted;

 private:
  std::shared_ptr<Log> events_;
};

class WebScreen : public Screen {
 public:
  WebScreen(std::shared_ptr<Log> log, std::shared_ptr<Log> events, std::string url)
      : Screen("Web", std::move(log)), policy_(std::make_shared<LinkPolicy>(std::move(events))),
        url_(std::move(url)) {}
  void loadView() override {
    web_ = ui::WebView::create(gfx::Rect(0, 0, 320, 568 - kContentTop));
    web_->setBackgroundColor(detailBackground());
    // Set while the view is being built, before viewDidLoad starts the first request, so the
    // policy is asked about that request as well.
    web_->setDelegate(policy_);
    setView(web_);
  }
  void viewDidLoad() override {
    Screen::viewDidLoad();
    // Loading begins when the view is first loaded, which happens when Detail embeds this screen,
    // not when the screen is constructed.
    web_->loadRequest(url_);
  }
  // web_ is null until loadView has run. The call to view() forces that, and the comma operator
  // guarantees it finishes before web_ is dereferenced.
  ui::WebView& webView() { return (void)view(), *web_; }
  LinkPolicy& policy() { return *policy_; }

 private:
  std::shared_ptr<LinkPolicy> policy_;
  std::string url_;
  std::shared_ptr<ui::WebView> web_;
};

// A full-screen editor shown modally.
class ComposeScreen : public Screen {
 public:
  using Screen::Screen;
  void loadView() override {
    auto v = ui::View::create(gfx::Rect(0, 0, 320, 568));
    v->setBackgroundColor(composeBackground());
    setView(v);
  }
};

// The contact's page: a container hosting the web pane.
class DetailScreen : public Screen {
 public:
  // `log` is copied rather than moved because the base class and the web pane both need it;
  // `events` has a single user and can be moved. The link is built from the row position, not the
  // contact, so row 5 gives ".../contacts/5" whatever name stands there after sorting or deleting.
  DetailScreen(std::shared_ptr<Log> log, std::shared_ptr<Log> events, const std::string& contact,
               std::size_t row)
      : Screen("Detail", log),
        web_(base::make<WebScreen>(log, std::move(events),
                                   base::format("https://help.example/contacts/%lu", row))) {
    setTitle(contact);
  }
  void viewDidLoad() override {
    Screen::viewDidLoad();
    view()->setBackgroundColor(detailBackground());
    // Starts below the status and navigation bars, so the web pane is not covered by the bar drawn
    // over the screen.
    auto slot = ui::View::create(gfx::Rect(0, kContentTop, 320, 568 - kContentTop));
    view()->addSubview(slot);
    embed(web_, *slot);
  }
  // Each call builds a new editor. compose_ holds on to it after it is dismissed, until the next
  // call or the end of this screen.
  void compose(bool animated) {
    compose_ = base::make<ComposeScreen>("Compose", log());
    presentViewController(compose_, animated);
  }
  WebScreen& web() { return *web_; }
  const std::shared_ptr<ComposeScreen>& composeScreen() const { return compose_; }

 private:
  std::shared_ptr<WebScreen> web_;
  std::shared_ptr<ComposeScreen> compose_;
};

// The first screen.
class HomeScreen : public Screen {
 public:
  // The handlers receive `this` while the object is still being built, which works because their
  // constructors only store the pointer. Both banner screens are created here, but a banner's view
  // is loaded only when it is first put into the slot.
  HomeScreen(std::shared_ptr<Log> log, std::shared_ptr<Log> events)
      : Screen("Home", log), events_(events),
        contacts_(std::make_shared<ContactList>(events)),
        rule_(std::make_shared<NoDigitsRule>(events)),
        gate_(std::make_shared<PanGate>()),
        sheetHandler_(std::make_shared<SheetHandler>(this)),
        alertHandler_(std::make_shared<AlertHandler>(this)),
        bannerA_(base::make<BannerScreen>("Banner.A", log, bannerAColor(), "今日推荐")),
        bannerB_(base::make<BannerScreen>("Banner.B", log, bannerBColor(), "新的好友请求")) {
    setTitle("通讯录");
  }

  void viewDidLoad() override {
    Screen::viewDidLoad();
    auto& root = *view();
    root.setBackgroundColor(homeBackground());

    field_ = ui::TextField::create(gfx::Rect(8, 72, 224, 32));
    field_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field_->setBackgroundColor(gfx::Color::white());
    field_->setPlaceholder("搜索联系人");
    field_->setDelegate(rule_);
    root.addSubview(field_);

    more_ = ui::Button::create(ui::ButtonType::System, gfx::Rect(240, 72, 72, 32));
    more_->setTitle("更多", ui::kControlStateNormal);
    std::weak_ptr<base::Object> weak = weak_from_this();
    // Captures a plain `this`: Home owns the button and the button holds this handler, so a shared
    // pointer here would form a cycle and keep Home alive.
    more_->addTarget(weak, [this](ui::Control&) { showActions(); }, ui::kControlEventTouchUpInside);
    root.addSubview(more_);

    table_ = ui::TableView::create(gfx::Rect(0, kTableTop, 320, kTableHeight));
    table_->setDataSource(contacts_);
    table_->setDelegate(contacts_);
    // Plain `this` for the same reason: Home owns the list, and the list holds this callback.
    contacts_->onSelect = [this](std::size_t row) { openContact(row); };
    root.addSubview(table_);

    bannerSlot_ = ui::View::create(gfx::Rect(0, kBannerTop, 320, kBannerHeight));
    root.addSubview(bannerSlot_);
    embed(bannerA_, *bannerSlot_);

    pan_ = base::make<ui::PanGestureRecognizer>();
    pan_->setDelegate(gate_);
    pan_->addTarget({}, [this](ui::GestureRecognizer& g) {
      // Indexed by the state's enum number, so the names must stay in the order of
      // ui::GestureRecognizerState.
      static const char* names[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
      std::string entry = std::string("pan ") + names[static_cast<int>(g.state())];
      // A drag reports "changed" many times; dropping an entry equal to the last one leaves began,
      // changed, ended, however many moves the finger makes.
      if (events_->empty() || events_->back() != entry) events_->push_back(entry);
    });
    // Attached to the slot rather than to a banner, so the gesture survives a swap of the child
    // screen.
    bannerSlot_->addGestureRecognizer(pan_);
  }

  void viewWillAppear(bool animated) override {
    Screen::viewWillAppear(animated);
    // Coming back from a contact: the row that led there lets go of its selection.
    if (auto row = table_->indexPathForSelectedRow()) table_->deselectRowAtIndexPath(*row, animated);
  }

  // Swaps the banner child under a cross-dissolve.
  void swapBanner(double duration) {
    // Expects a banner in the slot, since `from` is used at once; viewDidLoad puts the first one
    // there. Reading the current banner from the hierarchy makes successive swaps alternate
    // between A and B.
    auto from = bannerShown();
    auto to = from == bannerA_ ? bannerB_ : bannerA_;
    // Each side gets one half of its move calls by hand. The outgoing banner is told willMove(nil)
    // here and gets didMove(nil) from removeFromParentViewController; the incoming one gets
    // willMove from addChildViewController and its didMove by hand once the transition is over.
    from->willMoveToParentViewController(nullptr);
    addChildViewController(to);
    to->view()->setFrame(bannerSlot_->bounds());
    ui::AnimationOptions options;
    options.transition = ui::AnimationTransition::CrossDissolve;
    // Weak, so a transition still waiting for its end does not itself keep either banner alive.
    std::weak_ptr<ui::ViewController> weakFrom = from, weakTo = to;
    // The transition moves the views and makes the appearance calls, and makes those only while
    // Home is on screen. Under a pushed Detail, a swap logs just the four move calls.
    transitionFromViewController(from, to, duration, options, {}, [this, weakFrom, weakTo](bool) {
      if (auto f = weakFrom.lock()) f->removeFromParentViewController();
      if (auto t = weakTo.lock()) t->didMoveToParentViewController(this);
      // Written last, so this entry means that both banners have finished changing parents.
      events_->push_back("banner swapped");
    });
  }
  std::shared_ptr<BannerScreen> bannerShown() const {
    for (const auto& c : childViewControllers()) {
      if (c == bannerA_ || c == bannerB_) {
        // isViewLoaded comes first because view() would load the view as a side effect, and a mere
        // query must not add "viewDidLoad" to the log. The cast is sound, as `c` has just been
        // matched against one of the two banners.
        if (c->isViewLoaded() && c->view()->superview()) return std::static_pointer_cast<BannerScreen>(c);
      }
    }
    return nullptr;
  }

  void showActions() {
    // In the order of the phone's indices: the destructive button is 0, the two others are 1 and
    // 2, and cancel is 3. Dismissing the sheet without a button reports the cancel index too.
    auto sheet = ui::ActionSheet::create("", sheetHandler_, "取消", "清空列表", {"按姓名倒序", "导出"});
    sheet->showInView(view().get());
  }

  // This and the next four accessors dereference members that viewDidLoad fills in, so they may be
  // used only once Home's view is loaded. The contacts, gate and banners exist from construction.
  ui::TextField& field() const { return *field_; }
  ui::Button& moreButton() const { return *more_; }
  ui::TableView& table() const { return *table_; }
  ui::View& bannerSlot() const { return *bannerSlot_; }
  ui::PanGestureRecognizer& pan() const { return *pan_; }
  ContactList& contacts() const { return *contacts_; }
  PanGate& gate() const { return *gate_; }
  const std::shared_ptr<BannerScreen>& bannerA() const { return bannerA_; }
  const std::shared_ptr<BannerScreen>& bannerB() const { return bannerB_; }
  // Null before a contact is first opened and again after its screen has been popped and released.
  std::shared_ptr<DetailScreen> detail() const { return detail_.lock(); }

 private:
  class SheetHandler : public ui::ActionSheetDelegate {
   public:
    // A plain back pointer: Home owns the handler, so a shared pointer would make the two keep
    // each other alive.
    explicit SheetHandler(HomeScreen* home) : home_(home) {}
    void clickedButtonAtIndex(ui::ActionSheet& sheet, int index) override {
      home_->events_->push_back(base::format("sheet clicked %d", index));
      if (index == sheet.destructiveButtonIndex()) {
        // Destructive: ask first. The alert waits behind the sheet until it is gone.
        ui::AlertView::create("清空联系人", "确定要清空全部联系人吗?", home_->alertHandler_, "取消",
                              {"清空"})
            ->show();
      } else if (index == sheet.firstOtherButtonIndex()) {
        // Sorting upwards through reverse iterators leaves the vector in descending order, so "联系人
        // 29" comes first.
        std::sort(home_->contacts_->names.rbegin(), home_->contacts_->names.rend());
        // The visible cells still show the old order until the table asks for them again.
        home_->table_->reloadData();
      }
    }
    // Arrives after the sheet has animated away, later than the click. An alert requested in the
    // click handler therefore shows only after this entry.
    void didDismissWithButtonIndex(ui::ActionSheet&, int index) override {
      home_->events_->push_back(base::format("sheet dismissed %d", index));
    }

   private:
    HomeScreen* home_;
  };
  class AlertHandler : public ui::AlertViewDelegate {
   public:
    explicit AlertHandler(HomeScreen* home) : home_(home) {}
    void clickedButtonAtIndex(ui::AlertView& alert, int index) override {
      home_->events_->push_back(base::format("alert clicked %d", index));
      // Cancel is index 0 and the confirming button index 1, so cancelling is logged but leaves
      // the contacts alone.
      if (index == alert.firstOtherButtonIndex()) {
        // Emptied before the reload, so the table finds zero rows and asks for no cells.
        home_->contacts_->names.clear();
        home_->table_->reloadData();
      }
    }

   private:
    HomeScreen* home_;
  };

  void openContact(std::size_t row) {
    // `row` must be a valid index into the names as they stand now; the title is taken from them
    // here, and later changes to the list do not reach it.
    auto detail = base::make<DetailScreen>(log(), events_, contacts_->names[row], row);
    // Only a weak reference is kept. The navigation stack owns the screen, so popping it releases
    // it, and Home does not hold a contact's page that is no longer shown.
    detail_ = detail;
    navigationController()->pushViewController(detail, true);
  }

  std::shared_ptr<Log> events_;
  std::shared_ptr<ContactList> contacts_;
  std::shared_ptr<NoDigitsRule> rule_;
  std::shared_ptr<PanGate> gate_;
  std::shared_ptr<SheetHandler> sheetHandler_;
  std::shared_ptr<AlertHandler> alertHandler_;
  std::shared_ptr<BannerScreen> bannerA_;
  std::shared_ptr<BannerScreen> bannerB_;
  std::shared_ptr<ui::TextField> field_;
  std::shared_ptr<ui::Button> more_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::View> bannerSlot_;
  std::shared_ptr<ui::PanGestureRecognizer> pan_;
  std::weak_ptr<DetailScreen> detail_;
};

// The application delegate: builds the window and the navigation stack at launch.
class SampleApp : public ui::ApplicationDelegate {
 public:
  bool didFinishLaunchingWithOptions(ui::Application&, const base::Value&) override {
    home = base::make<HomeScreen>(log, events);
    // Home joins the stack before its view is loaded, so the log opens with Home.willMove and
    // Home.didMove, and Home.viewDidLoad follows.
    nav = ui::NavigationController::create(home);
    window = ui::Window::create();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    return true;
  }

  // Screens and delegates hold this same vector through shared pointers. Empty it in place, as the
  // tests do by swapping its contents; assigning a new pointer here would leave them writing into
  // the old one.
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::shared_ptr<Log> events = std::make_shared<Log>();
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::NavigationController> nav;
  std::shared_ptr<HomeScreen> home;
};

}  // namespace sampleapp
