// The preview window on an in-memory report of one page per row, opened modally and driven from
// inside its loop through the test driver: generation on the first entry into the page field, the
// page keys, the page buttons, the zoom list, printing, the shortcuts and the error handler.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "U_Datamodule_Library.h"
#include "U_Preview.h"
#include "i18n/siLang.h"
#include "report/Devices.h"
#include "ui/Menus.h"
#include "ui/TestDriver.h"

namespace {

// Each test gets its own owner and a fresh 12-page report from SetUp. The error list starts empty,
// and the generation counter starts at zero.
struct Preview : ::testing::Test {
  // Every component built by MakeReport is owned here, so resetting this pointer frees the report,
  // pipeline, group, band and text together.
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  // Not owned here: it points at the report MakeReport built last, which the owner frees.
  TppReport* report = nullptr;
  TTestDriver ui;
  // Counts the BeforePrint calls, one per report run, printing included. Tests that expect 1 after
  // zooming, paging or re-entering the field show that none of these runs the report again.
  int generations = 0;
  // One-shot: the handler clears it before throwing, so only the next run fails and the run after
  // it succeeds.
  bool failNextGeneration = false;
  std::vector<String> errors;  // what reached the application's error handler

  void SetUp() override {
    // Exceptions that escape event handlers inside the window go to this list instead of a dialog,
    // so tests can assert both the message and how many arrived.
    Application->OnException = TExceptionEvent::FromFunction(
        this, nullptr, [this](TObject*, Exception* e) { errors.push_back(e->Message()); });
    MakeReport(12);
  }
  void TearDown() override {
    // Unhooked first, because the handler captures this fixture, which is destroyed after
    // TearDown.
    Application->OnException = nullptr;
    owner.reset();
    ui.ProcessEvents();
  }

  // One page per row, the page number printed at its top.
  void MakeReport(int pages) {
    // Every object is created with owner.get() as its owner, and the raw pointers are not deleted
    // anywhere else.
    report = new TppReport(owner.get());
    auto* pipe = new TppMemoryPipeline(owner.get());
    pipe->SetFieldNames({"N"});
    // Rows hold 1 to pages in the single field N, stored as doubles.
    for (int i = 1; i <= pages; ++i) pipe->AddRow({double(i)});
    report->SetDataPipeline(pipe);
    auto* group = new TppGroup(owner.get());
    group->SetBreakName("N");
    // A break on N with a new page per group puts each row on its own page: 12 rows give the
    // AbsolutePageCount of 12 the first test expects.
    group->SetNewPage(true);
    group->SetReport(report);
    auto* detail = new TppDetailBand(owner.get());
    detail->SetHeight(10);
    detail->SetReport(report);
    auto* text = new TppDBText(owner.get());
    text->SetName("ppN");
    text->SetDataField("N");
    text->SetLeft(10);
    text->SetWidth(40);
    text->SetBand(detail);
    // The printing test checks that the device type is "Screen" again after each print.
    report->SetDeviceType("Screen");
    // Needed for the print-dialog answer that sets printToFile in PrintsThroughTheReportsDialog.
    report->SetAllowPrintToFile(true);
    // BeforePrint fires at the start of every run, printing included, which is how
    // failNextGeneration also makes a print fail.
    report->BeforePrint = TNotifyEvent::FromFunction(this, nullptr, [this](TObject*) {
      ++generations;
      if (failNextGeneration) {
        failNextGeneration = false;
        throw Exception("A página não pôde ser gerada");
      }
    });
  }

  // Creates the window as a report run does, shows the report in it and runs action inside its
  // modal loop; the window is released when Execute returns. Returns the modal result.
  TModalResult Open(const std::function<void(TF_Preview*)>& action) {
    // Owned by Application, but freed explicitly below once Execute has returned.
    auto* f = NewForm<TF_Preview>(Application);
    // Runs once, when the modal loop of Execute starts. Events are processed first so the window's
    // showing and its first entry into the page field (and therefore the first generation) have
    // happened before action runs. Capturing by reference is fine because Execute blocks until the
    // loop ends.
    ui.OnNextModal([&](TCustomForm*) {
      ui.ProcessEvents();
      action(f);
    });
    f->Execute(report);
    // Read before Free, which releases the form.
    TModalResult result = f->ModalResult();
    f->Free();
    return result;
  }

