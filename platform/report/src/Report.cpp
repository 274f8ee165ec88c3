/*
 * Turns report components into page items and keeps the links between components, bands, groups
 * and the report. Each component's Generate appends items to an output vector, with x offset by
 * `bandLeft`, and returns how far down its band it reaches. The layout supplies font, source and
 * image indexes, text widths, wrapping and field values. Membership is two-sided: a component sits
 * in its band's `objects_`, bands and groups sit in the report's `bands_` and `groups_`, and each
 * setter removes the old link before adding the new one, while destructors null the back pointers
 * of members. References to pipelines and reset groups use free notifications, so they are cleared
 * when the target is removed.
 */
#include "report/Report.h"

#include <algorithm>
#include <cmath>

#include "report/Layout.h"

namespace {

// Removes every occurrence of `p` with remove-erase, so a duplicate entry would go too; a pointer
// not in the list leaves it unchanged.
template <class T>
void EraseOne(std::vector<T*>& v, T* p) {
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// True only for the integer, floating and currency variant types; dates and strings fall through
// to the callers' other branches.
bool IsNumeric(const Variant& v) {
  switch (v.VarType()) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
      return true;
    default:
      return false;
  }
}

// Millimetres in one point: a 1 pt line weight becomes a pen of about 0.353 mm.
constexpr double kPointMm = 25.4 / 72.0;

}  // namespace

// ---- components

TppComponent::TppComponent(TComponent* owner) : TComponent(owner) {}

// Leaves the band so its `objects_` keeps no pointer to a freed component.
TppComponent::~TppComponent() { SetBand(nullptr); }

String TppComponent::ClassName() const { return "TppComponent"; }

// The early return keeps a repeated call with the same band from pushing a second entry into
// `objects_`.
void TppComponent::SetBand(TppBand* band) {
  if (band_ == band) return;
  if (band_) EraseOne(band_->objects_, this);
  band_ = band;
  if (band_) band_->objects_.push_back(this);
}

// A component parent hands over its own band, so nested components join their container's band;
// any other parent leaves the band as it was.
void TppComponent::SetParentComponent(TComponent* parent) {
  if (auto* b = dynamic_cast<TppBand*>(parent)) {
    SetBand(b);
  } else if (auto* c = dynamic_cast<TppComponent*>(parent)) {
    SetBand(c->Band());
  }
}

// Registers for a free notification so that Notification nulls `pipeline_` when the pipeline is
// removed; the old pipeline is unregistered first.
void TppComponent::SetDataPipeline(TppDataPipeline* p) {
  if (pipeline_ == p) return;
  if (pipeline_) RemoveFreeNotification(pipeline_);
  pipeline_ = p;
  if (pipeline_) FreeNotification(pipeline_);
}

void TppComponent::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == pipeline_) pipeline_ = nullptr;
}

TppPageItem TppComponent::MakeText(TppLayout& layout, const String& text, double bandLeft) const {
  TppPageItem it;
  it.kind = TppItemKind::Text;
  it.align = Alignment();
  it.font = layout.FontIndex(font_);
  it.color = font_.Color;
  it.source = layout.SourceIndex(this);
  it.x = static_cast<float>(bandLeft + Left());
  it.y = static_cast<float>(Top());
  it.w = static_cast<float>(Width());
  it.h = static_cast<float>(layout.FontEntry(it.font).lineHeight);
  it.text = text;
  it.tx = it.x;
  // Left-justified text without AutoSize is never measured. Example: frame x 10, width 50, text
  // width 20: right gives tx 40, centre gives tx 25; with AutoSize the frame then shrinks to x =
  // tx, w = 20.
  if (Alignment() != taLeftJustify || AutoSize()) {
    double tw = layout.TextWidth(it.font, text);
    if (Alignment() == taRightJustify)
      it.tx = static_cast<float>(it.x + it.w - tw);
    else if (Alignment() == taCenter)
      it.tx = static_cast<float>(it.x + (it.w - tw) / 2);
    if (AutoSize()) {
      it.x = it.tx;
      it.w = static_cast<float>(tw);
    }
  }
  return it;
}

