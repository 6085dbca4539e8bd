/*
 * Runs a parcel query from typed number to displayed answer. Loading builds the carrier section,
 * the table and a footer view holding the number field, the button and the result. The button and
 * the Return key both lead to actionQuery, which checks the input and hands it to query; that
 * stores the pair and sends the request. The reply comes back through handleMessage, which drops
 * answers to older queries, and is then stripped of engine keys, turned into a model and given to
 * the footer. The stored type and number are what tie a reply to its request.
 */
#include "UI/MyCampus/ExpressQuery/Controllers/ExpressQueryViewController.h"

#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/MyCampus/ExpressQuery/Controllers/ExpressSectionController.h"
#include "UI/MyCampus/ExpressQuery/Models/ExpressQueryResult.h"
#include "UI/MyCampus/ExpressQuery/Models/ExpressType.h"
#include "UI/MyCampus/ExpressQuery/Views/ExpressQueryView.h"

BASE_REGISTER_CLASS(ExpressQueryViewController, TabrinContainerController)

ExpressQueryViewController::ExpressQueryViewController() = default;
ExpressQueryViewController::~ExpressQueryViewController() = default;

// Trailing slashes are cut first, so a base ending in "//" still gives exactly one slash before
// "query". Encoding both values keeps a typed "&" or "=" inside its value: "12&3" must not become
// a number 12 and a second parameter.
std::string ExpressQueryViewController::queryURL(const std::string& type, const std::string& postid) {
  std::string base = base::Settings::getString(kSettingName);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/query?type=" + net::Url::encodeQueryValue(type) + "&postid=" + net::Url::encodeQueryValue(postid);
}

void ExpressQueryViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle("快递查询");
}

void ExpressQueryViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<ExpressQueryViewController>(shared_from_this());
  // The tap and button closures are held by views that this screen owns, so they capture a weak
  // pointer; a strong one would form a cycle and keep the screen alive.
  std::weak_ptr<ExpressQueryViewController> weak = self;
  // Made before the table gets its data source, because the cell and selection methods use the
  // section controller without a null check.
  expressSectionController_ =
      base::make<ExpressSectionController>(std::weak_ptr<RetractableSectionOwner>(self));

  expressTable_ = ui::TableView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  expressTable_->setBackgroundColor(gfx::Color::clear());
  auto background = ui::View::create(expressTable_->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  expressTable_->setBackgroundView(background);
  expressTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  expressTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  expressTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  contentView()->addSubview(expressTable_);

  auto tap = base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer& recognizer) {
        if (auto screen = weak.lock()) screen->actionTap(recognizer);
      },
      std::weak_ptr<base::Object>(self));
  tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self));
  expressTable_->addGestureRecognizer(tap);

  queryView_ = ExpressQueryView::create(expressTable_->bounds());
  queryView_->queryBtn()->addTarget(self, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->actionQuery();
  }, ui::kControlEventTouchUpInside);
  queryView_->postidField()->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
  expressTable_->setTableFooterView(queryView_);
  // A null result puts the footer into its state without an answer and fits its height before the
  // first query.
  reloadQueryResult(nullptr);

  progressView_ = ui::ProgressHUD::create(contentView());
}

void ExpressQueryViewController::actionTap(ui::GestureRecognizer&) {
  if (queryView_) queryView_->postidField()->resignFirstResponder();
}

// Refusing touches on controls leaves the button its own press. Elsewhere the tap is taken only
// while the number is being edited, when it ends the editing; at other times row selection gets
// the touch.
bool ExpressQueryViewController::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  if (dynamic_cast<ui::Control*>(touch.view())) return false;
  return queryView_ && queryView_->postidField()->isEditing();
}

bool ExpressQueryViewController::textFieldShouldReturn(ui::TextField&) {
  actionQuery();
  return true;
}

// The carrier is checked before the number, so with both absent only the carrier toast appears.
// Nothing is stored or sent until both checks pass.
void ExpressQueryViewController::actionQuery() {
  if (!queryView_) return;
  auto& field = *queryView_->postidField();
  field.resignFirstResponder();
  const auto& carrier = expressSectionController_->selectedExpressType();
  if (!carrier) {
    TabrinToast::show(kNoCarrierToast);
    return;
  }
  if (field.text().empty()) {
    TabrinToast::show(kNoNumberToast);
    return;
  }
  query(carrier->code(), field.text());
}

// The pair is stored and the overlay shown before sending, since the engine may answer at once: a
// reply arriving inside sendMessage must be compared with the new pair, and its hide must come
// after this show.
void ExpressQueryViewController::query(const std::string& type, const std::string& postid) {
  query_type_ = type;
  query_postid_ = postid;
  if (progressView_) {
    progressView_->setDetailsLabelText("正在查询...");
    progressView_->show(true);
  }
  sendMessage(kTaskMsgExpressQuery, base::Value(queryURL(type, postid)));
}

bool ExpressQueryViewController::answersCurrentQuery(const base::Value& arg) const {
  // An answer the engine gives at once (an address it could not use) carries no address.
  if (!arg.isDictionary() || !arg["VxUploadModule_url"].isPresent()) return true;
  // Both values must match. If number A is asked and then B, a late reply for A fails here; so
  // does a reply for the same number under another carrier.
  return requestQueryValue(arg, "type") == query_type_ && requestQueryValue(arg, "postid") == query_postid_;
}

bool ExpressQueryViewController::handleMessage(int type, int result, base::Value arg) {
  if (type != kTaskMsgExpressQuery) return TabrinContainerController::handleMessage(type, result, std::move(arg));
  // An outdated reply leaves before the overlay is hidden, so the wait for the latest query stays
  // visible.
  if (!answersCurrentQuery(arg)) return false;
  // Whatever the answer, the wait is over.
  if (progressView_) progressView_->hide(true);
  updateWithData(arg);
  return false;
}

// An argument that is not a dictionary, such as an immediate failure without one, leaves the
// displayed result as it was.
void ExpressQueryViewController::updateWithData(const base::Value& data) {
  if (!data.isDictionary()) return;
  // The engine's own keys (the request's address, the paging flag) are no part of the answer.
  base::Value answer = base::Value::dictionary();
  // Filtering goes into a new dictionary, leaving the incoming value untouched. From the keys
  // "VxUploadModule_url", "refresh_flag" and "x", only "x" reaches the model.
  data.forEachEntry([&answer](std::string_view key, const base::Value& value) {
    if (!key.starts_with("VxUploadModule_") && key != "refresh_flag") answer.set(key, value);
  });
  reloadQueryResult(VXMappedObject::make<ExpressQueryResult>(answer));
}

// The order matters: the result decides the content, sizeToFit takes the new height from it, and
// setting the footer again hands the table the resized view. The guard on the footer covers the
// table too, as the table is created first.
void ExpressQueryViewController::reloadQueryResult(std::shared_ptr<ExpressQueryResult> result) {
  if (!queryView_) return;
  queryView_->setQueryResult(std::move(result));
  queryView_->sizeToFit();
  expressTable_->setTableFooterView(queryView_);
}

// Zero rows before the section controller exists keeps the table from asking for a cell that could
// not be made.
std::size_t ExpressQueryViewController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return expressSectionController_ ? expressSectionController_->numberOfRow() : 0;
}

std::shared_ptr<ui::TableViewCell> ExpressQueryViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                     const ui::IndexPath& indexPath) {
  return expressSectionController_->cellForRow(indexPath.row);
}

void ExpressQueryViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  expressSectionController_->didSelectCellAtRow(indexPath.row);
}