  // The user's choice of a zoom item: the list takes the focus (Ctrl+Z), then the item is picked.
  void ChooseZoom(TF_Preview* f, int index) {
    // Ctrl+Z gives the list the focus. The ASSERT below returns only from this helper, not from
    // the calling test.
    ui.PressKey('Z', ssCtrl);
    ASSERT_TRUE(TTestDriver::HasFocus(f->AdrockComboBox1));
    f->AdrockComboBox1->SetItemIndex(index);
    // SetItemIndex alone only moves the selection. NativeActivated delivers the pick as the user's
    // choice would, and the tests then see the zoom change and the focus back in NumEdit1.
    f->AdrockComboBox1->NativeActivated(index);
  }

  // Rewrites a number written with '.' separators into the current locale's separator: "1.002"
  // becomes "1,002" where the separator is a comma, and "1" stays "1".
  static String Thousands(const String& brazilian) {
    String out = brazilian;
    for (char& c : out)
      if (c == '.') c = FormatSettings().ThousandSeparator;
    return out;
  }
};

TEST_F(Preview, OpensOnTheFirstPageAndGeneratesOnlyOnTheFirstEntry) {
  TModalResult result = Open([&](TF_Preview* f) {
    EXPECT_EQ(f->Caption(), "Visualização");
    EXPECT_EQ(f->WindowState(), wsMaximized);
    EXPECT_TRUE(TTestDriver::HasFocus(f->NumEdit1));
    // Executed is set only after a generation succeeds; the failed-generation test sees it false.
    EXPECT_TRUE(f->Executed);
    EXPECT_EQ(generations, 1);
    EXPECT_EQ(f->ppViewer1->AbsolutePageCount(), 12);
    EXPECT_EQ(f->ppViewer1->AbsolutePageNo(), 1);
    EXPECT_EQ(f->NumEdit1->Value(), 1);
    // The status label shows exactly the viewer's own status text.
    EXPECT_EQ(f->L_Status->Caption(), f->ppViewer1->Status());
    EXPECT_EQ(f->L_Status->Caption(), "Página 1 de 12");
    EXPECT_EQ(f->AdrockComboBox1->ItemIndex(), 0);
    EXPECT_EQ(f->AdrockComboBox1->Text(), "Largura da Página");
    EXPECT_EQ(f->ppViewer1->ZoomSetting(), zsPageWidth);
    // Nine entries, the same ones listed in the ZoomItems test.
    EXPECT_EQ(f->AdrockComboBox1->Items()->Count(), 9);

    // Later entries into the page field generate nothing: Ctrl+G, a zoom choice, a click.
    ui.PressKey('Z', ssCtrl);
    // The focus leaves with Ctrl+Z and comes back with Ctrl+G: a later entry into the field, which
    // must not run the report again.
    ui.PressKey('G', ssCtrl);
    EXPECT_TRUE(TTestDriver::HasFocus(f->NumEdit1));
    ChooseZoom(f, 5);
    EXPECT_TRUE(TTestDriver::HasFocus(f->NumEdit1));
    ui.Focus(f->AdrockComboBox1);
    ui.Click(f->NumEdit1);
    EXPECT_EQ(generations, 1);
    // When the variable names a directory, a screenshot of the window is kept there.
    if (const char* keep = std::getenv("QUORM_KEEP_TEST_FILES"))
      TTestDriver::SaveScreenshot(f, String(keep) + "/preview.png");

    // Esc sets mrCancel, which ends the modal loop, so Open returns that result.
    ui.PressKey(VK_ESCAPE);
    EXPECT_EQ(f->ModalResult(), mrCancel);
  });
  EXPECT_EQ(result, mrCancel);
  // Nothing in this path raised an exception that reached the handler.
  EXPECT_TRUE(errors.empty());
}

TEST_F(Preview, ExitButtonCloses) {
  // The exit button gives mrCancel, the same result Esc gives.
  TModalResult result = Open([&](TF_Preview* f) { ui.Click(f->B_Sair); });
  EXPECT_EQ(result, mrCancel);
}

TEST_F(Preview, PageKeysScrollAndCrossPagesAtTheTopAndBottom) {
  Open([&](TF_Preview* f) {
    // Item 8 is 150%, per the ZoomItems table.
    ChooseZoom(f, 8);  // 150%: the page is taller and wider than the view
    ui.ProcessEvents();
    TppViewer* v = f->ppViewer1;
    TppViewerScrollBar& vert = v->VertScrollBar();
    TppViewerScrollBar& horz = v->HorzScrollBar();
    // step is one line of vertical scrolling; bottom is the highest position, the range less the
    // visible height.
    const int step = vert.Increment();
    const int bottom = vert.Range() - v->VisibleHeight();
    ASSERT_GT(step, 0);
    // With bottom above 12 steps, values such as 11*step and bottom-10*step fall inside the page
    // and differ from 0 and bottom.
    ASSERT_GT(bottom, 12 * step);
    // The horizontal bar must be able to move for the Right and Left checks below.
    ASSERT_GT(horz.Range() - horz.Visible(), 0);

    // kBottom is replaced by bottom when checked, and kAny skips the position check.
    constexpr int kBottom = -1;
    constexpr int kAny = -2;  // a page change alone: where the view stands is the viewer's affair
    struct Step {
      Word key;
      TShiftState shift;
      int page;
      int position;
      const char* what;
    };
    // Rows run in order, each starting where the last one stopped. Page Up on page 1 at the top
    // lands at bottom. Page Up again gives bottom-10*step. Home gives 0, Page Down 10*step, Down
    // 11*step and Up 10*step again.
    const Step table[] = {
        {VK_PRIOR, 0, 1, kBottom, "Page Up at the top of the first page stays there, at its bottom"},
        {VK_PRIOR, 0, 1, bottom - 10 * step, "Page Up inside a page scrolls ten steps"},
        {VK_HOME, 0, 1, 0, "Home: top of the page"},
        {VK_NEXT, 0, 1, 10 * step, "Page Down inside a page scrolls ten steps"},
        {VK_DOWN, 0, 1, 11 * step, "Down: one step"},
        {VK_UP, 0, 1, 10 * step, "Up: one step"},
        {VK_END, 0, 1, kBottom, "End: bottom of the page"},
        {VK_NEXT, 0, 2, 0, "Page Down at the bottom: top of the next page"},
        {VK_PRIOR, 0, 1, kBottom, "Page Up at the top: bottom of the previous page"},
        {VK_END, ssCtrl, 12, kAny, "Ctrl+End: last page"},
        {VK_END, 0, 12, kBottom, "End"},
        {VK_NEXT, 0, 12, 0, "Page Down at the bottom of the last page stays there, at its top"},
        {VK_DOWN, 0, 12, step, "Down"},
        {VK_HOME, ssCtrl | ssShift, 12, 0, "Ctrl+Shift+Home scrolls to the top, no first page"},
        {VK_END, ssCtrl | ssShift, 12, kBottom, "Ctrl+Shift+End scrolls to the bottom"},
        {VK_HOME, ssCtrl, 1, kAny, "Ctrl+Home: first page"},
        {VK_END, 0, 1, kBottom, "End"},
        {VK_UP, 0, 1, bottom - step, "Up"},
    };
    // Every row also checks that the page field shows the viewer's current page.
    for (const Step& s : table) {
      ui.PressKey(s.key, s.shift);
      EXPECT_EQ(v->AbsolutePageNo(), s.page) << s.what;
      if (s.position != kAny) {
        EXPECT_EQ(vert.Position(), s.position == kBottom ? bottom : s.position) << s.what;
      }
      EXPECT_EQ(f->NumEdit1->Value(), v->AbsolutePageNo()) << s.what;
    }
    // Starting from 0, Right, Right, Left, Left, Left give inc, 2*inc, inc, 0 and then 0 again:
    // Left at the left edge stays there.
    horz.SetPosition(0);
    ui.PressKey(VK_RIGHT);
    EXPECT_EQ(horz.Position(), horz.Increment());
    ui.PressKey(VK_RIGHT);
    ui.PressKey(VK_LEFT);
    EXPECT_EQ(horz.Position(), horz.Increment());
    ui.PressKey(VK_LEFT);
    ui.PressKey(VK_LEFT);
    EXPECT_EQ(horz.Position(), 0);

    // Enter goes to the page typed; so does leaving the field.
    f->NumEdit1->SelectAll();
    // Typing over the selected text and pressing Enter moves to page 7.
    ui.TypeText("7");
    ui.PressKey(VK_RETURN);
    EXPECT_EQ(v->AbsolutePageNo(), 7);
    f->NumEdit1->SelectAll();
    ui.TypeText("9");
    // Ctrl+Z takes the focus away from the field, and leaving it commits the typed 9.
    ui.PressKey('Z', ssCtrl);
    EXPECT_EQ(v->AbsolutePageNo(), 9);
    // Moving between pages never runs the report again.
    EXPECT_EQ(generations, 1);
  });
  EXPECT_TRUE(errors.empty());
}

TEST_F(Preview, ZoomItems) {
  Open([&](TF_Preview* f) {
    TppViewer* v = f->ppViewer1;
    // A percentage of 0 marks the page-width and whole-page items, whose percentage is not
    // checked.
    const struct {
      const char* item;
      TppZoomSetting setting;
      int percentage;
    } items[] = {
        {"Largura da Página", zsPageWidth, 0}, {"Página Inteira", zsWholePage, 0},
        {"Tamanho Normal", zsPercentage, 100}, {"10%", zsPercentage, 25},
        {"25%", zsPercentage, 25},             {"50%", zsPercentage, 50},
        {"75%", zsPercentage, 75},             {"100%", zsPercentage, 100},
        {"150%", zsPercentage, 150},
    };
    // Keyed by item text, each holding the page image rendered after that choice, so items can be
    // compared by what they draw.
    std::map<String, QImage> views;
    // From the last item back, so the first item is a real change of setting too.
    for (int i = 8; i >= 0; --i) {
      ChooseZoom(f, i);
      ui.ProcessEvents();
      // ASSERT, because the image map is keyed by this text.
      ASSERT_EQ(f->AdrockComboBox1->Text(), items[i].item);
      EXPECT_EQ(v->ZoomSetting(), items[i].setting) << items[i].item;
      if (items[i].percentage) {
        EXPECT_EQ(v->ZoomPercentage(), items[i].percentage) << items[i].item;
      }
      // Every choice hands the focus back to the page field.
      EXPECT_TRUE(TTestDriver::HasFocus(f->NumEdit1)) << items[i].item;
      views[items[i].item] = v->PageImage();
    }
    EXPECT_EQ(views["10%"], views["25%"]);
    // "Tamanho Normal" draws the same page image as 100%.
    EXPECT_EQ(views["Tamanho Normal"], views["100%"]);
    EXPECT_NE(views["25%"], views["50%"]);
    EXPECT_NE(views["Largura da Página"], views["Página Inteira"]);
    // Changing the zoom never runs the report again.
    EXPECT_EQ(generations, 1);
  });
}

TEST_F(Preview, PageFieldFollowsEveryPageChangeWithThousandsSeparators) {
  // The new owner frees the 12-page report built in SetUp along with its parts, and
  // MakeReport(1002) then builds on the new owner.
  owner = std::make_unique<TComponent>(nullptr);
  MakeReport(1002);
  Open([&](TF_Preview* f) {
    TppViewer* v = f->ppViewer1;
    // Unfocused, the field shows its formatted text, which is what NumberText is compared with
    // below.
    ui.PressKey('Z', ssCtrl);  // the page field loses the focus
    ASSERT_FALSE(TTestDriver::HasFocus(f->NumEdit1));
    // The buttons are last, previous, first, next and last again, per their hints in the shortcuts
    // test. Starting on page 1, they give 1002, 1001, 1, 2 and 1002.
    const struct {
      TSpeedButton* button;
      int page;
      const char* shown;
    } clicks[] = {
        {ui.Find<TSpeedButton>(f, "SpeedButton6"), 1002, "1.002"},
        {ui.Find<TSpeedButton>(f, "SpeedButton4"), 1001, "1.001"},
        {ui.Find<TSpeedButton>(f, "SpeedButton3"), 1, "1"},
        {ui.Find<TSpeedButton>(f, "SpeedButton5"), 2, "2"},
        {ui.Find<TSpeedButton>(f, "SpeedButton6"), 1002, "1.002"},
    };
    for (const auto& c : clicks) {
      ui.Click(c.button);
      EXPECT_EQ(v->AbsolutePageNo(), c.page);
      EXPECT_EQ(f->NumEdit1->Value(), c.page);
      // Clicking a page button leaves the focus where it was.
      EXPECT_FALSE(TTestDriver::HasFocus(f->NumEdit1));
      // NumberText(1002) gives "1.002" once the locale separator is put in.
      EXPECT_EQ(f->NumEdit1->NumberText(f->NumEdit1->Value()), Thousands(c.shown));
    }
    // The status label shows the page numbers without separators.
    EXPECT_EQ(f->L_Status->Caption(), "Página 1002 de 1002");
    if (const char* keep = std::getenv("QUORM_KEEP_TEST_FILES"))
      TTestDriver::SaveScreenshot(f, String(keep) + "/preview-1002.png");
    // Focused, the field edits the plain number.
    ui.PressKey('G', ssCtrl);
    // Ctrl+G focuses the field, which then holds the plain "1002". SelLength 4 shows all four
    // digits are selected.
    EXPECT_EQ(f->NumEdit1->Text(), "1002");
    EXPECT_EQ(f->NumEdit1->SelLength(), 4);
  });
}

TEST_F(Preview, PageNumberOutsideTheIntegerRangeReachesTheErrorHandler) {
  Open([&](TF_Preview* f) {
    TppViewer* v = f->ppViewer1;
    // Page Down, Ctrl+End and Ctrl+Home leave the view on page 1 before the cases start.
    ui.PressKey(VK_NEXT);
    ui.PressKey(VK_END, ssCtrl);
    ui.PressKey(VK_HOME, ssCtrl);
    // Cases run in order. "3" is taken. 2147483648, one past the int maximum, fails and the view
    // stays on 3. 2147483647 fits and lands on the last page, 12. "0" lands on page 1. The
    // 14-digit value fails and the view stays on 1.
    const struct {
      const char* typed;
      const char* error;  // "" when the page is taken
      int page;
    } cases[] = {
        {"3", "", 3},
        {"2147483648", "'2147483648' is not a valid integer value", 3},
        {"2147483647", "", 12},
        {"0", "", 1},
        {"99999999999999", "'99999999999999' is not a valid integer value", 1},  // as wide as the field takes
    };
    for (const auto& c : cases) {
      // Cleared per case, so each check counts only that case's errors.
      errors.clear();
      f->NumEdit1->SelectAll();
      ui.TypeText(c.typed);
      // Checks that the field accepted every typed digit before Enter commits it.
      ASSERT_EQ(f->NumEdit1->Text(), c.typed);
      ui.PressKey(VK_RETURN);
      EXPECT_EQ(v->AbsolutePageNo(), c.page) << c.typed;
      if (*c.error) {
        ASSERT_EQ(errors.size(), 1u) << c.typed;
        EXPECT_EQ(errors[0], c.error);
      } else {
        EXPECT_TRUE(errors.empty()) << c.typed;
      }
      // A rejected page number neither hides nor closes the window.
      EXPECT_TRUE(f->Visible());
      EXPECT_EQ(f->ModalResult(), mrNone);
    }
    // Leaving the field goes to the page as well, and fails the same way.
    errors.clear();
    f->NumEdit1->SelectAll();
    ui.TypeText("5000000000");
    // Ctrl+Z commits the field's text by taking the focus away.
    ui.PressKey('Z', ssCtrl);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "'5000000000' is not a valid integer value");
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->ModalResult(), mrNone);
  });
}

