// The spreadsheet application object ("Excel.Application"): workbooks of sheets of cells held in
// memory, written as .xlsx files by the workbook writer when saved, and shown to the user by
// saving them to a file that the desktop's spreadsheet program opens.
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "Builtin.h"
#include "automation/Desktop.h"
#include "xlsx/Workbook.h"

namespace automation_impl {
namespace {

using Args = std::vector<OleVariant>;
// Serves both as the factory's identifier and as the key under which a shown application registers
// and revokes itself as running.
constexpr const char* kProgId = "Excel.Application";

// An entry exists once any of value, bold or format is set; an entry with an empty value is
// written as a blank cell that still carries its format.
struct Cell {
  Variant value;  // Empty: no value
  bool bold = false;
  String numberFormat;
};

struct SheetData {
  String name;
  // Sparse and ordered by row, then column, so the writer receives cells row by row.
  std::map<std::pair<int, int>, Cell> cells;  // (row, column), from 1
  std::map<int, double> widths;               // column, from 1
};

struct AppData;

// Shared by the workbook's objects: each BookObject, SheetObject and RangeObject holds it
// strongly, while the application is held only weakly.
struct BookData {
  std::weak_ptr<AppData> app;  // the application may go first
  String name;      // "Pasta1"
  String fullName;  // the file it was saved to or opened from; empty until then
  bool fromFile = false;  // opened from a file (its contents are that file's)
  std::vector<std::shared_ptr<SheetData>> sheets;
  int sheetCounter = 0;  // numbers the default sheet names
  // Saved and shown state come from comparing revision with savedRevision and shownRevision. Both
  // start at -1, so a fresh workbook at revision 0 is neither saved nor shown.
  long revision = 0;     // grows with every change
  long savedRevision = -1;
  long shownRevision = -1;
  String shownFile;
  void Changed() { ++revision; }
};

// Owned by the application object and by each Workbooks collection it hands out; workbooks reach
// it through their weak pointer.
struct AppData {
  std::vector<std::shared_ptr<BookData>> books;
  int bookCounter = 0;
  bool visible = false;
  bool quit = false;
  bool displayAlerts = true;
  bool screenUpdating = true;
  String showFolder;  // where workbooks shown to the user are saved
};

[[noreturn]] void OutOfRange(const String& member) {
  throw EOleException("Índice fora do intervalo em \"" + member + "\".");
}

// Calls on the application, its collections, workbooks, sheets and ranges check this first, so
// after Quit they fail with EOleSysError.
void CheckAlive(const AppData& app) {
  if (app.quit)
    throw EOleSysError("O servidor de automação foi encerrado: o aplicativo de planilhas já recebeu \"Quit\".");
}

// Returns the application as a shared pointer, keeping it alive for the rest of the call; throws
// when it has been released or has received Quit.
std::shared_ptr<AppData> AppOf(const BookData& book) {
  std::shared_ptr<AppData> app = book.app.lock();
  if (!app) throw EOleSysError("O servidor de automação foi encerrado: o aplicativo de planilhas já foi liberado.");
  CheckAlive(*app);
  return app;
}

// Tries the next number until no sheet has that name, compared case-insensitively: with the
// counter at 1 and a sheet renamed to "plan2", the next name is Plan3.
String NextSheetName(BookData& book) {
  for (;;) {
    String name = "Plan" + IntToStr(++book.sheetCounter);
    bool used = false;
    for (auto& s : book.sheets)
      if (SameText(s->name, name)) used = true;
    if (!used) return name;
  }
}

std::shared_ptr<SheetData> NewSheet(BookData& book) {
  auto s = std::make_shared<SheetData>();
  s->name = NextSheetName(book);
  return s;
}

// A cell's value as the sheet keeps it: texts, numbers, dates, Booleans; Null clears it.
Variant CellValue(const OleVariant& v, const String& member) {
  if (v.IsObject()) throw EOleException("Tipos incompatíveis: um objeto não pode ser o valor de \"" + member + "\".");
  // An omitted value clears the cell, just as Empty and Null do.
  if (v.IsMissing()) return Variant();
  const Variant& x = v.Value();
  switch (x.VarType()) {
    case varEmpty:
    case varNull: return Variant();
    case varString:
    case varOleStr:
    // The three string kinds are stored as one String, which WriteBook writes through its default
    // branch as text.
    case varUString: return Variant(x.AsString());
    case varDate: return x;
    case varBoolean: return x;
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
    // Every numeric kind is stored as a double, so the writer only ever sees varDouble for
    // numbers: an int16_t 5 becomes 5.0.
    case varUInt64: return Variant(x.AsDouble());
    default:
      throw EOleException("Tipos incompatíveis: o valor (" + VarTypeAsText(x.VarType()) +
                          ") não pode ir para uma célula.");
  }
}

// Rows and columns are stored from 1 and the writer counts from 0, so cell (1,1) is written at
// (0,0). Each cell's format index is looked up from its bold flag and number format.
void WriteBook(const BookData& book, const String& path) {
  TXlsxWorkbook out(path, TXlsxWorkbook::TOptions{true});
  for (const auto& sheet : book.sheets) {
    int s = out.AddSheet(sheet->name);
    for (const auto& [col, width] : sheet->widths) out.SetColumnWidth(s, col - 1, width);
    for (const auto& [pos, cell] : sheet->cells) {
      int row = pos.first - 1, col = pos.second - 1;
      int f = out.Format(TXlsxCellFormat{cell.bold, cell.numberFormat});
      const Variant& v = cell.value;
      switch (v.VarType()) {
        case varEmpty: out.WriteBlank(s, row, col, f); break;
        case varDate: out.WriteDateTime(s, row, col, v.AsDateTime(), f); break;
        case varBoolean: out.WriteBoolean(s, row, col, v.AsBoolean(), f); break;
        case varDouble: out.WriteNumber(s, row, col, v.AsDouble(), f); break;
        // Only strings reach this branch, since CellValue admits strings besides the four kinds
        // handled above.
        default: out.WriteText(s, row, col, v.AsString(), f); break;
      }
    }
  }
  out.Close();
}

class FontObject;
class RangeObject;
class SheetObject;
class SheetsObject;
class BookObject;
class BooksObject;

// A cell (row and column) or a whole column (row 0).
class RangeObject : public TAutoObject {
 public:
  // Row 0 stands for the whole column col; otherwise both are from 1, checked by SheetObject
  // before construction.
  RangeObject(std::shared_ptr<BookData> book, std::shared_ptr<SheetData> sheet, int row, int col)
      : book_(std::move(book)), sheet_(std::move(sheet)), row_(row), col_(col) {}
  String ClassName() const override { return row_ ? "Range (célula)" : "Range (coluna)"; }
  OleVariant Invoke(TInvokeKind kind, const String& name, Args& args) override;

