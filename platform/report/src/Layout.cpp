/*
 * Lays a report's bands out onto pages in millimetres. Run walks the pipeline's rows: it prints
 * group headers when a break value changes, then the detail band, then group footers when the next
 * row closes groups, and finally the summary. Each band's components are built into page items,
 * which Place puts on the current page, moves to the next one or splits across pages. StartPage
 * prints the header and fixes the body range, and FinishPage draws the footer at the body bottom.
 * Fonts, images and component names are stored once in the page set and referred to by index,
 * while page-dependent texts are filled in after the last page exists.
 */
#include "report/Layout.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "report/Render.h"

namespace {

constexpr double kEps = 1e-6;
// Converts the text measurer's units to millimetres.
constexpr double kPxToMm = 1 / ppTextUnitsPerMm;


bool IsFooterKind(TppBandKind k) { return k == TppBandKind::GroupFooter || k == TppBandKind::Summary; }

}  // namespace

TppLayout::TppLayout(TppReport& report, TppPageSet& out) : report_(report), out_(out) {}
TppLayout::~TppLayout() = default;

// Fonts are searched linearly by equality. A new font is measured once, and its measurer is kept
// in fonts_ parallel to out_.fonts, so the returned index serves both; line height is ascent plus
// descent.
uint16_t TppLayout::FontIndex(const TppFont& font) {
  for (size_t i = 0; i < out_.fonts.size(); ++i)
    if (out_.fonts[i].font == font) return static_cast<uint16_t>(i);
  // Measured as the devices draw it.
  auto measure = std::make_unique<TppTextFont>(font);
  TppFontEntry e;
  e.font = font;
  e.ascent = measure->Ascent() * kPxToMm;
  e.lineHeight = (measure->Ascent() + measure->Descent()) * kPxToMm;
  out_.fonts.push_back(e);
  fonts_.push_back(std::move(measure));
  return static_cast<uint16_t>(out_.fonts.size() - 1);
}

// The font must be an index returned by FontIndex on this same layout.
double TppLayout::TextWidth(uint16_t font, const String& text) { return fonts_[font]->Width(text) * kPxToMm; }

// The text is split at newlines, with a trailing \r dropped, and each paragraph is wrapped on its
// own. Trailing empty lines are then removed, but one line always stays. Example: "a\n\n" gives
// "a", "", "" and ends as just "a"; an empty text gives one empty line.
std::vector<String> TppLayout::WrapText(uint16_t font, const String& text, double width) {
  std::vector<String> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == String::npos) end = text.size();
    String para = text.substr(start, end - start);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    // Greedy fill: words are never cut, a word wider than the frame gets a line of its own.
    String line;
    size_t i = 0;
    bool any = false;
    while (i < para.size()) {
      size_t ws = para.find_first_not_of(' ', i);
      if (ws == String::npos) break;
      size_t we = para.find(' ', ws);
      if (we == String::npos) we = para.size();
      String word = para.substr(ws, we - ws);
      i = we;
      if (line.empty()) {
        line = word;
      } else {
        String candidate = line + " " + word;
        // kEps absorbs rounding, so a line exactly as wide as the frame still fits.
        if (TextWidth(font, candidate) <= width + kEps) {
          line = std::move(candidate);
        } else {
          lines.push_back(std::move(line));
          line = word;
        }
      }
      any = true;
    }
    // A paragraph made only of spaces adds no line, while an empty paragraph adds one empty line.
    if (any || !line.empty() || para.empty()) lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// Images are keyed by pointer, so the same shared image is stored once however many items show it.
int32_t TppLayout::ImageIndex(const std::shared_ptr<const QImage>& image) {
  auto it = imageIndex_.find(image.get());
  if (it != imageIndex_.end()) return it->second;
  out_.images.push_back(image);
  int32_t idx = static_cast<int32_t>(out_.images.size() - 1);
  imageIndex_[image.get()] = idx;
  return idx;
}