TEST_F(Preview, FailedGenerationReachesTheErrorHandlerAndRunsAgainOnTheNextEntry) {
  // Set before Open, so the run on the first entry into the page field throws.
  failNextGeneration = true;
  Open([&](TF_Preview* f) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "A página não pôde ser gerada");
    // A failed first run leaves Executed false and the viewer on page 0.
    EXPECT_FALSE(f->Executed);
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->ppViewer1->AbsolutePageNo(), 0);
    ui.PressKey('Z', ssCtrl);
    // Leaving and re-entering the field runs the report again: two runs in all, the failed one and
    // this one.
    ui.PressKey('G', ssCtrl);
    EXPECT_TRUE(f->Executed);
    EXPECT_EQ(generations, 2);
    EXPECT_EQ(f->ppViewer1->AbsolutePageNo(), 1);
    EXPECT_EQ(f->L_Status->Caption(), "Página 1 de 12");
  });
}

TEST_F(Preview, PrintsThroughTheReportsDialogWithThePageInViewAsCurrent) {
  // The directory and the PDF inside it are removed when the test ends.
  QTemporaryDir dir;
  const String file = dir.filePath("preview.pdf").toStdString();
  Open([&](TF_Preview* f) {
    f->NumEdit1->SelectAll();
    ui.TypeText("3");
    // Page 3 is in view before printing, so 3 is the current page the dialog should offer.
    ui.PressKey(VK_RETURN);
    // -1 shows the dialog callback never ran.
    int offeredCurrent = -1;
    ui.AnswerNextPrint([&](TDialogRequest& r) {
      // std::any_cast throws std::bad_any_cast if the payload is not a TppPrintRequest pointer.
      offeredCurrent = std::any_cast<TppPrintRequest*>(r.payload)->CurrentPage;
      // Printing to file needs no printer and relies on the AllowPrintToFile set in MakeReport.
      r.printToFile = true;
      r.fileName = file;
      return mrOk;
    });
    ui.PressKey('P', ssCtrl);
    EXPECT_EQ(offeredCurrent, 3);
    // The file's existence shows the print run completed.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(file)));
    EXPECT_EQ(f->ppViewer1->AbsolutePageNo(), 3);
    // After printing, the device type is back to "Screen".
    EXPECT_EQ(report->DeviceType(), "Screen");
    EXPECT_TRUE(f->Visible());

    // A report that fails while printing: the error handler, and the preview stays.
    failNextGeneration = true;
    ui.AnswerNextPrint([&](TDialogRequest& r) {
      r.printToFile = true;
      r.fileName = file;
      return mrOk;
    });
    // The button goes through the same print dialog as Ctrl+P; the count after Open expects two
    // print dialogs.
    ui.Click(f->B_Imprime);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "A página não pôde ser gerada");
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->L_Status->Caption(), "Página 3 de 12");  // not "Imprimindo..." any more
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_EQ(report->DeviceType(), "Screen");
  });
  int prints = 0;
  // Adding a bool counts 1 for each dialog of the Print kind.
  for (const TDialogRequest& d : ui.Dialogs()) prints += d.kind == TDialogKind::Print;
  EXPECT_EQ(prints, 2);
}