// Nothing is added when transparent or colourless; the box is appended before the caller's text
// items, so it precedes them in `out`.
void TppComponent::AddBackground(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) const {
  if (Transparent() || Color() == clNone) return;
  TppPageItem it;
  it.kind = TppItemKind::Box;
  it.source = layout.SourceIndex(this);
  it.color = Color();
  it.x = static_cast<float>(bandLeft + Left());
  it.y = static_cast<float>(Top());
  it.w = static_cast<float>(Width());
  it.h = static_cast<float>(Height());
  out.push_back(std::move(it));
}

// Always returns the frame's bottom, however many lines were produced.
double TppComponent::GenerateText(TppLayout& layout, const String& text, bool wordWrap, double bandLeft,
                                  std::vector<TppPageItem>& out) const {
  AddBackground(layout, bandLeft, out);
  if (!wordWrap) {
    out.push_back(MakeText(layout, text, bandLeft));
    return Top() + Height();
  }
  // Wrapped lines stay inside the frame; the first line shows even when the frame is lower.
  uint16_t f = layout.FontIndex(Font());
  double lh = layout.FontEntry(f).lineHeight;
  double y = Top();
  for (const String& line : layout.WrapText(f, text, Width())) {
    // Stops at the first line that would pass the frame's bottom, unless it is the first line.
    // Example: Top 10, Height 8, line height 5: the line at y 10 fits, the one at 15 would end at
    // 20 > 18 and is dropped. The 1e-6 absorbs rounding.
    if (y + lh > Top() + Height() + 1e-6 && y > Top()) break;
    TppPageItem it = MakeText(layout, line, bandLeft);
    it.y = static_cast<float>(y);
    out.push_back(std::move(it));
    y += lh;
  }
  return Top() + Height();
}

double TppLabel::Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) {
  return GenerateText(layout, Caption(), WordWrap(), bandLeft, out);
}

// DisplayFormat applies only to numeric values (FormatFloat) and dates (FormatDateTime); anything
// else uses the layout's text for the field, and null or empty values give "".
String TppDBText::Text(TppLayout& layout) const {
  Variant v = layout.Value(DataPipeline(), DataField());
  if (v.IsNull() || v.IsEmpty()) return "";
  if (!DisplayFormat().empty()) {
    if (IsNumeric(v)) return FormatFloat(DisplayFormat(), v.AsExtended());
    if (v.VarType() == varDate) return FormatDateTime(DisplayFormat(), v.AsDateTime());
  }
  return layout.Text(DataPipeline(), DataField());
}

double TppDBText::Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) {
  return GenerateText(layout, Text(layout), WordWrap(), bandLeft, out);
}

// Without word wrap, the text is split at '\n' and every '\r' is dropped. "a\r\nb\n" gives "a" and
// "b"; a trailing newline adds no empty line, but empty text still yields one empty line.
double TppDBMemo::Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) {
  String text = layout.Text(DataPipeline(), DataField());
  uint16_t f = layout.FontIndex(Font());
  double lh = layout.FontEntry(f).lineHeight;
  std::vector<String> lines;
  if (WordWrap()) {
    lines = layout.WrapText(f, text, Width());
  } else {
    String cur;
    for (char ch : text) {
      if (ch == '\r') continue;
      if (ch == '\n') {
        lines.push_back(cur);
        cur.clear();
      } else {
        cur += ch;
      }
    }
    if (!cur.empty() || lines.empty()) lines.push_back(cur);
  }
  double y = Top();
  for (const String& line : lines) {
    // Without Stretch, lines past the frame's bottom are dropped, even the first one. With Stretch
    // every line is drawn.
    if (!Stretch() && y + lh > Top() + Height() + 1e-6) break;
    TppPageItem it = MakeText(layout, line, bandLeft);
    it.y = static_cast<float>(y);
    out.push_back(std::move(it));
    y += lh;
  }
  // With Stretch, the band reaches the end of the last line when that is lower. Example: Top 0,
  // Height 10, line height 4 and five lines: y ends at 20, so 20 is returned.
  return Stretch() ? std::max(Top() + Height(), y) : Top() + Height();
}

// Same free-notification pattern as the pipeline: Notification nulls `reset_group_` when the group
// is removed.
void TppDBCalc::SetResetGroup(TppGroup* g) {
  if (reset_group_ == g) return;
  if (reset_group_) RemoveFreeNotification(reset_group_);
  reset_group_ = g;
  if (reset_group_) FreeNotification(reset_group_);
}