// Components are keyed by pointer, and each one's name is recorded once.
int32_t TppLayout::SourceIndex(const TComponent* component) {
  auto it = sourceIndex_.find(component);
  if (it != sourceIndex_.end()) return it->second;
  out_.sources.push_back(component->Name());
  int32_t idx = static_cast<int32_t>(out_.sources.size() - 1);
  sourceIndex_[component] = idx;
  return idx;
}

// The returned index becomes an item's ref, which ResolveDeferred uses to find the variable again.
int32_t TppLayout::DeferText(const TppSystemVariable* variable) {
  auto it = std::find(deferred_.begin(), deferred_.end(), variable);
  if (it != deferred_.end()) return static_cast<int32_t>(it - deferred_.begin());
  deferred_.push_back(variable);
  return static_cast<int32_t>(deferred_.size() - 1);
}

// A null pipeline means the report's main pipeline. The snapshot is used only for that pipeline
// and only while footers or the summary print; a field missing from it is read live.
Variant TppLayout::Value(const TppDataPipeline* pipeline, const String& field) const {
  const TppDataPipeline* p = pipeline ? pipeline : pipeline_;
  if (!p || field.empty()) return Variant::Null();
  if (useSnapshot_ && p == pipeline_) {
    auto it = snapshot_.find(UpperCase(field));
    if (it != snapshot_.end()) return it->second;
  }
  return p->FieldValue(field);
}

String TppLayout::Text(const TppDataPipeline* pipeline, const String& field) const {
  const TppDataPipeline* p = pipeline ? pipeline : pipeline_;
  if (!p || field.empty()) return "";
  if (useSnapshot_ && p == pipeline_) {
    auto it = snapshot_.find(UpperCase(field));
    if (it != snapshot_.end()) return TppDataPipeline::DefaultText(it->second);
  }
  return p->FieldText(field);
}

// ---- bands

TppLayout::Content TppLayout::Build(TppBand* band) {
  // Items are built in band-relative coordinates, offset by the left margin. breakable is padded
  // to the item count after each component, so the two vectors stay parallel. Items of stretching
  // components are marked breakable, and for detail or dynamic-height bands the height grows to
  // the lowest component bottom.
  Content c;
  c.height = band->Height();
  double left = report_.PrinterSetup().MarginLeft;
  for (TppComponent* comp : band->Objects()) {
    if (!comp->Visible()) continue;
    size_t first = c.items.size();
    double bottom = comp->Generate(*this, left, c.items);
    bool stretch = comp->Stretches();
    c.breakable.resize(c.items.size(), false);
    if (stretch) {
      for (size_t i = first; i < c.items.size(); ++i) c.breakable[i] = true;
      c.stretches = true;
      if (band->PrintHeightDynamic() || band->Kind() == TppBandKind::Detail)
        c.height = std::max(c.height, bottom);
    }
  }
  return c;
}

// Items are moved and then cleared, so the same content cannot be emitted twice.
void TppLayout::Emit(Content& c, double y) {
  auto& items = Current().items;
  for (TppPageItem& it : c.items) {
    it.y += static_cast<float>(y);
    items.push_back(std::move(it));
  }
  c.items.clear();
  c.breakable.clear();
}

bool TppLayout::PrintBand(TppBand* band) {
  // BeforePrint runs first so it can hide the band; a hidden band takes no space and returns
  // false.
  band->BeforePrint(band);
  if (!band->Visible()) return false;
  Content c = Build(band);
  Place(c);
  return true;
}

