#include "UI/ZaZaQuery/Controllers/ZaZaRecordListController.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/ZaZaQuery/Models/DMZaZaWebService.h"

BASE_REGISTER_ABSTRACT_CLASS(ZaZaRecordListController, BaseTabrinController)

namespace {

const gfx::Color& recordGrey() {
  static const gfx::Color grey = gfx::Color::gray();
  return grey;
}

}  // namespace

ZaZaRecordListController::ZaZaRecordListController() = default;
ZaZaRecordListController::~ZaZaRecordListController() = default;

base::Value ZaZaRecordListController::queryParameters(const std::string& start, const std::string& end) {
  base::Value parameters = base::Value::dictionary();
  if (auto account = DMAccount::currentAccount()) {
    if (!account->studentNO.empty()) parameters.set("studentCode", base::Value(account->studentNO));
    if (!account->userMobile.empty()) parameters.set("telephone", base::Value(account->userMobile));
  }
  if (!start.empty() || !end.empty()) {
    parameters.set("startDate", base::Value(start));
    parameters.set("endDate", base::Value(end));
  }
  return parameters;
}

void ZaZaRecordListController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  view()->setBackgroundColor(gfx::Color::clear());
  table_ = LoadMoreFooteredView::create(gfx::Rect(0, 0, size.width, size.height));
  table_->setBackgroundColor(gfx::Color::clear());
  ViewAdditions::setBgViewColor(*table_, gfx::Color::clear());
  table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  auto self = std::static_pointer_cast<ZaZaRecordListController>(shared_from_this());
  table_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));

  auto header = ui::Label::create(gfx::Rect(0, 0, size.width, 40));
  header->setBackgroundColor(gfx::Color::clear());
  header->setFont(gfx::Font::systemFont(14));
  header->setTextColor(gfx::Color::darkGray());
  header->setText(kind().header);
  table_->setTableHeaderView(header);

  footView_ = ui::View::create(gfx::Rect(0, 0, size.width, 100));
  footView_->setBackgroundColor(gfx::Color::clear());
  footLable_ = ui::Label::create(gfx::Rect(10, 10, size.width - 20, 80));
  footLable_->setNumberOfLines(0);
  footLable_->setBackgroundColor(gfx::Color::clear());
  footLable_->setFont(gfx::Font::systemFont(14));
  footLable_->setTextColor(recordGrey());
  auto tip = ui::ImageView::create(gfx::Image::named("ZaZaTipIcon"));
  footLable_->addSubview(tip);
  footView_->addSubview(footLable_);
  table_->setTableFooterView(footView_);
  view()->addSubview(table_);

  refreshFootView(std::string());
  requestData();
}

void ZaZaRecordListController::requestData() { sendQuery(queryParameters()); }

void ZaZaRecordListController::searchStart(const std::string& start, const std::string& end) {
  if (timeLB_) timeLB_->setText(start + " ~ " + end);
  sendQuery(queryParameters(start, end));
}

void ZaZaRecordListController::sendQuery(const base::Value& parameters) {
  const Kind k = kind();
  Global::sendMessage(k.query, base::Value::array({base::Value(k.code), parameters}));
}

void ZaZaRecordListController::addRangeLabel(double tableTop) {
  const gfx::Rect bounds = view()->bounds();
  timeLB_ = ui::Label::create(gfx::Rect(0, 0, bounds.width(), 30));
  timeLB_->setBackgroundColor(gfx::Color::clear());
  timeLB_->setTextAlignment(gfx::TextAlignment::Center);
  timeLB_->setFont(gfx::Font::systemFont(14));
  timeLB_->setTextColor(gfx::Color::fromRGB255(93, 112, 135));
  view()->addSubview(timeLB_);
  if (table_) table_->setFrame(gfx::Rect(0, tableTop, bounds.width(), bounds.height() - tableTop));
}

void ZaZaRecordListController::refreshFootView(const std::string& text) {
  if (!footLable_) return;
  footLable_->setText(base::isBlank(text) ? std::string(kDefaultFootText) : "     " + text);
  ViewAdditions::alignTop(*footLable_);
}

bool ZaZaRecordListController::handleMessage(int type, int result, base::Value arg) {
  const Kind k = kind();
  if (type == k.stored) {
    Global::sendMessage(k.read, base::Value());
  } else if (type == k.read) {
    takeRows(arg);
    if (table_) table_->reloadData();
  } else if (type == k.query && (result == 0 || k.rangeQuery)) {
    auto reply = arg.objectAs<DMZaZaWebService>();
    refreshFootView(reply ? reply->message : std::string());
  }
  return false;
}

std::size_t ZaZaRecordListController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  const std::size_t count = recordCount();
  if (footView_) footView_->setAlpha(count == 0 ? 1 : 0);
  return count;
}

double ZaZaRecordListController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }
