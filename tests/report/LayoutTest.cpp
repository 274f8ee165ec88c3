// Laid-out pages of reports fed from memory: groups, sums, summary, stretching memos, keeping a group
// together, hidden components and display formats under the process locale.
#include <cstdlib>
#include <set>
#include <sstream>

#include "ReportFixture.h"
#include "report/Layout.h"

namespace {

// "1,234.5" written with the process's separators.
String Local(String s) {
  // Two passes through placeholder bytes: swapping in place would turn a comma just written back
  // into a point when the process separators are the swapped pair, as under pt_BR, where
  // "1,234.750" must become "1.234,750".
  for (char& c : s) c = c == ',' ? '\x01' : c == '.' ? '\x02' : c;
  for (char& c : s)
    c = c == '\x01' ? FormatSettings().ThousandSeparator : c == '\x02' ? FormatSettings().DecimalSeparator : c;
  return s;
}

// Splits on any run of whitespace, so double spaces yield no empty words; the tests compare word
// lists rather than raw text.
std::vector<String> Words(const String& s) {
  std::vector<String> out;
  std::istringstream in(s);
  for (String w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

TEST(Locale, BrazilianRunUsesBrazilianSeparators) {
  const char* lc = std::getenv("LC_ALL");
  // Asserts only when the run is started under a pt_BR locale; otherwise the test passes without
  // checking anything.
  if (lc && String(lc).rfind("pt_BR", 0) == 0) {
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
    EXPECT_EQ(FormatSettings().ThousandSeparator, '.');
  }
}

struct GroupedReport : ReportFixture {
  TppGroup* day = nullptr;
  TppGroup* sif = nullptr;
  TppDetailBand* detail = nullptr;
  // Counts detail BeforePrint calls; nothing resets it, so it accumulates across generations
  // within one test.
  int detailPrints = 0;

  void SetUp() override {
    ReportFixture::SetUp();
    // Six rows over two days: day D1 has SIF S1 (PESO 1000.5 and 234.25) and S2 (10), day D2 has
    // only S1 (1, 2 and -5000.125).
    pipe->SetFieldNames({"DAY", "SIF", "PRODUTO", "PESO", "SOBRA"});
    pipe->AddRow({"D1", "S1", "A", 1000.5, 1.0});
    pipe->AddRow({"D1", "S1", "B", 234.25, 2.0});
    pipe->AddRow({"D1", "S2", "C", 10.0, 3.0});
    pipe->AddRow({"D2", "S1", "D", 1.0, 4.0});
    pipe->AddRow({"D2", "S1", "E", 2.0, 5.0});
    pipe->AddRow({"D2", "S1", "F", -5000.125, 6.0});

    auto* header = AddBand<TppHeaderBand>("ppHeaderBand1", 20);
    Label(header, "ppTitle", "Relatório de Produção (SIF)", 0, 2)->Font().Size = 14;
    auto* hidden = Label(header, "ppHidden", "never shown", 0, 10);
    hidden->SetVisible(false);
    detail = AddBand<TppDetailBand>("ppDetailBand1", 5);
    Text(detail, "ppProduto", "PRODUTO", 2, 0);
    auto* peso = Text(detail, "ppPeso", "PESO", 100, 0);
    peso->SetDisplayFormat("#,0.000;-#,0.000");
    peso->SetAlignment(taRightJustify);
    Text(detail, "ppSobra", "SOBRA", 140, 0)->SetDisplayFormat("#,0;-#,0");
    auto* footer = AddBand<TppFooterBand>("ppFooterBand1", 5);
    Add<TppSystemVariable>(footer, "ppPageNo", 150, 0, 10)->SetVarType(vtPageNo);
    Add<TppSystemVariable>(footer, "ppPageCount", 170, 0, 10)->SetVarType(vtPageCount);

    day = AddGroup("ppGroup1", "DAY");
    // Both groups break to a new page, so each SIF of each day starts a page: three pages in all.
    day->SetNewPage(true);
    sif = AddGroup("ppGroup2", "SIF");
    sif->SetNewPage(true);
    Text(AddGroupBand<TppGroupHeaderBand>(day, "ppGroupHeaderBand1", 6), "ppDay", "DAY", 0, 0);
    Text(AddGroupBand<TppGroupHeaderBand>(sif, "ppGroupHeaderBand2", 6), "ppSif", "SIF", 0, 0);
    auto* sifFooter = AddGroupBand<TppGroupFooterBand>(sif, "ppGroupFooterBand2", 6);
    Text(sifFooter, "ppSifTotalCaption", "SIF", 0, 0);  // reads the group's last row
    Sum(sifFooter, "ppDBCalc1", "PESO", sif, 100, 0)->SetDisplayFormat("#,0.000;-#,0.000");
    auto* dayFooter = AddGroupBand<TppGroupFooterBand>(day, "ppGroupFooterBand1", 6);
    Sum(dayFooter, "ppDBCalc7", "PESO", day, 100, 0)->SetDisplayFormat("#,0.000;-#,0.000");
    auto* summary = AddBand<TppSummaryBand>("ppSummaryBand1", 6);
    Sum(summary, "ppDBCalcTotal", "PESO", nullptr, 100, 0)->SetDisplayFormat("#,0.000;-#,0.000");

    // Hides ppSobra for product C's row only; visibility is set again before every detail print,
    // so the following row shows it.
    detail->BeforePrint = TNotifyEvent::FromFunction(this, nullptr, [this](TObject*) {
      ++detailPrints;
      static_cast<TppDBText*>(owner->FindComponent("ppSobra"))
          ->SetVisible(pipe->FieldValue("PRODUTO").AsString() != "C");
    });
  }
};

TEST_F(GroupedReport, EveryGroupOfEveryDayStartsAPageWithItsSums) {
  // With two passes the page count is known before the first page is laid out, so ppPageCount can
  // read 3 on all three pages.
  report->SetPassSetting(psTwoPass);
  report->Generate();
  const TppPageSet& pages = report->Pages();
  ASSERT_EQ(pages.PageCount(), 3);
  using P = std::vector<std::pair<int, String>>;
  EXPECT_EQ(TextsOf("ppProduto"), (P{{0, "A"}, {0, "B"}, {1, "C"}, {2, "D"}, {2, "E"}, {2, "F"}}));
  EXPECT_EQ(TextsOf("ppDay"), (P{{0, "D1"}, {2, "D2"}}));
  EXPECT_EQ(TextsOf("ppSif"), (P{{0, "S1"}, {1, "S2"}, {2, "S1"}}));
  EXPECT_EQ(TextsOf("ppSifTotalCaption"), (P{{0, "S1"}, {1, "S2"}, {2, "S1"}}));
  // SIF sums reset per group: 1000.5 + 234.25 = 1234.75 for D1/S1, 10 for D1/S2, and 1 + 2 -
  // 5000.125 = -4997.125 for D2/S1.
  EXPECT_EQ(TextsOf("ppDBCalc1"),
            (P{{0, Local("1,234.750")}, {1, Local("10.000")}, {2, Local("-4,997.125")}}));
  // The day footer prints after the last SIF footer of its day, so D1's 1244.75 lands on page
  // index 1; the summary total 1244.75 - 4997.125 = -3752.375 appears only on the last page.
  EXPECT_EQ(TextsOf("ppDBCalc7"), (P{{1, Local("1,244.750")}, {2, Local("-4,997.125")}}));
  EXPECT_EQ(TextsOf("ppDBCalcTotal"), (P{{2, Local("-3,752.375")}}));
  EXPECT_EQ(TextsOf("ppPeso")[0].second, Local("1,000.500"));
  EXPECT_EQ(TextsOf("ppPeso")[5].second, Local("-5,000.125"));
  EXPECT_EQ(TextsOf("ppPageNo"), (P{{0, "1"}, {1, "2"}, {2, "3"}}));
  EXPECT_EQ(TextsOf("ppPageCount"), (P{{0, "3"}, {1, "3"}, {2, "3"}}));
  EXPECT_EQ(TextsOf("ppTitle").size(), 3u);
  // In reading order a page starts with its header and ends with its footer.
  auto page2 = pages.Texts(1);
  EXPECT_EQ(page2.front()->text, "Relatório de Produção (SIF)");
  EXPECT_EQ(page2[1]->text, "S2");
  EXPECT_EQ(page2.back()->text, "3");
  // Hidden components leave nothing on the page; the detail's handler hid one value for one row.
  EXPECT_TRUE(pages.ItemsOf("ppHidden").empty());
  EXPECT_EQ(detailPrints, 6);
  // Page index 1 holds only product C, so it has no ppSobra entry; row D shows it again because
  // the handler sets visibility for every row.
  EXPECT_EQ(TextsOf("ppSobra"), (P{{0, "1"}, {0, "2"}, {2, "4"}, {2, "5"}, {2, "6"}}));
}

TEST_F(GroupedReport, BandsSitBetweenHeaderAndFooterAndNumbersAlignRight) {
  report->Generate();
  const TppPageSet& pages = report->Pages();
  // Item positions are absolute on the page, so the day header sits at the top margin plus the
  // 20-unit page header.
  double top = report->PrinterSetup().MarginTop;
  auto day = pages.ItemsOf("ppDay");
  EXPECT_NEAR(day[0].second->y, top + 20, 1e-3);  // under the page header
  auto peso = pages.ItemsOf("ppPeso");
  for (auto& [page, it] : peso) {
    EXPECT_NEAR(it->x, 6.35 + 100, 1e-3);
    EXPECT_GT(it->tx, it->x);  // right-aligned text ends at the frame's right edge
  }
  auto footer = pages.ItemsOf("ppPageNo");
  EXPECT_NEAR(footer[0].second->y, 297 - 6.35 - 5, 1e-3);
  // A second generation starts afresh.
  report->Generate();
  EXPECT_EQ(report->Pages().PageCount(), 3);
  // Two generations of six rows each give 12 handler calls, since the counter is not reset between
  // runs.
  EXPECT_EQ(detailPrints, 12);
}

TEST_F(ReportFixture, MemoStretchesAcrossThePageEndBetweenWords) {
  // Paper height 80 with margins of 5, a 10-unit header and a 5-unit footer leaves a body from 15
  // to 70, too short for the long memo.
  report->PrinterSetup().PaperHeight = 80;
  report->PrinterSetup().MarginTop = report->PrinterSetup().MarginBottom = 5;
  AddBand<TppHeaderBand>("ppHeaderBand1", 10);
  AddBand<TppFooterBand>("ppFooterBand1", 5);
  auto* detail = AddBand<TppDetailBand>("ppDetailBand1", 4);
  Text(detail, "ppKey", "KEY", 0, 0);
  auto* memo = Add<TppDBMemo>(detail, "ppMemo", 40, 0, 30, 4);
  memo->SetDataField("TEXT");
  String longText;
  // Every seventh word is followed by two spaces, so wrapping must cope with runs of spaces; "fim"
  // ends the text with no trailing space.
  for (int i = 0; i < 80; ++i) longText += "palavra" + IntToStr(i) + (i % 7 == 6 ? "  " : " ");
  longText += "fim";
  pipe->SetFieldNames({"KEY", "TEXT"});
  pipe->AddRow({"one", "curto"});
  pipe->AddRow({"two", longText});
  pipe->AddRow({"three", "depois"});
  report->Generate();
  const TppPageSet& pages = report->Pages();
  auto lines = pages.ItemsOf("ppMemo");
  ASSERT_GT(pages.PageCount(), 2);
  // The long memo starts on the first page right after the first row and continues at the top of
  // the body on the following pages.
  EXPECT_EQ(lines[0].second->text, "curto");
  EXPECT_EQ(lines[1].first, 0);
  double bodyTop = 5 + 10;
  std::vector<String> joined;
  int lastPage = 0;
  double lastY = 0;
  // Skips the first and last memo items, which are the short texts of rows one and three; each
  // page change must go to the next page and start at the body top, lines on one page move down,
  // and none crosses 80 - 5 - 5 = 70.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    auto& [page, it] = lines[i];
    if (page != lastPage) {
      EXPECT_EQ(page, lastPage + 1);
      EXPECT_NEAR(it->y, bodyTop, 1e-3);
    } else if (i > 1) {
      EXPECT_GT(it->y, lastY);
    }
    EXPECT_LE(it->y + it->h, 80 - 5 - 5 + 1e-3);
    lastPage = page;
    lastY = it->y;
    for (auto& w : Words(it->text)) joined.push_back(w);
  }
  EXPECT_EQ(joined, Words(longText));  // no word cut, none lost
  auto keys = TextsOf("ppKey");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[1].first, 0);  // the row's fixed part stays where the memo starts
  // The third row prints on the page where the long memo ended.
  EXPECT_EQ(keys[2].first, lastPage);
  EXPECT_EQ(lines.back().second->text, "depois");
}

TEST_F(ReportFixture, KeptGroupMovesToTheNextPageWithItsRunningSums) {
  // A body of 100 - 5 - 5 = 90 with no page header or footer; a group takes 10 for its header, 10
  // per row and 10 for its footer, so A needs 50, B 70 and C 140.
  report->PrinterSetup().PaperHeight = 100;
  report->PrinterSetup().MarginTop = report->PrinterSetup().MarginBottom = 5;
  pipe->SetFieldNames({"G", "N"});
  for (int i = 0; i < 3; ++i) pipe->AddRow({"A", 1.0});
  for (int i = 0; i < 5; ++i) pipe->AddRow({"B", double(i + 1)});
  for (int i = 0; i < 12; ++i) pipe->AddRow({"C", 1.0});  // taller than a page
  auto* g = AddGroup("ppGroup1", "G");
  g->SetKeepTogether(true);
  Text(AddGroupBand<TppGroupHeaderBand>(g, "ppGroupHeaderBand1", 10), "ppG", "G", 0, 0);
  auto* detail = AddBand<TppDetailBand>("ppDetailBand1", 10);
  Sum(detail, "ppRunning", "N", g, 0, 0);
  Sum(AddGroupBand<TppGroupFooterBand>(g, "ppGroupFooterBand1", 10), "ppTotal", "N", g, 0, 0);
  report->Generate();
  using P = std::vector<std::pair<int, String>>;
  // After A's 50, B's 70 does not fit the 40 left and moves to page index 1; C's 140 does not fit
  // the 20 left there, moves to page index 2 with its header and eight rows, and ends on page
  // index 3 with four rows and its footer.
  EXPECT_EQ(TextsOf("ppG"), (P{{0, "A"}, {1, "B"}, {2, "C"}}));
  auto running = TextsOf("ppRunning");
  ASSERT_EQ(running.size(), 20u);
  // Running sums restart at group B: 1, 1+2, 3+3, 6+4, 10+5.
  EXPECT_EQ((P(running.begin() + 3, running.begin() + 8)),
            (P{{1, "1"}, {1, "3"}, {1, "6"}, {1, "10"}, {1, "15"}}));
  EXPECT_EQ(TextsOf("ppTotal")[1], (std::pair<int, String>{1, "15"}));
  EXPECT_NEAR(report->Pages().ItemsOf("ppG")[1].second->y, 5, 1e-3);
  // The group taller than a page moved once and then broke where the page ended.
  EXPECT_EQ(TextsOf("ppTotal")[2], (std::pair<int, String>{3, "12"}));
  EXPECT_EQ(report->Pages().PageCount(), 4);
}

TEST_F(ReportFixture, EmptyDataGivesOnePageWithHeaderAndSummary) {
  pipe->SetFieldNames({"X"});
  Label(AddBand<TppHeaderBand>("ppHeaderBand1", 10), "ppTitle", "Title", 0, 0);
  Text(AddBand<TppDetailBand>("ppDetailBand1", 5), "ppX", "X", 0, 0);
  // dcCount counts rows, so with no rows the summary prints 0 rather than nothing.
  Sum(AddBand<TppSummaryBand>("ppSummaryBand1", 5), "ppSum", "X", nullptr, 0, 0)->SetDBCalcType(dcCount);
  report->Generate();
  ASSERT_EQ(report->Pages().PageCount(), 1);
  EXPECT_TRUE(TextsOf("ppX").empty());
  EXPECT_EQ(TextsOf("ppSum"), (std::vector<std::pair<int, String>>{{0, "0"}}));
}

TEST_F(ReportFixture, WrapKeepsWordsWholeAndGivesLongWordsTheirOwnLine) {
  TppPageSet set;
  TppLayout layout(*report, set);
  uint16_t f = layout.FontIndex(TppFont{});
  // The width of "abc def" plus a hair lets exactly those two words share one line.
  double w = layout.TextWidth(f, "abc def");
  auto lines = layout.WrapText(f, "abc def ghi\r\nsupercalifragilistic x", w + 0.01);
  // "ghi" wraps to the next line, the CRLF forces a break, and the word wider than the limit is
  // kept whole on its own line before "x"; empty text still gives one empty line.
  EXPECT_EQ(lines, (std::vector<String>{"abc def", "ghi", "supercalifragilistic", "x"}));
  EXPECT_EQ(layout.WrapText(f, "", 10), (std::vector<String>{""}));
}

TEST_F(ReportFixture, WrappedTextStaysInsideItsFrame) {
  auto* header = AddBand<TppHeaderBand>("ppHeaderBand1", 20);
  auto* label = Label(header, "ppLabel", "uma duas tres quatro cinco seis sete oito nove dez", 0, 2);
  label->SetWidth(20);
  label->SetHeight(9);  // room for two lines of 10 points
  label->SetWordWrap(true);
  report->Generate();
  auto lines = report->Pages().ItemsOf("ppLabel");
  ASSERT_EQ(lines.size(), 2u);
  // Consecutive wrapped lines are one font line height apart, read from the page set's font table
  // by the item's font index.
  EXPECT_NEAR(lines[1].second->y - lines[0].second->y, report->Pages().fonts[lines[0].second->font].lineHeight, 1e-3);
  // The lines hold the first words of the text, in order and whole.
  std::vector<String> shown = Words(lines[0].second->text + " " + lines[1].second->text);
  std::vector<String> all = Words(label->Caption());
  // Fewer words are shown than the caption holds: text that does not fit the frame's height is
  // dropped, not printed past it.
  ASSERT_LT(shown.size(), all.size());
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), all.begin()));
}