void TppDBCalc::Notification(TComponent* component, TOperation operation) {
  TppComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == reset_group_) reset_group_ = nullptr;
}

void TppDBCalc::Reset() {
  sum_ = min_ = max_ = 0;
  count_ = 0;
}

// A count adds one for every call, null values included. Other types skip null or empty values and
// strings that do not parse as numbers. The first accepted value sets both min and max, so the
// zeros from Reset are never compared. Example: 3 then -2 gives sum 1, min -2, max 3, count 2.
void TppDBCalc::Accumulate(const Variant& v) {
  if (DBCalcType() == dcCount) {
    ++count_;
    return;
  }
  if (v.IsNull() || v.IsEmpty()) return;
  double d = 0;
  if (IsNumeric(v)) {
    d = v.AsDouble();
  } else if (!TryStrToFloat(v.AsString(), d)) {
    return;
  }
  if (count_ == 0) {
    min_ = max_ = d;
  } else {
    min_ = std::min(min_, d);
    max_ = std::max(max_, d);
  }
  sum_ += d;
  ++count_;
}

// With no accepted values, every type returns 0; the average guards its division by count.
double TppDBCalc::Value() const {
  switch (DBCalcType()) {
    case dcSum:
      return sum_;
    case dcCount:
      return static_cast<double>(count_);
    case dcMin:
      return min_;
    case dcMax:
      return max_;
    case dcAverage:
      return count_ ? sum_ / count_ : 0;
  }
  return 0;
}

String TppDBCalc::Text() const {
  return DisplayFormat().empty() ? FloatToStr(Value()) : FormatFloat(DisplayFormat(), Value());
}

double TppDBCalc::Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) {
  AddBackground(layout, bandLeft, out);
  out.push_back(MakeText(layout, Text(), bandLeft));
  return Top() + Height();
}

// Number formats go through FormatFloat. The two description types ignore the format and always
// build "Page n of m".
String TppSystemVariable::TextFor(int pageNo, int pageCount, TDateTime printed) const {
  const String& fmt = DisplayFormat();
  switch (VarType()) {
    case vtPageNo:
      return fmt.empty() ? IntToStr(pageNo) : FormatFloat(fmt, pageNo);
    case vtPageCount:
      return fmt.empty() ? IntToStr(pageCount) : FormatFloat(fmt, pageCount);
    case vtPageNoDesc:
    case vtPageSetDesc:
      return "Page " + IntToStr(pageNo) + " of " + IntToStr(pageCount);
    case vtPrintDateTime:
    case vtDateTime:
      return fmt.empty() ? DateTimeToStr(printed) : FormatDateTime(fmt, printed);
    case vtDate:
      return fmt.empty() ? DateToStr(printed) : FormatDateTime(fmt, printed);
    case vtTime:
      return fmt.empty() ? TimeToStr(printed) : FormatDateTime(fmt, printed);
  }
  return "";
}

// The text stays empty here. `ref` holds the layout's deferred index, by which the text is filled
// in later; x and tx both sit at the frame's left edge, and `align` keeps the alignment for
// placing it then.
double TppSystemVariable::Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) {
  AddBackground(layout, bandLeft, out);
  // Page numbers are known only once the page is final and the count once the run has ended.
  TppPageItem it;
  it.kind = TppItemKind::Text;
  it.align = Alignment();
  it.font = layout.FontIndex(Font());
  it.color = Font().Color;
  it.source = layout.SourceIndex(this);
  it.x = it.tx = static_cast<float>(bandLeft + Left());
  it.y = static_cast<float>(Top());
  it.w = static_cast<float>(Width());
  it.h = static_cast<float>(layout.FontEntry(it.font).lineHeight);
  it.ref = layout.DeferText(this);
  out.push_back(std::move(it));
  return Top() + Height();
}

// A null image leaves `shared_` empty, so Generate emits no item. `picture_` is kept for its size
// and resolution.
void TppImage::SetPicture(const QImage& image) {
  picture_ = image;
  shared_ = image.isNull() ? nullptr : std::make_shared<const QImage>(image);
}