  // Creates the cell entry if absent, so making an empty cell bold leaves a blank, bold cell in
  // the file.
  void SetBold(bool bold) {
    if (!row_) throw EOleException("Esta versão não formata colunas inteiras (\"Font\" de \"Columns\").");
    sheet_->cells[{row_, col_}].bold = bold;
    book_->Changed();
  }
  bool Bold() const {
    auto it = sheet_->cells.find({row_, col_});
    return it != sheet_->cells.end() && it->second.bold;
  }

 private:
  std::shared_ptr<BookData> book_;
  std::shared_ptr<SheetData> sheet_;
  int row_, col_;
};

class FontObject : public TAutoObject {
 public:
  // Holds the range strongly, so the font stays usable after the range variable is released.
  explicit FontObject(std::shared_ptr<RangeObject> range) : range_(std::move(range)) {}
  String ClassName() const override { return "Font"; }
  OleVariant Invoke(TInvokeKind kind, const String& name, Args& args) override {
    // Any kind other than PropertyPut reads the flag, so calling Bold as a method returns it as
    // well.
    if (Is(name, "Bold")) {
      if (kind == TInvokeKind::PropertyPut) {
        oleargs::Count(args, 1, 1, name);
        range_->SetBold(oleargs::Boolean(args, 0, name));
        return {};
      }
      return OleVariant(range_->Bold());
    }
    UnknownMember(name);
  }