// The order of cases is this: a band that fits is emitted; otherwise a kept-together group is
// moved to a new page and the fit is retried; a stretching band is split; any other band goes to a
// fresh page unless the body is still empty. Example: with bodyBottom_ 270, y_ 250 and a band
// height of 30, 280 exceeds 270 and the band does not fit.
void TppLayout::Place(Content& c) {
  if (y_ + c.height <= bodyBottom_ + kEps) {
    Emit(c, y_);
    y_ += c.height;
    ++bandsOnPage_;
    return;
  }
  if (MoveKeptGroup() && y_ + c.height <= bodyBottom_ + kEps) {
    Emit(c, y_);
    y_ += c.height;
    ++bandsOnPage_;
    return;
  }
  if (c.stretches) {
    // Start a stretching band here when its fixed part fits; its text continues on the next page.
    double fixed = 0;
    for (size_t i = 0; i < c.items.size(); ++i)
      if (!c.breakable[i]) fixed = std::max(fixed, static_cast<double>(c.items[i].y + c.items[i].h));
    bool firstLineFits = false;
    for (size_t i = 0; i < c.items.size(); ++i)
      if (c.breakable[i] && y_ + c.items[i].y + c.items[i].h <= bodyBottom_ + kEps) firstLineFits = true;
    // A new page is started only when the fixed part or every breakable line misses the space
    // left, and the body already holds something.
    if (!(y_ + fixed <= bodyBottom_ + kEps && firstLineFits) && y_ > bodyTop_ + kEps) NewPage();
    SplitAcrossPages(c);
    return;
  }
  if (y_ > bodyTop_ + kEps) NewPage();
  // On a fresh page a band taller than the body is drawn as it is (cut by the page footer).
  Emit(c, y_);
  y_ += c.height;
  ++bandsOnPage_;
}

// Each pass emits what fits, shifts the rest up so its topmost item sits at 0, and continues on a
// new page. Example: with 40 mm available, a breakable line at y 35 and h 10 ends at 45 > 40, so
// it goes to the next page.
void TppLayout::SplitAcrossPages(Content& c) {
  for (;;) {
    double avail = bodyBottom_ - y_;
    if (c.height <= avail + kEps) {
      Emit(c, y_);
      y_ += c.height;
      ++bandsOnPage_;
      return;
    }
    Content here, rest;
    for (size_t i = 0; i < c.items.size(); ++i) {
      const TppPageItem& it = c.items[i];
      bool later = c.breakable[i] && it.y + it.h > avail + kEps;
      Content& dst = later ? rest : here;
      dst.items.push_back(it);
      dst.breakable.push_back(c.breakable[i]);
    }
    if (here.items.empty() && !rest.items.empty()) {
      // Not even one line fits an empty page: print it anyway so the report moves on.
      here.items.push_back(rest.items.front());
      here.breakable.push_back(true);
      rest.items.erase(rest.items.begin());
      rest.breakable.erase(rest.breakable.begin());
    }
    Emit(here, y_);
    ++bandsOnPage_;
    if (rest.items.empty()) {
      // Placing y_ at the body bottom makes the next band start a new page.
      y_ = bodyBottom_;
      return;
    }
    float shift = rest.items.front().y;
    for (const TppPageItem& it : rest.items) shift = std::min(shift, it.y);
    double h = 0;
    for (TppPageItem& it : rest.items) {
      it.y -= shift;
      h = std::max(h, static_cast<double>(it.y + it.h));
    }
    // The blank space below the last item is kept. Example: with a band height of 100, a shift of
    // 60 and items ending at 30, the remaining height is max(30, 40) = 40.
    double remaining = std::max(h, c.height - shift);
    rest.height = remaining;
    rest.stretches = true;
    c = std::move(rest);
    NewPage();
  }
}

// Takes the first valid mark with the lowest group index that lies on the current page below the
// body top. A group already starting at the top would gain nothing by moving, so false is returned
// for it. The group's items go to a new page with their spacing kept, marks of inner groups that
// started later follow them, and y_ returns to the same offset within the group.
bool TppLayout::MoveKeptGroup() {
  int pageIndex = out_.PageCount() - 1;
  KeepMark* mark = nullptr;
  for (KeepMark& m : marks_)
    if (m.valid && m.page == pageIndex && m.y > bodyTop_ + kEps) {
      mark = &m;
      break;
    }
  if (!mark) return false;
  // The group's bands so far go to the next page as they are: their texts, running sums included,
  // were final when they were laid out.
  auto& items = Current().items;
  std::vector<TppPageItem> moved(items.begin() + static_cast<long>(mark->item), items.end());
  items.erase(items.begin() + static_cast<long>(mark->item), items.end());
  double oldTop = mark->y;
  double usedBelow = y_ - oldTop;
  size_t firstIndex = mark->item;
  y_ = oldTop;
  NewPage();
  float shift = static_cast<float>(y_ - oldTop);
  auto& now = Current().items;
  size_t base = now.size();
  for (TppPageItem& it : moved) {
    it.y += shift;
    now.push_back(std::move(it));
  }
  for (KeepMark& m : marks_)
    if (m.valid && m.page == pageIndex && m.item >= firstIndex) {
      m.page = pageIndex + 1;
      m.item = base + (m.item - firstIndex);
      m.y += shift;
    }
  y_ += usedBelow;
  ++bandsOnPage_;
  return true;
}