double TppImage::Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) {
  if (!shared_) return Top() + Height();
  TppPageItem it;
  it.kind = TppItemKind::Image;
  it.source = layout.SourceIndex(this);
  it.ref = layout.ImageIndex(shared_);
  double x = bandLeft + Left(), y = Top(), w = Width(), h = Height();
  // Missing resolution counts as 96 dpi. Example: 960 pixels at 96 dpi is 960 * 1000 / (96 /
  // 0.0254) = 254 mm wide.
  double dpmX = picture_.dotsPerMeterX() > 0 ? picture_.dotsPerMeterX() : 96 / 0.0254;
  double dpmY = picture_.dotsPerMeterY() > 0 ? picture_.dotsPerMeterY() : 96 / 0.0254;
  double iw = picture_.width() * 1000.0 / dpmX, ih = picture_.height() * 1000.0 / dpmY;
  // Keeping the aspect ratio scales by the smaller ratio. Example: a 200 x 100 mm picture in a 100
  // x 80 frame gives s = min(0.5, 0.8) = 0.5, so 100 x 50, and centring moves it down 15 mm.
  if (Stretch() && MaintainAspectRatio() && iw > 0 && ih > 0) {
    double s = std::min(w / iw, h / ih);
    iw *= s;
    ih *= s;
  } else if (Stretch()) {
    iw = w;
    ih = h;
  }
  if (Center()) {
    x += (w - iw) / 2;
    y += (h - ih) / 2;
  }
  it.x = static_cast<float>(x);
  it.y = static_cast<float>(y);
  it.w = static_cast<float>(iw);
  it.h = static_cast<float>(ih);
  out.push_back(std::move(it));
  return Top() + Height();
}

// Horizontal positions give h 0 and vertical ones w 0. The weight in points becomes millimetres.
double TppLine::Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) {
  TppPageItem it;
  it.kind = TppItemKind::Line;
  it.source = layout.SourceIndex(this);
  it.color = PenColor();
  it.penWidth = static_cast<float>(Weight() * kPointMm);
  double x = bandLeft + Left(), y = Top();
  switch (Position()) {
    case lpTop:
      it.x = x, it.y = y, it.w = Width(), it.h = 0;
      break;
    case lpBottom:
      it.x = x, it.y = y + Height(), it.w = Width(), it.h = 0;
      break;
    case lpLeft:
      it.x = x, it.y = y, it.w = 0, it.h = Height();
      break;
    case lpRight:
      it.x = x + Width(), it.y = y, it.w = 0, it.h = Height();
      break;
  }
  out.push_back(std::move(it));
  return Top() + Height();
}

// `ref` 1 marks a rounded rectangle; a clear brush or pen becomes clNone.
double TppShape::Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) {
  TppPageItem it;
  it.kind = TppItemKind::Box;
  it.source = layout.SourceIndex(this);
  it.color = BrushClear() ? clNone : BrushColor();
  it.pen = PenClear() ? clNone : PenColor();
  it.penWidth = static_cast<float>(PenWidth() * kPointMm);
  it.ref = Shape() == stRoundRect ? 1 : 0;
  it.x = static_cast<float>(bandLeft + Left());
  it.y = static_cast<float>(Top());
  it.w = static_cast<float>(Width());
  it.h = static_cast<float>(Height());
  out.push_back(std::move(it));
  return Top() + Height();
}

// A region starts as an outline only, with its brush clear.
TppRegion::TppRegion(TComponent* owner) : TppShape(owner) { SetBrushClear(true); }

// The box takes its colour from the font, with a pen of 0.75 pt (about 0.265 mm); `ref` 1 marks it
// as checked.
double TmyCheckBox::Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) {
  TppPageItem it;
  it.kind = TppItemKind::CheckBox;
  it.source = layout.SourceIndex(this);
  it.color = Font().Color;
  it.ref = Checked() ? 1 : 0;
  it.x = static_cast<float>(bandLeft + Left());
  it.y = static_cast<float>(Top());
  it.w = static_cast<float>(Width());
  it.h = static_cast<float>(Height());
  it.penWidth = static_cast<float>(0.75 * kPointMm);
  out.push_back(std::move(it));
  return Top() + Height();
}

// ---- bands and groups

TppBand::TppBand(TComponent* owner, TppBandKind kind) : TComponent(owner), kind_(kind) {}