 private:
  std::shared_ptr<RangeObject> range_;
};

OleVariant RangeObject::Invoke(TInvokeKind kind, const String& name, Args& args) {
  // Called only for its check; the result is discarded.
  AppOf(*book_);
  const bool put = kind == TInvokeKind::PropertyPut;
  // Value, Value2 and Formula share one stored value; a formula text is kept and written as plain
  // text.
  if (Is(name, "Value") || Is(name, "Value2") || Is(name, "Formula")) {
    if (!row_) throw EOleException("Esta versão não escreve colunas inteiras (\"Value\" de \"Columns\").");
    if (put) {
      oleargs::Count(args, 1, 1, name);
      sheet_->cells[{row_, col_}].value = CellValue(args[0], name);
      book_->Changed();
      return {};
    }
    auto it = sheet_->cells.find({row_, col_});
    // A cell never written reads as an empty OleVariant, and reading does not create an entry.
    return it == sheet_->cells.end() ? OleVariant() : OleVariant(it->second.value);
  }
  if (Is(name, "Font")) {
    if (put) UnknownMember(name);
    // shared_from_this needs the range to be owned by a shared_ptr, which every construction here
    // provides through make_shared.
    return OleVariant(TAutoObjectPtr(std::make_shared<FontObject>(std::static_pointer_cast<RangeObject>(shared_from_this()))));
  }
  if (Is(name, "NumberFormat") || Is(name, "NumberFormatLocal")) {
    if (!row_) throw EOleException("Esta versão não formata colunas inteiras (\"" + name + "\" de \"Columns\").");
    if (put) {
      oleargs::Count(args, 1, 1, name);
      // The format is kept in the notation the file uses for every language.
      String f = oleargs::Text(args, 0, name);
      // Both the English and the local name of the general format are stored as no format. Reading
      // back an unset format gives the name matching the property asked for.
      if (SameText(f, "General") || SameText(f, "Geral")) f.clear();
      sheet_->cells[{row_, col_}].numberFormat = f;
      book_->Changed();
      return {};
    }
    auto it = sheet_->cells.find({row_, col_});
    String f = it == sheet_->cells.end() ? String() : it->second.numberFormat;
    return OleVariant(f.empty() ? String(Is(name, "NumberFormatLocal") ? "Geral" : "General") : f);
  }
  // Unlike Value, this also works on a single cell: the width always belongs to the range's
  // column.
  if (Is(name, "ColumnWidth")) {
    if (put) {
      oleargs::Count(args, 1, 1, name);
      double w = oleargs::Number(args, 0, name);
      // NaN, infinities and negatives are refused before clamping, so an infinite width cannot
      // pass as the maximum.
      if (!std::isfinite(w) || w < 0) throw EOleException("Não é possível definir a propriedade ColumnWidth: largura inválida.");
      // Wider than a column can be: the widest column, so a long text does not stop an export.
      if (w > TXlsxWorkbook::kMaxColumnWidth) w = TXlsxWorkbook::kMaxColumnWidth;
      sheet_->widths[col_] = w;
      book_->Changed();
      return {};
    }
    auto it = sheet_->widths.find(col_);
    // An unset column reports the writer's default width without storing it.
    return OleVariant(it == sheet_->widths.end() ? TXlsxWorkbook::kDefaultColumnWidth : it->second);
  }
  // A whole-column range reports Row 0.
  if (Is(name, "Row") && !put) return OleVariant(int32_t(row_));
  if (Is(name, "Column") && !put) return OleVariant(int32_t(col_));
  UnknownMember(name);
}

class SheetObject : public TAutoObject {
 public:
  SheetObject(std::shared_ptr<BookData> book, std::shared_ptr<SheetData> sheet)
      : book_(std::move(book)), sheet_(std::move(sheet)) {}
  String ClassName() const override { return "Worksheet"; }
  const std::shared_ptr<SheetData>& Data() const { return sheet_; }
  OleVariant Invoke(TInvokeKind kind, const String& name, Args& args) override {
    AppOf(*book_);
    const bool put = kind == TInvokeKind::PropertyPut;
    if (Is(name, "Name")) {
      if (put) {
        oleargs::Count(args, 1, 1, name);
        String n = oleargs::Text(args, 0, name);
        // The writer's own name check runs first; a case-insensitive clash with another sheet of
        // the book overrides its reason. Renaming a sheet to its own name in another case is
        // allowed, since the sheet itself is skipped.
        String why = TXlsxWorkbook::SheetNameError(n);
        for (auto& s : book_->sheets)
          if (s != sheet_ && SameText(s->name, n)) why = "já existe uma planilha com esse nome";
        if (!why.empty())
          throw EOleException("Não é possível dar à planilha o nome \"" + n + "\": " + why + ".");
        sheet_->name = n;
        book_->Changed();
        return {};
      }
      return OleVariant(sheet_->name);
    }
    if (Is(name, "Cells")) {
      if (put) {
        // Writing through Cells takes row, column and value, the value last, as for every indexed
        // property.
        oleargs::Count(args, 3, 3, name);
        int row = Row(args, 0, name), col = Column(args, 1, name);
        sheet_->cells[{row, col}].value = CellValue(args[2], name);
        book_->Changed();
        return {};
      }
      oleargs::Count(args, 2, 2, name);
      int row = Row(args, 0, name), col = Column(args, 1, name);
      // Each read yields a new Range over the same sheet data, so two reads of Cells(1,1) are
      // different objects sharing one cell.
      return OleVariant(TAutoObjectPtr(std::make_shared<RangeObject>(book_, sheet_, row, col)));
    }
    if (Is(name, "Columns")) {
      if (put) UnknownMember(name);
      oleargs::Count(args, 1, 1, name);
      int col = Column(args, 0, name);
      return OleVariant(TAutoObjectPtr(std::make_shared<RangeObject>(book_, sheet_, 0, col)));
    }
    if (Is(name, "Index") && !put) {
      for (size_t i = 0; i < book_->sheets.size(); ++i)
        if (book_->sheets[i] == sheet_) return OleVariant(int32_t(i + 1));
      // 0 when the sheet is not in the book's list.
      return OleVariant(int32_t(0));
    }
    // Accepted and ignored: nothing tracks an active sheet, and ActiveSheet gives the first one.
    if (Is(name, "Activate") || Is(name, "Select")) return {};
    UnknownMember(name);
  }

