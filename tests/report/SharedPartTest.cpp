// Report layouts that share a page header and footer: a resource includes a part (a resource of
// its own, "part Name: Class") instead of copying it, and each layout keeps its own names.
#include <gtest/gtest.h>

#include "report/DBPipeline.h"
#include "report/Pipeline.h"
#include "report/Report.h"
#include "ui/Registry.h"

namespace {

// Root class for the resources that LoadResources loads. Get finds a component by name and returns
// null when it is missing or of another type.
class TLayoutsComParte : public TComponent {
 public:
  using TComponent::TComponent;
  String ClassName() const override { return "TLayoutsComParte"; }
  template <class T>
  T* Get(const char* name) {
    return dynamic_cast<T*>(FindComponent(name));
  }
};
const bool registered = TClassRegistration<TLayoutsComParte>("TLayoutsComParte", "TComponent").Register();

// Both layouts come from LoadResources for this root; the names checked below show which report
// each included component ended up in.
TEST(SharedPart, EachLayoutGetsThePartsComponentsUnderItsOwnNames) {
  ASSERT_TRUE(registered);
  TLayoutsComParte w(nullptr);
  LoadResources(&w);
  // ppReport_A and ppReport_B are the two layouts that include the same part.
  auto* a = w.Get<TppReport>("ppReport_A");
  auto* b = w.Get<TppReport>("ppReport_B");
  ASSERT_TRUE(a && b);
  // A suffix names every component; Names renames some of them, the rest keep the suffix.
  for (const char* name : {"ppCabecalho1", "ppLogo1", "ppTitulo1", "ppEmpresa1", "ppPeriodo1", "ppRodape1", "ppUsuario1",
                           "ppEmissao1", "ppPagina1"}) {
    // A name can be a band or a component inside a band; either way it must lead to its own
    // layout's report.
    auto* c = dynamic_cast<TppComponent*>(w.FindComponent(name));
    auto* band = dynamic_cast<TppBand*>(w.FindComponent(name));
    ASSERT_TRUE(c || band) << name;
    EXPECT_EQ(c ? c->Band()->Report() : band->Report(), a) << name;
  }
  // In B, ppImage7 and ppLabel88 are renamed components; the other names carry the suffix 2.
  for (const char* name : {"ppCabecalho2", "ppImage7", "ppTitulo2", "ppEmpresa2", "ppLabel88", "ppPagina2"}) {
    auto* c = dynamic_cast<TppComponent*>(w.FindComponent(name));
    auto* band = dynamic_cast<TppBand*>(w.FindComponent(name));
    ASSERT_TRUE(c || band) << name;
    EXPECT_EQ(c ? c->Band()->Report() : band->Report(), b) << name;
  }
  // A renamed component does not also exist under its suffixed name, and no component keeps the
  // part's bare name.
  EXPECT_EQ(w.FindComponent("ppLogo2"), nullptr);
  EXPECT_EQ(w.FindComponent("ppUsuario2"), nullptr);
  EXPECT_EQ(w.FindComponent("ppLogo"), nullptr);
  // Each layout has one header and one footer of its own, beside its detail band.
  EXPECT_EQ(a->Bands().size(), 3u);
  EXPECT_EQ(b->Bands().size(), 3u);
}

TEST(SharedPart, ALayoutChangesWhatItIncludedAndKeepsItsOwnSettings) {
  TLayoutsComParte w(nullptr);
  LoadResources(&w);
  // Each layout sets its own title caption over the part's caption.
  EXPECT_EQ(w.Get<TppLabel>("ppTitulo1")->Caption(), "Consumo por Objeto de Custo");
  EXPECT_EQ(w.Get<TppLabel>("ppTitulo2")->Caption(), "Consumo por Objeto de Custo - Analítico");
  // What the layout does not change is the part's, in both.
  EXPECT_EQ(w.Get<TppLabel>("ppLabel88")->Caption(), "Usuário:");
  EXPECT_TRUE(w.Get<TppLabel>("ppTitulo2")->Font().Bold);
  // The part's paper settings reach both; the orientation B sets itself stays B's.
  auto* a = w.Get<TppReport>("ppReport_A");
  auto* b = w.Get<TppReport>("ppReport_B");
  // 6.35 mm comes from the part's paper settings in both layouts.
  EXPECT_DOUBLE_EQ(a->PrinterSetup().MarginBottom, 6.35);
  EXPECT_DOUBLE_EQ(b->PrinterSetup().MarginBottom, 6.35);
  EXPECT_EQ(a->PrinterSetup().Orientation, poPortrait);
  EXPECT_EQ(b->PrinterSetup().Orientation, poLandscape);
  // A reference to a component outside the part stays as written.
  EXPECT_EQ(w.Get<TppDBText>("ppEmpresa1")->DataPipeline(), w.FindComponent("ppBDEEmp"));
  EXPECT_EQ(w.Get<TppDBText>("ppEmpresa2")->DataPipeline(), w.FindComponent("ppBDEEmp"));
}

TEST(SharedPart, TheIncludedHeaderAndFooterPrintOnEveryPage) {
  TLayoutsComParte w(nullptr);
  LoadResources(&w);
  auto* a = w.Get<TppReport>("ppReport_A");
  // Created with w as owner; 150 rows are meant to span more than one page, which the assertion
  // below checks before any counting.
  auto* rows = new TppMemoryPipeline(&w);
  rows->SetFieldNames({"VALOR", "RAZAO_SOCIAL"});
  for (int i = 0; i < 150; ++i) rows->AddRow({double(i), "Frigorífico Modelo"});
  a->SetDataPipeline(rows);
  // Both the layout's own value text and the part's company text read from the rows.
  w.Get<TppDBText>("ppValorA")->SetDataPipeline(rows);
  w.Get<TppDBText>("ppEmpresa1")->SetDataPipeline(rows);
  a->Generate();
  const int pages = a->AbsolutePageCount();
  ASSERT_GT(pages, 1);
  // Exactly one title, one company and one page number item per page.
  EXPECT_EQ(static_cast<int>(a->Pages().ItemsOf("ppTitulo1").size()), pages);
  EXPECT_EQ(static_cast<int>(a->Pages().ItemsOf("ppEmpresa1").size()), pages);
  auto numbers = a->Pages().ItemsOf("ppPagina1");
  ASSERT_EQ(static_cast<int>(numbers.size()), pages);
  // The page number printed on the last page equals the page count.
  EXPECT_EQ(numbers.back().second->text, IntToStr(pages));
}

// what names the instance; message is a piece of text that must appear in the error.
struct BadInclude {
  const char* what;
  const char* include;  // what stands inside the report, in place of the good include
  const char* message;
};

class SharedPartErrors : public ::testing::TestWithParam<BadInclude> {};

TEST_P(SharedPartErrors, AreRefusedNamingTheResourceAndTheProblem) {
  const String text = String("object LayoutsComParte: TLayoutsComParte\n"
                             "  object ppBDEEmp: TppBDEPipeline\n  end\n"
                             "  object ppReport_X: TppReport\n") +
                      GetParam().include +
                      "  end\n"
                      "end\n";
  TLayoutsComParte w(nullptr);
  try {
    LoadResourceText(&w, "Errado.dfm", text);
    FAIL() << "accepted";
  } catch (const EResourceError& e) {
    EXPECT_NE(String(e.what()).find(GetParam().message), String::npos) << e.what();
  }
}

// Cases: a part that does not exist, a part included twice without a suffix, Names renaming a
// component the part lacks, a suffix that yields names with a space, an unknown setting, a part
// put into a detail band, and a rename onto the report's own name, which is reported at the part
// file's own line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedPartErrors,
    ::testing::Values(
        BadInclude{"UnknownPart", "    include SemParte\n    end\n", "Errado.dfm, line 5, component ppReport_X, property include SemParte: no part named SemParte"},
        BadInclude{"TwiceUnderOneName",
                   "    include CabecalhoRodapeTeste\n    end\n    include CabecalhoRodapeTeste\n    end\n",
                   "a component named ppCabecalho exists already"},
        BadInclude{"RenamingWhatThePartLacks",
                   "    include CabecalhoRodapeTeste\n      Names = ('ppLogotipo=ppImage1')\n    end\n",
                   "Names: 'ppLogotipo=ppImage1' does not rename a component of part CabecalhoRodapeTeste"},
        BadInclude{"ANameThatIsNoName", "    include CabecalhoRodapeTeste\n      Suffix = ' 2'\n    end\n",
                   "'ppCabecalho 2' is not a component name"},
        BadInclude{"UnknownSetting", "    include CabecalhoRodapeTeste\n      Sufixo = '2'\n    end\n",
                   "unknown setting Sufixo"},
        BadInclude{"IntoTheWrongClass",
                   "    object ppDetalhe: TppDetailBand\n      include CabecalhoRodapeTeste\n      end\n    end\n",
                   "part CabecalhoRodapeTeste goes into a TppReport, not into ppDetalhe"},
        BadInclude{"ErrorInsideThePartNamesThePart",
                   "    include CabecalhoRodapeTeste\n      Names = ('ppLogo=ppReport_X')\n    end\n",
                   "CabecalhoRodapeTeste.dfm, line 15, component ppReport_X: a component named ppReport_X exists already"}),
    [](const auto& info) { return String(info.param.what); });

// FindResourcePart gives the part's resource name and text. Loading that text as an ordinary
// resource must fail, while the check over all classes and resources must still return an empty
// list.
TEST(SharedPart, APartIsNoWindowsResource) {
  String name, text;
  ASSERT_TRUE(FindResourcePart("CabecalhoRodapeTeste", name, text));
  EXPECT_EQ(name, "CabecalhoRodapeTeste.dfm");
  TLayoutsComParte w(nullptr);
  EXPECT_THROW(LoadResourceText(&w, name, text), EResourceError);
  EXPECT_TRUE(CheckClassesAndResources().empty());
}

}  // namespace
