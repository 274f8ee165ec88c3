// The database pipeline over a query of the private database.
#include <gtest/gtest.h>

#include <memory>

#include "db/DBTables.h"
#include "report/DBPipeline.h"
#include "report/Report.h"

namespace {

// Builds a real database pipeline over a three-row query, with a detail band of texts and a group
// footer sum; every component is owned by owner, so the tests delete only what they want the
// others to hear of.
struct DBReport : ::testing::Test {
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TQuery* query = nullptr;
  TDataSource* source = nullptr;
  TppDBPipeline* pipe = nullptr;
  TppReport* report = nullptr;

  void SetUp() override {
    auto* db = new TDatabase(owner.get());
    db->SetDatabaseName("Report_Base");
    db->SetLoginPrompt(false);
    query = new TQuery(owner.get());
    query->SetDatabaseName("Report_Base");
    // Rows come back ordered by group and name: group A holds PESO 1234.5 and 10, group B holds
    // -2.25, which gives the footer sums 1244.5 and -2.25.
    query->SQL().SetText(
        "SELECT 'A' AS GRUPO, 1234.5 AS PESO, 'primeiro' AS NOME, TO_DATE('2026-12-15', 'YYYY-MM-DD') AS DIA FROM DUAL\n"
        "UNION ALL SELECT 'A', 10, 'segundo', TO_DATE('2026-12-15', 'YYYY-MM-DD') FROM DUAL\n"
        "UNION ALL SELECT 'B', -2.25, 'terceiro', TO_DATE('2026-12-16', 'YYYY-MM-DD') FROM DUAL\n"
        "ORDER BY 1, 3");
    source = new TDataSource(owner.get());
    source->SetDataSet(query);
    pipe = new TppDBPipeline(owner.get());
    pipe->SetDataSource(source);
    report = new TppReport(owner.get());
    report->SetDataPipeline(pipe);
    auto* detail = new TppDetailBand(owner.get());
    detail->SetReport(report);
    auto* nome = new TppDBText(owner.get());
    nome->SetName("ppNome");
    nome->SetDataField("nome");  // fields are found without regard to case
    nome->SetBand(detail);
    auto* dia = new TppDBText(owner.get());
    dia->SetName("ppDia");
    dia->SetDataField("DIA");
    dia->SetBand(detail);
    auto* diaFmt = new TppDBText(owner.get());
    diaFmt->SetName("ppDiaFmt");
    diaFmt->SetDataField("DIA");
    diaFmt->SetDisplayFormat("dd \"de\" mmmm");
    diaFmt->SetBand(detail);
    auto* group = new TppGroup(owner.get());
    group->SetBreakName("GRUPO");
    group->SetReport(report);
    auto* footer = new TppGroupFooterBand(owner.get());
    footer->SetGroup(group);
    auto* sum = new TppDBCalc(owner.get());
    sum->SetName("ppSoma");
    sum->SetDataField("PESO");
    sum->SetDisplayFormat("#,0.00;-#,0.00");
    // Resetting on the GRUPO group makes the sum restart at each break instead of running over the
    // whole report.
    sum->SetResetGroup(group);
    sum->SetBand(footer);
  }

  // Collects the texts the named component left on the generated pages, in page order.
  std::vector<String> Texts(const String& name) const {
    std::vector<String> out;
    for (auto& [page, it] : report->Pages().ItemsOf(name)) out.push_back(it->text);
    return out;
  }
};

}  // namespace

TEST_F(DBReport, OpensItsQueryReadsFieldsByNameAndLeavesTheCursorWhereItWas) {
  ASSERT_FALSE(query->Active());
  // The query starts closed, so this generation must open it itself.
  report->Generate();
  EXPECT_EQ(Texts("ppNome"), (std::vector<String>{"primeiro", "segundo", "terceiro"}));
  EXPECT_EQ(Texts("ppSoma"),
            (std::vector<String>{FormatFloat("#,0.00;-#,0.00", 1244.5), FormatFloat("#,0.00;-#,0.00", -2.25)}));
  // Dates read as the field shows them, or in the component's display format.
  EXPECT_EQ(Texts("ppDia")[2], DateToStr(EncodeDate(2026, 12, 16)));
  EXPECT_EQ(Texts("ppDiaFmt")[0], FormatDateTime("dd \"de\" mmmm", EncodeDate(2026, 12, 15)));
  EXPECT_TRUE(query->Active());
  EXPECT_EQ(query->RecNo(), 1);

  // Moving to the second row before generating again checks that the pipeline restores the cursor
  // it found, not the first row.
  query->Next();
  report->Generate();
  EXPECT_EQ(Texts("ppNome").size(), 3u);
  EXPECT_EQ(query->RecNo(), 2);
}

TEST_F(DBReport, ClosedQueryStaysClosedWithoutOpenDataSource) {
  pipe->SetOpenDataSource(false);
  report->Generate();
  EXPECT_FALSE(query->Active());
  // With the query closed there are no rows, yet the report still lays out one page.
  EXPECT_TRUE(Texts("ppNome").empty());
  EXPECT_EQ(report->AbsolutePageCount(), 1);
  delete source;  // the pipeline hears of it
  // Deleting the data source clears the pipeline's reference to it, and generating again prints no
  // rows.
  EXPECT_EQ(pipe->DataSource(), nullptr);
  report->Generate();
  EXPECT_TRUE(Texts("ppNome").empty());
}

TEST_F(DBReport, ItsQueryIsMarkedAsReadWholeWhileThePipelineReadsIt) {
  EXPECT_TRUE(query->AllRowsWanted());
  auto* grid = new TDataSource(owner.get());  // a second data source, as a grid on the same query
  grid->SetDataSet(query);
  pipe->SetDataSource(grid);
  // Switching the pipeline to another data source on the same query keeps the mark; only deleting
  // the pipeline clears it.
  EXPECT_TRUE(query->AllRowsWanted());
  delete pipe;
  EXPECT_FALSE(query->AllRowsWanted());
  report->SetDataPipeline(nullptr);
}