 private:
  // Bounds come from the writer's limits; anything outside them raises the out-of-range
  // EOleException.
  static int Row(const Args& args, size_t i, const String& member) {
    int r = oleargs::Int(args, i, member);
    if (r < 1 || r > TXlsxWorkbook::kMaxRows) OutOfRange(member);
    return r;
  }
  static int Column(const Args& args, size_t i, const String& member) {
    int c = oleargs::Int(args, i, member);
    if (c < 1 || c > TXlsxWorkbook::kMaxColumns) OutOfRange(member);
    return c;
  }
  std::shared_ptr<BookData> book_;
  std::shared_ptr<SheetData> sheet_;
};

OleVariant SheetRef(const std::shared_ptr<BookData>& book, const std::shared_ptr<SheetData>& sheet) {
  return OleVariant(TAutoObjectPtr(std::make_shared<SheetObject>(book, sheet)));
}

// The sheet an argument names: its number from 1, its name, or a sheet object of this book.
size_t SheetIndex(const BookData& book, const OleVariant& v, const String& member) {
  // A sheet object of another book, or any other kind of object, is out of range.
  if (v.IsObject()) {
    auto* s = dynamic_cast<SheetObject*>(v.Object());
    if (s)
      for (size_t i = 0; i < book.sheets.size(); ++i)
        if (book.sheets[i] == s->Data()) return i;
    OutOfRange(member);
  }
  const Variant& x = v.Value();
  TVarType t = x.VarType();
  // Names match case-insensitively: "plan1" finds Plan1.
  if (t == varString || t == varOleStr || t == varUString) {
    for (size_t i = 0; i < book.sheets.size(); ++i)
      if (SameText(book.sheets[i]->name, x.AsString())) return i;
    OutOfRange(member);
  }
  // Any other value is read as a position from 1; wrapping it in a one-element vector lets
  // oleargs::Int convert it and report its errors.
  Args one{v};
  int i = oleargs::Int(one, 0, member);
  if (i < 1 || static_cast<size_t>(i) > book.sheets.size()) OutOfRange(member);
  return static_cast<size_t>(i - 1);
}

class SheetsObject : public TAutoObject {
 public:
  explicit SheetsObject(std::shared_ptr<BookData> book) : book_(std::move(book)) {}
  String ClassName() const override { return "Worksheets"; }
  OleVariant Invoke(TInvokeKind kind, const String& name, Args& args) override {
    AppOf(*book_);
    if (kind == TInvokeKind::PropertyPut) UnknownMember(name);
    if (Is(name, "Count")) return OleVariant(int32_t(book_->sheets.size()));
    if (Is(name, "Item")) {
      oleargs::Count(args, 1, 1, name);
      return SheetRef(book_, book_->sheets[SheetIndex(*book_, args[0], name)]);
    }
    if (Is(name, "Add")) return Add(args);
    UnknownMember(name);
  }