// Clears each member's `band_` directly instead of calling SetBand, which would erase from
// `objects_` while it is being iterated.
TppBand::~TppBand() {
  for (TppComponent* c : objects_) c->band_ = nullptr;
  objects_.clear();
  SetReport(nullptr);
}

void TppBand::SetReport(TppReport* report) {
  if (report_ == report) return;
  if (report_) EraseOne(report_->bands_, this);
  report_ = report;
  if (report_) report_->bands_.push_back(this);
}

void TppBand::SetParentComponent(TComponent* parent) {
  if (auto* r = dynamic_cast<TppReport*>(parent)) SetReport(r);
}

TppGroupBand::~TppGroupBand() { SetGroup(nullptr); }

// Fills the header or footer slot according to Kind, so the static casts depend on Kind matching
// the band's class. Joining a group also joins its report; leaving one keeps the report.
void TppGroupBand::SetGroup(TppGroup* group) {
  if (group_ == group) return;
  if (group_) {
    if (group_->header_ == this) group_->header_ = nullptr;
    if (group_->footer_ == this) group_->footer_ = nullptr;
  }
  group_ = group;
  if (group_) {
    if (Kind() == TppBandKind::GroupHeader)
      group_->header_ = static_cast<TppGroupHeaderBand*>(this);
    else
      group_->footer_ = static_cast<TppGroupFooterBand*>(this);
    SetReport(group_->Report());
  }
}

void TppGroupBand::SetParentComponent(TComponent* parent) {
  if (auto* g = dynamic_cast<TppGroup*>(parent))
    SetGroup(g);
  else
    TppBand::SetParentComponent(parent);
}

TppGroup::TppGroup(TComponent* owner) : TComponent(owner) {}

// Clears its bands' group pointers so their destructors do not touch the freed group.
TppGroup::~TppGroup() {
  if (header_) header_->group_ = nullptr;
  if (footer_) footer_->group_ = nullptr;
  SetReport(nullptr);
}

// Moving a group carries its header and footer bands to the same report.
void TppGroup::SetReport(TppReport* report) {
  if (report_ == report) return;
  if (report_) EraseOne(report_->groups_, this);
  report_ = report;
  if (report_) report_->groups_.push_back(this);
  if (header_) header_->SetReport(report);
  if (footer_) footer_->SetReport(report);
}

void TppGroup::SetParentComponent(TComponent* parent) {
  if (auto* r = dynamic_cast<TppReport*>(parent)) SetReport(r);
}

// ---- report

TppReport::TppReport(TComponent* owner) : TComponent(owner) {}

// Iterates over a copy, since ReportDestroyed may detach the viewer and shrink `viewers_`.
TppReport::~TppReport() {
  for (TppPageObserver* v : std::vector<TppPageObserver*>(viewers_)) v->ReportDestroyed(this);
  for (TppBand* b : bands_) b->report_ = nullptr;
  for (TppGroup* g : groups_) g->report_ = nullptr;
}

void TppReport::SetDataPipeline(TppDataPipeline* p) {
  if (pipeline_ == p) return;
  if (pipeline_) RemoveFreeNotification(pipeline_);
  pipeline_ = p;
  if (pipeline_) FreeNotification(pipeline_);
}

void TppReport::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == pipeline_) pipeline_ = nullptr;
}

// Returns the first band of that kind in the order the bands joined.
TppBand* TppReport::BandOf(TppBandKind kind) const {
  for (TppBand* b : bands_)
    if (b->Kind() == kind) return b;
  return nullptr;
}

// The flag makes a nested call, such as one from BeforePrint, return at once, and Guard clears it
// even when the run throws. Because the layout fills a local set, `pages_` is replaced only after
// Run returns.
void TppReport::Generate() {
  if (generating_) return;
  generating_ = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{generating_};
  BeforePrint(this);
  TppPageSet pages;
  TppLayout layout(*this, pages);
  layout.Run();
  pages_ = std::move(pages);
}

// A viewer already attached is not added twice.
void TppReport::AttachViewer(TppPageObserver* v) {
  if (std::find(viewers_.begin(), viewers_.end(), v) == viewers_.end()) viewers_.push_back(v);
}

void TppReport::DetachViewer(TppPageObserver* v) { EraseOne(viewers_, v); }