// Pages are numbered from 1. The body bottom reserves the footer's design height even if the
// footer later hides itself, and bodyTop_ lies below the header, so the "body still empty" tests
// ignore the header.
void TppLayout::StartPage() {
  const TppPrinterSetup& s = report_.PrinterSetup();
  TppPage page;
  page.pageNo = out_.PageCount() + 1;
  out_.pages.push_back(std::move(page));
  bandsOnPage_ = 0;
  y_ = s.MarginTop;
  double footerHeight = footer_ ? footer_->Height() : 0;
  bodyBottom_ = s.PageHeight() - s.MarginBottom - footerHeight;
  if (header_) {
    header_->BeforePrint(header_);
    if (header_->Visible()) {
      Content c = Build(header_);
      Emit(c, y_);
      y_ += c.height;
    }
  }
  bodyTop_ = y_;
}

void TppLayout::FinishPage() {
  if (!footer_) return;
  footer_->BeforePrint(footer_);
  if (!footer_->Visible()) return;
  Content c = Build(footer_);
  // The footer goes into the space StartPage reserved above the bottom margin.
  Emit(c, bodyBottom_);
}

// ---- the run

int TppLayout::BreakLevel() {
  // Returns the outermost group whose break value changed, comparing text and null-ness; the group
  // count means no break. Example: with two groups where only the second value changed, it returns
  // 1, so only the inner group closes and reopens.
  for (size_t i = 0; i < groups_.size(); ++i) {
    Variant v = Value(pipeline_, groups_[i]->BreakName());
    if (VarToStr(v) != VarToStr(breakValues_[i]) || v.IsNull() != breakValues_[i].IsNull())
      return static_cast<int>(i);
  }
  return static_cast<int>(groups_.size());
}

// Footer fields are copied before Next so that footers show the last row of their group rather
// than the first row of the next.
void TppLayout::SnapshotRow() {
  snapshot_.clear();
  for (const String& f : footerFields_) snapshot_[f] = pipeline_->FieldValue(f);
}

// Runs once the last page exists, so the page count is final. Right and centre alignment are
// recomputed from the measured width: with x 10, w 50 and a text 20 wide, right gives tx 40 and
// centre gives tx 25. An autosized item shrinks its frame to the text.
void TppLayout::ResolveDeferred() {
  int count = out_.PageCount();
  for (TppPage& page : out_.pages)
    for (TppPageItem& it : page.items) {
      if (it.kind != TppItemKind::Text || it.ref < 0) continue;
      const TppSystemVariable* v = deferred_[it.ref];
      it.text = v->TextFor(page.pageNo, count, printed_);
      double tw = TextWidth(it.font, it.text);
      if (it.align == taRightJustify) it.tx = static_cast<float>(it.x + it.w - tw);
      if (it.align == taCenter) it.tx = static_cast<float>(it.x + (it.w - tw) / 2);
      if (v->AutoSize()) {
        it.x = it.tx;
        it.w = static_cast<float>(tw);
      }
    }
}