  // Add(Before, After, Count, Type): Count new sheets before Before, or after After, or else
  // before the first sheet; the result is the last one added.
  OleVariant Add(Args& args) {
    oleargs::Count(args, 0, 4, "Add");
    // Count defaults to 1 and must lie between 1 and 255.
    int count = oleargs::Given(args, 2) ? oleargs::Int(args, 2, "Add") : 1;
    if (count < 1 || count > 255) OutOfRange("Add");
    size_t at = 0;
    if (oleargs::Given(args, 0) && oleargs::Given(args, 1))
      throw EOleException("O método Add aceita \"Before\" ou \"After\", não os dois.");
    // Adding after the sheet at index i inserts at i+1; with neither argument, new sheets go to
    // position 0.
    if (oleargs::Given(args, 0)) at = SheetIndex(*book_, args[0], "Add");
    else if (oleargs::Given(args, 1)) at = SheetIndex(*book_, args[1], "Add") + 1;
    std::shared_ptr<SheetData> last;
    // Offsetting by i keeps new sheets in creation order: two sheets added before index 1 take
    // indexes 1 and 2, and the old sheet at 1 moves to 3.
    for (int i = 0; i < count; ++i) {
      last = NewSheet(*book_);
      book_->sheets.insert(book_->sheets.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(i)), last);
    }
    // One revision step covers the whole batch.
    book_->Changed();
    return SheetRef(book_, last);
  }

