#include "UI/PartTimeJob/Views/PartTimeJobCell.h"

#include <algorithm>
#include <cstdlib>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMPartTimeJob.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"

BASE_REGISTER_CLASS(PartTimeJobCell, ui::TableViewCell)

namespace {

constexpr double kJobCellInset = 10;
constexpr double kJobColumnX = 80;
constexpr double kJobGap = 5;
constexpr double kJobWrappedLimit = 40;  // the most a wrapped text may take

gfx::Font jobTitleFont() { return gfx::Font::systemFont(16); }
gfx::Font jobDetailFont() { return gfx::Font::systemFont(14); }

double jobWrappedHeight(const std::string& text, const gfx::Font& font, double width) {
  if (text.empty()) return 0;
  return gfx::TextMeasurer::current().sizeOfText(text, font, gfx::Size(width, kJobWrappedLimit)).height;
}

double jobOneLineHeight(const std::string& text, const gfx::Font& font, double width) {
  if (text.empty()) return 0;
  return gfx::TextMeasurer::current()
      .sizeOfText(text, font, gfx::Size(width, 0), gfx::LineBreakMode::TruncateTail, 1)
      .height;
}

std::shared_ptr<ui::Label> makeJobLabel(const gfx::Font& font, const gfx::Color& color, int lines) {
  auto label = ui::Label::create();
  label->setFont(font);
  label->setTextColor(color);
  label->setNumberOfLines(lines);
  label->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

std::string jobSalaryTextOf(const DMPartTimeJob& job) { return std::string(PartTimeJobCell::kSalaryPrefix) + job.salary; }

}  // namespace

PartTimeJobCell::PartTimeJobCell() { setUp(); }

PartTimeJobCell::PartTimeJobCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  setUp();
}

PartTimeJobCell::~PartTimeJobCell() = default;

void PartTimeJobCell::setUp() {
  const gfx::Color gray = gfx::Color::gray();
  logoView_ = ui::ImageView::create();
  logoView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  logoView_->setBackgroundColor(gfx::Color::clear());
  timeLabel_ = makeJobLabel(jobDetailFont(), gray, 1);
  timeLabel_->setTextAlignment(gfx::TextAlignment::Center);
  titleLabel_ = makeJobLabel(jobTitleFont(), gfx::Color::black(), 0);
  companyNameLabel_ = makeJobLabel(jobDetailFont(), gray, 1);
  jobNameLabel_ = makeJobLabel(jobDetailFont(), gray, 0);
  salaryLabel_ = makeJobLabel(jobDetailFont(), gray, 0);
  contentView().addSubview(logoView_);
  for (const auto& label : {timeLabel_, titleLabel_, companyNameLabel_, jobNameLabel_, salaryLabel_})
    contentView().addSubview(label);
}

PartTimeJobCell::Layout PartTimeJobCell::layoutFor(const std::string& title, const std::string& company,
                                                   const std::string& job, const std::string& salaryText,
                                                   double contentWidth) {
  const double w = contentWidth - 90;
  Layout out;
  double y = kJobCellInset;
  const double titleHeight = jobWrappedHeight(title, jobTitleFont(), w);
  out.title = gfx::Rect(kJobColumnX, y, w, titleHeight);
  y += titleHeight;
  if (!company.empty()) {
    y += kJobGap;
    const double h = jobOneLineHeight(company, jobDetailFont(), w - 5);
    out.company = gfx::Rect(kJobColumnX + 5, y, w - 5, h);
    y += h;
  }
  if (!job.empty()) {
    y += kJobGap;
    const double h = jobWrappedHeight(job, jobDetailFont(), w);
    out.job = gfx::Rect(kJobColumnX, y, w, h);
    y += h;
  }
  if (!salaryText.empty()) {
    y += kJobGap;
    const double h = jobWrappedHeight(salaryText, jobDetailFont(), w);
    out.salary = gfx::Rect(kJobColumnX, y, w, h);
    y += h;
  }
  out.height = std::max(kMinimumHeight, y + kJobCellInset);
  return out;
}

double PartTimeJobCell::cellHeightForData(const DMPartTimeJob& job, double maxWidth) {
  return layoutFor(job.title, job.company_name, job.job_name, jobSalaryTextOf(job), maxWidth).height;
}

void PartTimeJobCell::updateWithData(const std::shared_ptr<DMPartTimeJob>& job) {
  // The company's own logo when the offer names one, the app's picture until it arrives and
  // for an offer without; a reused cell drops the load of the offer it showed before.
  const auto mark = gfx::Image::named(kLogoImage);
  const std::string logo = job && !job->company_logo.empty() ? CampusSingleton::convertNeedPath(job->company_logo) : "";
  ButtonImageLoader::setImageWithURL(*logoView_, logo, mark);
  if (logo.empty()) logoView_->setImage(mark);
  if (!job) return;
  std::string day;
  if (!job->addtime.empty()) {
    const base::DateComponents parts = DateExtends::dateComponents(std::strtod(job->addtime.c_str(), nullptr));
    day = base::format("%02d-%02d", parts.month, parts.day);
  }
  timeLabel_->setText(day);
  titleLabel_->setText(job->title);
  companyNameLabel_->setText(job->company_name);
  jobNameLabel_->setText(job->job_name);
  salaryLabel_->setText(jobSalaryTextOf(*job));
  setNeedsLayout();
}

void PartTimeJobCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  logoView_->setFrame(gfx::Rect(kJobCellInset, kJobCellInset, 60, 60));
  timeLabel_->setFrame(gfx::Rect(kJobCellInset, 75, 60, 20));
  const Layout layout = layoutFor(titleLabel_->text(), companyNameLabel_->text(), jobNameLabel_->text(),
                                  salaryLabel_->text(), contentView().bounds().width());
  const std::pair<ui::Label*, gfx::Rect> placed[] = {{titleLabel_.get(), layout.title},
                                                      {companyNameLabel_.get(), layout.company},
                                                      {jobNameLabel_.get(), layout.job},
                                                      {salaryLabel_.get(), layout.salary}};
  for (const auto& [label, frame] : placed) {
    label->setHidden(label->text().empty());
    label->setFrame(frame);
  }
}