void TppLayout::Run() {
  const TppPrinterSetup& s = report_.PrinterSetup();
  // printed_ is read once, so every deferred text shows the same moment.
  out_.Clear();
  out_.paperWidth = s.PageWidth();
  out_.paperHeight = s.PageHeight();
  printed_ = Now();
  pipeline_ = report_.DataPipeline();
  header_ = report_.BandOf(TppBandKind::Header);
  footer_ = report_.BandOf(TppBandKind::Footer);
  TppBand* title = report_.BandOf(TppBandKind::Title);
  TppBand* detail = report_.BandOf(TppBandKind::Detail);
  TppBand* summary = report_.BandOf(TppBandKind::Summary);
  groups_ = report_.Groups();
  // Break values and keep marks hold one entry per group, indexed by group level.
  breakValues_.assign(groups_.size(), Variant());
  marks_.assign(groups_.size(), KeepMark());

  calcs_.clear();
  footerFields_.clear();
  // Every calc is reset and collected. DB text and memo fields on footer or summary bands that use
  // the main pipeline, or none, are gathered in upper case for the snapshot.
  for (TppBand* b : report_.Bands())
    for (TppComponent* c : b->Objects()) {
      if (auto* calc = dynamic_cast<TppDBCalc*>(c)) {
        calc->Reset();
        calcs_.push_back(calc);
      }
      if (IsFooterKind(b->Kind()) && (!c->DataPipeline() || c->DataPipeline() == pipeline_)) {
        String f;
        if (auto* t = dynamic_cast<TppDBText*>(c)) f = t->DataField();
        if (auto* m = dynamic_cast<TppDBMemo*>(c)) f = m->DataField();
        if (!f.empty()) footerFields_.push_back(UpperCase(f));
      }
    }

  // The guard makes EndRun happen even when generation throws.
  struct RunGuard {
    TppDataPipeline* p;
    ~RunGuard() {
      if (p) p->EndRun();
    }
  } run{pipeline_};
  if (pipeline_) {
    pipeline_->StartRun();
    pipeline_->First();
  }

  StartPage();
  if (title) PrintBand(title);

  bool first = true;
  // Without a pipeline the loop runs once and stops after the detail band.
  bool more = pipeline_ ? !pipeline_->Eof() : true;
  int n = static_cast<int>(groups_.size());
  while (more) {
    // The first row opens every group from level 0.
    int level = first ? 0 : BreakLevel();
    int breakPage = out_.PageCount() - 1;
    int bandsBefore = bandsOnPage_;
    for (int i = level; i < n; ++i) {
      TppGroup* g = groups_[i];
      breakValues_[i] = Value(pipeline_, g->BreakName());
      // A page break for a group is made only while still on the page where this break began and
      // after some band was printed there, so a group never leaves a blank page.
      if (g->NewPage() && !first && out_.PageCount() - 1 == breakPage && bandsBefore > 0) NewPage();
      if (g->KeepTogether()) {
        marks_[i].valid = true;
        marks_[i].page = out_.PageCount() - 1;
        marks_[i].item = Current().items.size();
        marks_[i].y = y_;
      }
      if (g->HeaderBand()) PrintBand(g->HeaderBand());
    }
    // Calcs accumulate before the detail band prints, so the detail shows a running value that
    // includes its own row.
    for (TppDBCalc* c : calcs_) c->Accumulate(Value(c->DataPipeline(), c->DataField()));
    if (detail) PrintBand(detail);
    if (!pipeline_) break;

    if (!footerFields_.empty()) SnapshotRow();
    pipeline_->Next();
    more = !pipeline_->Eof();
    // At the end of the data every group closes (level 0); otherwise groups close from the break
    // level inward, innermost first.
    int closing = more ? BreakLevel() : 0;
    useSnapshot_ = true;
    for (int i = n - 1; i >= closing; --i) {
      TppGroup* g = groups_[i];
      if (g->FooterBand()) PrintBand(g->FooterBand());
      marks_[i].valid = false;
      for (TppDBCalc* c : calcs_)
        if (c->ResetGroup() == g) c->Reset();
    }
    useSnapshot_ = false;
    first = false;
  }
  if (summary) {
    // The summary reads the snapshot of the last row.
    useSnapshot_ = pipeline_ != nullptr;
    PrintBand(summary);
    useSnapshot_ = false;
  }
  FinishPage();
  // Deferred texts are filled only after the last footer, when no more pages can be added.
  ResolveDeferred();
}