 private:
  std::shared_ptr<BookData> book_;
};

class BookObject : public TAutoObject {
 public:
  explicit BookObject(std::shared_ptr<BookData> book) : book_(std::move(book)) {}
  String ClassName() const override { return "Workbook"; }
  OleVariant Invoke(TInvokeKind kind, const String& name, Args& args) override {
    AppOf(*book_);
    const bool put = kind == TInvokeKind::PropertyPut;
    if (Is(name, "Worksheets") || Is(name, "Sheets")) {
      if (put) UnknownMember(name);
      // Without an argument this returns the collection; with one it behaves like Worksheets.Item.
      if (args.empty()) return OleVariant(TAutoObjectPtr(std::make_shared<SheetsObject>(book_)));
      oleargs::Count(args, 1, 1, name);
      return SheetRef(book_, book_->sheets[SheetIndex(*book_, args[0], name)]);
    }
    // front() always exists: both ways of making a book add one sheet, and no code removes sheets.
    if (Is(name, "ActiveSheet") && !put) return SheetRef(book_, book_->sheets.front());
    if (Is(name, "SaveAs")) {
      // A missing file name is an EOleSysError, like a missing argument in oleargs; an empty text
      // is refused later, in Save, as EOleException.
      if (!oleargs::Given(args, 0)) throw EOleSysError("Parâmetro não opcional: falta o nome do arquivo de \"SaveAs\".");
      String path = oleargs::Text(args, 0, name);
      Save(path);
      return {};
    }
    if (Is(name, "Save")) {
      if (book_->fullName.empty()) throw EOleException("A pasta de trabalho ainda não tem arquivo: use \"SaveAs\".");
      Save(book_->fullName);
      return {};
    }
    if (Is(name, "Close")) {
      // Close(SaveChanges, Filename): only a true SaveChanges saves, to Filename if given or else
      // to the book's own file. A book never saved and given no file name closes unsaved.
      if (oleargs::Given(args, 0) && oleargs::Boolean(args, 0, name)) {
        if (oleargs::Given(args, 1)) Save(oleargs::Text(args, 1, name));
        else if (!book_->fullName.empty()) Save(book_->fullName);
      }
      // Removing the book from the application's list ends its reach through Workbooks, though
      // this object still holds the data.
      auto& books = AppOf(*book_)->books;
      for (auto it = books.begin(); it != books.end(); ++it)
        if (*it == book_) {
          books.erase(it);
          break;
        }
      return {};
    }
    if (Is(name, "Name") && !put) return OleVariant(book_->name);
    // An unsaved book reports its plain name, such as Pasta1.
    if (Is(name, "FullName") && !put) return OleVariant(book_->fullName.empty() ? book_->name : book_->fullName);
    if (Is(name, "Saved")) {
      if (put) {
        oleargs::Count(args, 1, 1, name);
        // Only True records the current revision as saved; False leaves the mark as it is.
        if (oleargs::Boolean(args, 0, name)) book_->savedRevision = book_->revision;
        return {};
      }
      // A new book starts with savedRevision -1 against revision 0, so Saved is False until the
      // first save.
      return OleVariant(book_->savedRevision == book_->revision);
    }
    if (Is(name, "Activate")) return {};
    UnknownMember(name);
  }

  void Save(const String& path) {
    if (path.empty()) throw EOleException("Não foi informado o nome do arquivo para salvar a pasta de trabalho.");
    // A book opened from a file holds only a placeholder sheet, not the file's cells, so it is not
    // written back.
    if (book_->fromFile) throw EOleException("Esta versão não grava de novo uma pasta aberta de um arquivo.");
    try {
      WriteBook(*book_, path);
    } catch (const EXlsxError& e) {
      throw EOleException(e.Message());
    }
    book_->fullName = path;
    std::error_code ec;
    // The book's name becomes the path's last component: saving to /tmp/a.xlsx renames it a.xlsx,
    // which Workbooks.Item by name then matches.
    book_->name = std::filesystem::path(path).filename().string();
    book_->savedRevision = book_->revision;
  }