TEST_F(Preview, TextsAndShortcutsOfTheResource) {
  Open([&](TF_Preview* f) {
    auto* menu = ui.Find<TPopupMenu>(f, "PopupMenu1");
    // The window's context menu is the component named PopupMenu1.
    EXPECT_EQ(f->PopupMenu(), menu);
    const struct {
      const char* item;
      const char* caption;
      const char* shortcut;
    } items[] = {{"Imprime1", "Imprime", "Ctrl+P"},
                 {"Irparapgina1", "Ir para página ...", "Ctrl+G"},
                 {"Zoom1", "Zoom", "Ctrl+Z"},
                 {"Sair1", "Sair", "Esc"}};
    // ASSERT, so that the loop reading items 0 to 3 cannot index past the menu.
    ASSERT_EQ(menu->Items()->Count(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(menu->Items()->Items(i)->Name(), items[i].item);
      EXPECT_EQ(menu->Items()->Items(i)->Caption(), items[i].caption);
      EXPECT_EQ(ShortCutToText(menu->Items()->Items(i)->ShortCut()), items[i].shortcut);
    }
    const struct {
      const char* name;
      const char* caption;
      const char* hint;
    } controls[] = {
        {"B_Sair", "&Sair", "Fechar a janela"},          {"B_Imprime", "&Imprime", "Imprimir o relatório"},
        {"SpeedButton3", "", "Primeira página"},         {"SpeedButton4", "", "Página anterior"},
        {"NumEdit1", "", "Ir para a página ..."},        {"SpeedButton5", "", "Próxima página"},
        {"SpeedButton6", "", "Última página"},           {"AdrockComboBox1", "", "Zoom"},
        {"GroupBox_Paginacao", "Paginação", ""},         {"GroupBox_Zoom", "Zoom", ""},
    };
    for (const auto& c : controls) {
      auto* control = ui.Find<TControl>(f, c.name);
      // An empty caption is not checked, while an empty hint is checked as empty.
      if (*c.caption) {
        EXPECT_EQ(TTestDriver::CaptionOf(control), c.caption) << c.name;
      }
      EXPECT_EQ(control->Hint(), c.hint) << c.name;
    }
    EXPECT_EQ(f->NumEdit1->Alignment(), taCenter);
    EXPECT_EQ(f->NumEdit1->Decimals(), 0);
    EXPECT_TRUE(f->NumEdit1->ShowSeparator());
    EXPECT_TRUE(f->L_Status->Font()->Style() & fsBold);

    // Esc from the zoom list closes too.
    ui.PressKey('Z', ssCtrl);
    // Esc while the zoom list has the focus still ends the loop with mrCancel.
    ui.PressKey(VK_ESCAPE);
    EXPECT_EQ(f->ModalResult(), mrCancel);
  });
}

}  // namespace

