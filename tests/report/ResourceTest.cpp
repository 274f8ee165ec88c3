// A report declared in a form resource: the loader creates the report objects through the class
// registry, nests them in their bands and groups, resolves references and binds the handlers.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include "report/DBPipeline.h"
#include "report/Report.h"
#include "ui/Registry.h"

namespace {

// Root of the resource. Its class name matches the top object, its two counters record calls to
// the resource's BeforePrint handlers, and ppReport receives the report the loader creates.
class TReportWindow : public TComponent {
 public:
  using TComponent::TComponent;
  String ClassName() const override { return "TReportWindow"; }
  void ppReportBeforePrint(TObject*) { ++beforePrint; }
  void ppDetailBand1BeforePrint(TObject*) { ++detailPrints; }
  int beforePrint = 0;
  int detailPrints = 0;
  TppReport* ppReport = nullptr;
};

// Registers the names the resource uses. The BeforePrint values ppReportBeforePrint and
// ppDetailBand1BeforePrint bind to these member functions, and the object named ppReport is stored
// in the field. As a namespace-scope initializer it runs before any test, and the first test
// asserts that it succeeded.
const bool registered = TClassRegistration<TReportWindow>("TReportWindow", "TComponent")
                            .Handler("ppReportBeforePrint", &TReportWindow::ppReportBeforePrint)
                            .Handler("ppDetailBand1BeforePrint", &TReportWindow::ppDetailBand1BeforePrint)
                            .Field("ppReport", &TReportWindow::ppReport)
                            .Register();

// Upper-case hexadecimal, the form the text inside the resource's Picture.Data braces takes.
String Hex(const QByteArray& bytes) { return bytes.toHex().toUpper().toStdString(); }

// Builds the whole resource around the given picture hex. It has five bands: header, detail,
// footer, and the group's header and footer. ppHidden is invisible and ppLogo sits in the header,
// so the page checks below expect no ppHidden item and one logo per page.
String Resource(const String& pictureHex) {
  return R"(object ReportWindow: TReportWindow
  object ppBDEPipeline1: TppBDEPipeline
    OpenDataSource = False
    UserName = 'BDEPipeline1'
    object ppBDEPipeline1ppField1: TppField
      FieldAlias = 'PESO'
      FieldName = 'PESO'
    end
  end
  object ppReport: TppReport
    DataPipeline = ppBDEPipeline1
    PassSetting = psTwoPass
    PrinterSetup.PaperName = 'A4'
    PrinterSetup.mmPaperHeight = 297000
    PrinterSetup.mmPaperWidth = 210000
    PrinterSetup.mmMarginTop = 6350
    PrinterSetup.mmMarginBottom = 19050
    PrinterSetup.mmMarginLeft = 6350
    PrinterSetup.mmMarginRight = 6350
    PrinterSetup.Orientation = poPortrait
    DeviceType = 'Screen'
    AllowPrintToFile = True
    DefaultFileDeviceType = 'PDF'
    TextFileName = '($MyDocuments)\Report.pdf'
    BeforePrint = ppReportBeforePrint
    object ppHeaderBand1: TppHeaderBand
      mmHeight = 20000
      object ppLogo: TppImage
        Stretch = True
        mmLeft = 0
        mmTop = 0
        mmWidth = 36830
        mmHeight = 11906
        Picture.Data = {)" +
         pictureHex + R"(}
      end
      object ppLabel1: TppLabel
        Caption = 'Relatório de Produção (SIF)'
        Font.Name = 'Arial'
        Font.Size = 14
        Font.Style = [fsBold, fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Left = 100.0
        Top = 2.0
        Width = 96.9
        Height = 5.8
      end
      object ckVisualisarSobrasProducao: TmyCheckBox
        Checked = True
        mmLeft = 150000
        mmTop = 12000
        mmWidth = 3500
        mmHeight = 3500
      end
      object ppShape1: TppShape
        Brush.Color = 14737632
        Pen.Style = psClear
        mmLeft = 0
        mmTop = 16000
        mmWidth = 197300
        mmHeight = 3000
      end
      object ppLine1: TppLine
        Position = lpBottom
        Weight = 0.75
        mmLeft = 0
        mmTop = 13000
        mmWidth = 197300
        mmHeight = 1000
      end
    end
    object ppDetailBand1: TppDetailBand
      mmHeight = 4800
      PrintHeight = phDynamic
      BeforePrint = ppDetailBand1BeforePrint
      object ppDBText1: TppDBText
        DataField = 'PESO'
        DataPipeline = ppBDEPipeline1
        DisplayFormat = '#,0.000;-#,0.000'
        Alignment = taRightJustify
        Font.Size = 8
        mmLeft = 150000
        mmTop = 0
        mmWidth = 26500
        mmHeight = 3800
      end
      object ppHidden: TppDBText
        DataField = 'PESO'
        Visible = False
        mmLeft = 0
        mmWidth = 20000
      end
    end
    object ppFooterBand1: TppFooterBand
      mmHeight = 4200
      object ppSystemVariable1: TppSystemVariable
        VarType = vtPrintDateTime
        DisplayFormat = 'dd/mm/yyyy h:nn:ss'
        mmLeft = 100000
        mmWidth = 40000
      end
    end
    object ppGroup1: TppGroup
      BreakName = 'DIA'
      NewPage = True
      KeepTogether = True
      object ppGroupHeaderBand1: TppGroupHeaderBand
        mmHeight = 4500
      end
      object ppGroupFooterBand1: TppGroupFooterBand
        mmHeight = 6400
        object ppDBCalc1: TppDBCalc
          DataField = 'PESO'
          DBCalcType = dcSum
          ResetGroup = ppGroup1
          DisplayFormat = '#,0.000;-#,0.000'
          mmLeft = 150000
          mmWidth = 26500
        end
      end
    end
  end
end
)";
}

}  // namespace