 private:
  std::shared_ptr<BookData> book_;
};

OleVariant BookRef(const std::shared_ptr<BookData>& book) {
  return OleVariant(TAutoObjectPtr(std::make_shared<BookObject>(book)));
}

class BooksObject : public TAutoObject {
 public:
  explicit BooksObject(std::shared_ptr<AppData> app) : app_(std::move(app)) {}
  String ClassName() const override { return "Workbooks"; }
  OleVariant Invoke(TInvokeKind kind, const String& name, Args& args) override {
    // The collection checks the shared AppData directly, since it holds the application's data
    // strongly.
    CheckAlive(*app_);
    if (kind == TInvokeKind::PropertyPut) UnknownMember(name);
    if (Is(name, "Count")) return OleVariant(int32_t(app_->books.size()));
    if (Is(name, "Item")) {
      oleargs::Count(args, 1, 1, name);
      return Item(args[0], name);
    }
    if (Is(name, "Add")) {
      oleargs::Count(args, 0, 1, name);
      // Any template gives a workbook with one empty worksheet.
      auto book = std::make_shared<BookData>();
      book->app = app_;
      // The counter only grows, so after closing Pasta1 the next Add still gives Pasta2.
      book->name = "Pasta" + IntToStr(++app_->bookCounter);
      book->sheets.push_back(NewSheet(*book));
      app_->books.push_back(book);
      return BookRef(book);
    }
    if (Is(name, "Open")) {
      // Only a path naming an existing regular file is accepted; directories and an empty name get
      // the same message.
      String path = oleargs::Text(args, 0, name);
      struct stat st;
      if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EOleException("Não foi possível encontrar o arquivo \"" + path + "\". Verifique o nome e a pasta.");
      auto book = std::make_shared<BookData>();
      book->app = app_;
      book->name = std::filesystem::path(path).filename().string();
      book->fullName = path;
      // Marking it as from a file and as saved makes Show open the file itself and makes Saved
      // read True.
      book->fromFile = true;
      book->sheets.push_back(NewSheet(*book));
      book->savedRevision = book->revision;
      app_->books.push_back(book);
      return BookRef(book);
    }
    UnknownMember(name);
  }

  // Follows the rules of SheetIndex: a text names a book case-insensitively, and any other value
  // is a position from 1; an object is refused by oleargs::Int.
  OleVariant Item(const OleVariant& v, const String& member) {
    if (!v.IsObject()) {
      TVarType t = v.Value().VarType();
      if (t == varString || t == varOleStr || t == varUString) {
        for (auto& b : app_->books)
          if (SameText(b->name, v.Value().AsString())) return BookRef(b);
        OutOfRange(member);
      }
    }
    Args one{v};
    int i = oleargs::Int(one, 0, member);
    if (i < 1 || static_cast<size_t>(i) > app_->books.size()) OutOfRange(member);
    return BookRef(app_->books[static_cast<size_t>(i - 1)]);
  }

 private:
  std::shared_ptr<AppData> app_;
};

class ApplicationObject : public TAutoObject {
 public:
  ApplicationObject() : app_(std::make_shared<AppData>()) {}
  // Revoking with this pointer removes the entry only when it is this application's; during
  // destruction its weak entry no longer locks and is removed.
  ~ApplicationObject() override { RevokeActiveObject(kProgId, this); }
  String ClassName() const override { return "Application"; }
  OleVariant Invoke(TInvokeKind kind, const String& name, Args& args) override {
    CheckAlive(*app_);
    const bool put = kind == TInvokeKind::PropertyPut;
    if (Is(name, "Workbooks")) {
      if (put) UnknownMember(name);
      BooksObject books(app_);
      if (args.empty()) return OleVariant(TAutoObjectPtr(std::make_shared<BooksObject>(app_)));
      oleargs::Count(args, 1, 1, name);
      // With an index, Workbooks(i) is Item(i) on a temporary collection.
      return books.Item(args[0], name);
    }
    if (Is(name, "Visible")) {
      if (put) {
        oleargs::Count(args, 1, 1, name);
        bool v = oleargs::Boolean(args, 0, name);
        // Show runs before the flag changes, so if it throws, Visible keeps its old value. Setting
        // True again shows only books changed since they were last shown.
        if (v) Show();
        app_->visible = v;
        return {};
      }
      return OleVariant(app_->visible);
    }
    if (Is(name, "Quit")) {
      // From here on, calls on the application and on the objects that check it fail, and the
      // workbook list is empty.
      app_->quit = true;
      app_->books.clear();
      RevokeActiveObject(kProgId, this);
      return {};
    }
    if (Is(name, "DisplayAlerts") || Is(name, "ScreenUpdating")) {
      // A reference to the chosen field lets one branch serve both flags; neither flag is read
      // anywhere else here.
      bool& flag = Is(name, "DisplayAlerts") ? app_->displayAlerts : app_->screenUpdating;
      if (put) {
        oleargs::Count(args, 1, 1, name);
        flag = oleargs::Boolean(args, 0, name);
        return {};
      }
      return OleVariant(flag);
    }
    if (Is(name, "ActiveWorkbook") && !put) {
      // With no books this is Null rather than an empty variant; otherwise it is the book added or
      // opened last.
      if (app_->books.empty()) return OleVariant(Variant::Null());
      return BookRef(app_->books.back());
    }
    UnknownMember(name);
  }