TEST_F(Preview, StatusTextsFollowTheSessionsLanguage) {
  // Case 0 runs with no data module. Languages 1 and 7 give the same texts as case 0, while 2 and
  // 3 give their own.
  struct Case {
    int language;  // 0: no data module
    String page, generating, printing;
  } cases[] = {
      {0, "Página 1 de 12", "Gerando páginas...", "Imprimindo..."},
      {1, "Página 1 de 12", "Gerando páginas...", "Imprimindo..."},
      {2, "Página 1 de 12", "Generando páginas...", "Imprimiendo..."},
      {3, "Page 1 of 12", "Generating pages...", "Printing..."},
      {7, "Página 1 de 12", "Gerando páginas...", "Imprimindo..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("language " + IntToStr(c.language));
    // Owns the module for one case only; it is destroyed at the end of the iteration.
    std::unique_ptr<TDataModule_Library> dm;
    if (c.language > 0) {
      dm = std::make_unique<TDataModule_Library>(nullptr);
      // Owned by dm as its component owner, so it is freed along with the module.
      dm->siLangDispatcher_Main = new TsiLangDispatcher(dm.get());
      dm->siLangDispatcher_Main->SetActiveLanguage(c.language);
    }
    // The global read by the window: the case's module, or nullptr for case 0.
    DataModule_Library = dm.get();
    Open([&](TF_Preview* f) {
      EXPECT_TRUE(f->Executed);
      EXPECT_EQ(f->L_Status->Caption(), c.page);
      EXPECT_EQ(f->ppViewer1->Texts().Generating, c.generating);
      EXPECT_EQ(f->ppViewer1->Texts().Printing, c.printing);
    });
    // Reset before dm is destroyed at the end of the iteration, so the global never points at a
    // freed module.
    DataModule_Library = nullptr;
  }
}
