#pragma once
// Reads an .xlsx file back through an independent reader (openpyxl, run by the system's Python)
// for tests: sheets, column widths and typed cells with their bold flag and number format.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

namespace xlsx_test {

struct Cell {
  std::string type;  // "s" text, "n" number, "d" date-time (ISO text), "b" Boolean, "blank"
  std::string text;  // text and date-time values
  double number = 0;
  bool boolean = false;
  bool bold = false;
  std::string format;
};

struct Sheet {
  std::string name;
  std::map<int, double> widths;                 // column from 1
  std::map<std::pair<int, int>, Cell> cells;    // (row, column) from 1
  int maxRow = 0, maxColumn = 0;
  const Cell* At(int row, int col) const {
    auto it = cells.find({row, col});
    return it == cells.end() ? nullptr : &it->second;
  }
};

struct Book {
  bool ok = false;
  std::string error;
  std::vector<Sheet> sheets;
};

inline std::string Script() {
  const char* root = std::getenv("QUORM_SOURCE_ROOT");
  return std::string(root ? root : QUORM_TEST_SOURCE_ROOT) + "/tests/support/xlsx_dump.py";
}

inline Book Read(const std::string& file) {
  Book book;
  QProcess p;
  // The system's interpreter, whose packages hold the reader.
  p.start("/usr/bin/python3", {QString::fromStdString(Script()), QString::fromStdString(file)});
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    book.error = "the reader failed on " + file + ": " + p.readAllStandardError().toStdString();
    return book;
  }
  QJsonParseError err;
  QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &err);
  if (doc.isNull()) {
    book.error = "the reader's output is not JSON: " + err.errorString().toStdString();
    return book;
  }
  for (const auto& s : doc.object()["sheets"].toArray()) {
    QJsonObject o = s.toObject();
    Sheet sheet;
    sheet.name = o["name"].toString().toStdString();
    sheet.maxRow = o["max_row"].toInt();
    sheet.maxColumn = o["max_column"].toInt();
    QJsonObject w = o["widths"].toObject();
    for (auto it = w.begin(); it != w.end(); ++it) sheet.widths[it.key().toInt()] = it.value().toDouble();
    for (const auto& c : o["cells"].toArray()) {
      QJsonObject co = c.toObject();
      Cell cell;
      cell.type = co["t"].toString().toStdString();
      if (cell.type == "n") cell.number = co["v"].toDouble();
      else if (cell.type == "b") cell.boolean = co["v"].toBool();
      else cell.text = co["v"].toString().toStdString();
      cell.bold = co["bold"].toBool();
      cell.format = co["fmt"].toString().toStdString();
      sheet.cells[{co["r"].toInt(), co["c"].toInt()}] = cell;
    }
    book.sheets.push_back(std::move(sheet));
  }
  book.ok = true;
  return book;
}

}  // namespace xlsx_test