 private:
  // Every workbook the user has not seen as it is now is saved to a file of its own and opened
  // in the desktop's spreadsheet program; the application can then be reached as running.
  void Show() {
    TDesktopOpener* opener = DesktopOpener();
    for (auto& book : app_->books) {
      // A book already shown at its current revision is skipped, so setting Visible to True twice
      // does not open it twice.
      if (book->shownRevision == book->revision && !book->shownFile.empty()) continue;
      String file;
      // A book opened from a file, or saved and unchanged since, is shown from its own file; any
      // other book is written to a new file in the show folder.
      if (book->fromFile || (book->savedRevision == book->revision && !book->fullName.empty())) {
        file = book->fullName;
      } else {
        file = ShowFile(*book);
        try {
          WriteBook(*book, file);
        } catch (const EXlsxError& e) {
          throw EOleException(e.Message());
        }
      }
      opener->Open(file, kXlsxMimeType);
      book->shownRevision = book->revision;
      book->shownFile = file;
    }
    // Registration happens only after every book has been shown without error; shared_from_this
    // relies on the factory's make_shared.
    RegisterActiveObject(kProgId, shared_from_this());
  }

  String ShowFile(const BookData& book) {
    // The temporary folder is made once per application with mkdtemp and reused for all its books.
    if (app_->showFolder.empty()) {
      std::error_code ec;
      String base = std::filesystem::temp_directory_path(ec).string();
      // Falls back to /tmp when the system's temporary directory cannot be determined.
      if (ec || base.empty()) base = "/tmp";
      String pattern = base + "/planilhas-XXXXXX";
      std::vector<char> buf(pattern.begin(), pattern.end());
      buf.push_back('\0');
      if (!mkdtemp(buf.data()))
        throw EOleException("Não foi possível criar a pasta temporária para mostrar a planilha em " + base +
                            ". Verifique o espaço livre no disco.");
      app_->showFolder = buf.data();
    }
    String stem = app_->showFolder + "/" + book.name;
    String file = stem + ".xlsx";
    struct stat st;
    // Never overwrites: if Pasta1.xlsx exists, the next names tried are "Pasta1 (2).xlsx", "Pasta1
    // (3).xlsx" and so on, which is also what a book shown again after a change gets.
    for (int n = 2; stat(file.c_str(), &st) == 0; ++n) file = stem + " (" + IntToStr(n) + ").xlsx";
    return file;
  }

  std::shared_ptr<AppData> app_;
};

}  // namespace

// Called by each built-in factory at creation time, so without a spreadsheet program, creation
// fails with EOleSysError before any object exists.
void RequireSpreadsheetProgram(const String& progId) {
  if (!DesktopOpener()->CanOpen(kXlsxMimeType))
    throw EOleSysError("Classe não registrada: não há programa de planilhas instalado neste computador para \"" +
                       progId + "\". Instale um programa que abra arquivos .xlsx.");
}

TAutoClassFactory SpreadsheetApplicationFactory() {
  return []() -> TAutoObjectPtr {
    RequireSpreadsheetProgram(kProgId);
    return std::make_shared<ApplicationObject>();
  };
}

std::vector<std::pair<String, TAutoClassFactory>> BuiltinClasses() {
  // The spreadsheet application comes first, followed by the office suite's classes.
  std::vector<std::pair<String, TAutoClassFactory>> all{{kProgId, SpreadsheetApplicationFactory()}};
  for (auto& c : OfficeClasses()) all.push_back(std::move(c));
  return all;
}

}  // namespace automation_impl