TEST(ReportResource, DeclaresTheReportItsBandsGroupsAndComponents) {
  ASSERT_TRUE(registered);
  // An 8 by 4 picture encoded as PNG in memory; its size after loading shows that the Picture.Data
  // bytes were decoded.
  QImage logo(8, 4, QImage::Format_RGB32);
  logo.fill(Qt::red);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  logo.save(&buf, "PNG");

  TReportWindow w(nullptr);
  LoadResourceText(&w, "ReportWindow.dfm", Resource(Hex(png)));
  // Set through the Field registration when the loader creates the object named ppReport; null
  // here means the binding did not take place.
  TppReport* r = w.ppReport;
  ASSERT_NE(r, nullptr);
  auto* pipeline = dynamic_cast<TppDBPipeline*>(w.FindComponent("ppBDEPipeline1"));
  ASSERT_NE(pipeline, nullptr);
  EXPECT_FALSE(pipeline->OpenDataSource());
  EXPECT_EQ(r->DataPipeline(), pipeline);
  EXPECT_EQ(r->PassSetting(), psTwoPass);
  // The mm values are thousandths of a millimetre, so mmMarginBottom 19050 reads back as 19.05.
  EXPECT_DOUBLE_EQ(r->PrinterSetup().MarginBottom, 19.05);
  EXPECT_TRUE(r->AllowPrintToFile());
  // The raw resource text holds one backslash, written here escaped; the value comes back
  // unchanged, the ($MyDocuments) part included.
  EXPECT_EQ(r->TextFileName(), "($MyDocuments)\\Report.pdf");
  // Header, detail and footer bands plus the group's header and footer band make five, so the
  // group's bands count among the report's.
  ASSERT_EQ(r->Bands().size(), 5u);
  ASSERT_EQ(r->Groups().size(), 1u);
  TppGroup* g = r->Groups()[0];
  EXPECT_EQ(g->BreakName(), "DIA");
  EXPECT_TRUE(g->NewPage() && g->KeepTogether());
  ASSERT_NE(g->HeaderBand(), nullptr);
  ASSERT_NE(g->FooterBand(), nullptr);
  // The group footer band is nested under the group, yet it still points at the report.
  EXPECT_EQ(g->FooterBand()->Report(), r);
  auto* calc = dynamic_cast<TppDBCalc*>(w.FindComponent("ppDBCalc1"));
  ASSERT_NE(calc, nullptr);
  // ResetGroup = ppGroup1 is a reference by name that resolves to the group object; Band() is the
  // band the calc is nested in.
  EXPECT_EQ(calc->ResetGroup(), g);
  EXPECT_EQ(calc->Band(), g->FooterBand());
  auto* label = dynamic_cast<TppLabel*>(w.FindComponent("ppLabel1"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Caption(), "Relatório de Produção (SIF)");
  EXPECT_TRUE(label->Font().Bold && label->Font().Italic);
  EXPECT_DOUBLE_EQ(label->Width(), 96.9);
  EXPECT_EQ(label->Alignment(), taRightJustify);
  auto* image = dynamic_cast<TppImage*>(w.FindComponent("ppLogo"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Picture().size(), QSize(8, 4));
  // mmWidth 36830 thousandths gives 36.83 mm, compared within 1e-9.
  EXPECT_NEAR(image->Width(), 36.83, 1e-9);

  // Laid out over rows in memory in place of the query.
  auto* rows = new TppMemoryPipeline(&w);
  rows->SetFieldNames({"DIA", "PESO"});
  // Two rows of DIA 1 and one of DIA 2. The group on DIA has NewPage set, which gives two pages
  // and the group sums 1.5 + 2.25 = 3.75 and 1000.
  rows->AddRow({"1", 1.5});
  rows->AddRow({"1", 2.25});
  rows->AddRow({"2", 1000.0});
  r->SetDataPipeline(rows);
  // ppDBText1 names ppBDEPipeline1 itself in the resource, so it is pointed at the rows separately
  // from the report.
  static_cast<TppDBText*>(w.FindComponent("ppDBText1"))->SetDataPipeline(rows);
  r->Generate();
  // The report's handler runs once for the Generate call although the report is set to two passes;
  // the detail band's handler runs once per row, three times.
  EXPECT_EQ(w.beforePrint, 1);
  EXPECT_EQ(w.detailPrints, 3);
  EXPECT_EQ(r->AbsolutePageCount(), 2);
  std::vector<String> sums;
  // ItemsOf gives (page, item) pairs; the expected sums are listed in page order.
  for (auto& [page, it] : r->Pages().ItemsOf("ppDBCalc1")) sums.push_back(it->text);
  EXPECT_EQ(sums, (std::vector<String>{FormatFloat("#,0.000;-#,0.000", 3.75), FormatFloat("#,0.000;-#,0.000", 1000)}));
  // Visible = False keeps ppHidden off every page.
  EXPECT_TRUE(r->Pages().ItemsOf("ppHidden").empty());
  // The header's logo prints once on each of the two pages.
  EXPECT_EQ(r->Pages().ItemsOf("ppLogo").size(), 2u);
  auto checks = r->Pages().ItemsOf("ckVisualisarSobrasProducao");
  ASSERT_EQ(checks.size(), 2u);
  // Checked = True in the resource shows as ref 1 on the first printed check box.
  EXPECT_EQ(checks[0].second->ref, 1);
  auto stamp = r->Pages().ItemsOf("ppSystemVariable1");
  ASSERT_EQ(stamp.size(), 2u);
  // The format dd/mm/yyyy h:nn:ss gives a one- or two-digit hour and fixed widths elsewhere, which
  // the pattern mirrors.
  EXPECT_TRUE(QString::fromStdString(stamp[0].second->text)
                  .contains(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d:\\d\\d$")))
      << stamp[0].second->text;
}

// vtBogus is not a VarType value; the error must name both the component that held it and the
// resource file.
TEST(ReportResource, BadValueNamesTheComponent) {
  TReportWindow w(nullptr);
  try {
    LoadResourceText(&w, "Bad.dfm",
                     "object ReportWindow: TReportWindow\n"
                     "  object ppReport: TppReport\n"
                     "    object ppFooterBand1: TppFooterBand\n"
                     "      object ppSystemVariable1: TppSystemVariable\n"
                     "        VarType = vtBogus\n"
                     "      end\n"
                     "    end\n"
                     "  end\n"
                     "end\n");
    // Reached only when loading did not throw.
    FAIL() << "no error";
  } catch (const EResourceError& e) {
    EXPECT_NE(String(e.what()).find("ppSystemVariable1"), String::npos) << e.what();
    EXPECT_NE(String(e.what()).find("Bad.dfm"), String::npos) << e.what();
  }
}
