#pragma once
// Writes one .xlsx workbook: typed cells (numbers, dates, texts, Booleans), cell formats (bold,
// number format), column widths. The file appears under its name only when Close succeeds; until
// then it is written beside it under a hidden temporary name, so a failure (an unwritable folder,
// a full disk) leaves no broken file and an existing file as it was.
//
// Numbers and dates are written in the file's own notation whatever the process's locale.
// Texts longer than a cell holds (32,767 characters) are cut to that length, and byte sequences
// that are not UTF-8 become U+FFFD; both are counted (TruncatedTexts, ReplacedTexts).
//
// In constant-memory mode each row goes to disk once a later row is written, so memory does not
// grow with the row count; cells must then be written row by row (a cell of an earlier row is an
// error), and texts are stored in the cells themselves.
#include <map>
#include <memory>
#include <vector>

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

// Errors of the workbook writer; the message says what failed and what to do.
class EXlsxError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override;
};

struct TXlsxCellFormat {
  bool Bold = false;
  String NumberFormat;  // "#,##0.00", "dd/mm/yyyy"; empty: the general format
  bool operator<(const TXlsxCellFormat& o) const {
    return Bold != o.Bold ? Bold < o.Bold : NumberFormat < o.NumberFormat;
  }
};

class TXlsxWorkbook {
 public:
  static constexpr int kMaxRows = 1048576;
  static constexpr int kMaxColumns = 16384;
  static constexpr int kMaxTextLength = 32767;      // UTF-16 code units, as the format counts
  static constexpr double kMaxColumnWidth = 255.0;  // characters
  static constexpr double kDefaultColumnWidth = 8.43;

  struct TOptions {
    bool ConstantMemory = false;
  };

  // Starts the workbook; EXlsxError when the file's folder cannot take it.
  explicit TXlsxWorkbook(const String& fileName);
  TXlsxWorkbook(const String& fileName, TOptions options);
  // Without a successful Close, the temporary file is removed and nothing appears.
  ~TXlsxWorkbook();
  TXlsxWorkbook(const TXlsxWorkbook&) = delete;
  TXlsxWorkbook& operator=(const TXlsxWorkbook&) = delete;

  const String& FileName() const { return file_name_; }

  // Adds a sheet at the end; returns its index (from 0). EXlsxError for a name the format refuses
  // (see SheetNameError) or one already used (case-insensitively).
  int AddSheet(const String& name);
  int SheetCount() const;

  // A format for cells and columns; 0 is the default format. The same format gives the same id.
  int Format(const TXlsxCellFormat& format);

  // Rows and columns count from 0. Writes outside the sheet's grid are errors.
  void WriteNumber(int sheet, int row, int col, double value, int format = 0);
  // A date-time value (days since 30/12/1899). Without a format with a number format, the cell
  // shows "dd/mm/yyyy", or "dd/mm/yyyy hh:mm:ss" when the value has a time of day. Day 0 (the
  // value of a Null date) is the format's day zero; other dates before 1900, which the format
  // cannot hold, are written as that text.
  void WriteDateTime(int sheet, int row, int col, TDateTime value, int format = 0);
  void WriteText(int sheet, int row, int col, const String& value, int format = 0);
  void WriteBoolean(int sheet, int row, int col, bool value, int format = 0);
  void WriteBlank(int sheet, int row, int col, int format = 0);
  // Width in characters of the default font, held between 0 and 255.
  void SetColumnWidth(int sheet, int col, double width, int format = 0);

  // Writes the file and gives it its name; EXlsxError when any of it fails (nothing is left then).
  // A second Close is an error.
  void Close();
  bool Closed() const { return closed_; }

  int TruncatedTexts() const { return truncated_; }
  int ReplacedTexts() const { return replaced_; }

  // Why the format refuses a sheet name ("" when it takes it): empty, longer than 31 characters,
  // one of []:*?/\ in it, or an apostrophe at either end.
  static String SheetNameError(const String& name);

  struct Impl;

 private:
  void CheckCell(int sheet, int row, int col, bool rowOrder = true) const;
  void Fail(const String& what, int error) const;
  String CellText(const String& value);

  String file_name_;
  String temp_name_;
  std::unique_ptr<Impl> impl_;
  bool closed_ = false;
  int truncated_ = 0;
  int replaced_ = 0;
};

// The text made safe for a cell: invalid UTF-8 replaced by U+FFFD, then cut to at most maxUnits
// UTF-16 code units without splitting a character. truncated/replaced tell what happened.
String XlsxCellText(const String& value, int maxUnits, bool* truncated, bool* replaced);
