/*
 * Writes a workbook through libxlsxwriter into a hidden temporary file beside the target. The file
 * is renamed into place only after the archive has been checked and synced. The constructor
 * creates the temporary file and the library workbook, and AddSheet, Format and the Write methods
 * feed the library. Each cell write is first checked by CheckCell, and each library call runs
 * under CNumericScope. Close finishes the archive, verifies it with ArchiveIsWhole, fsyncs it,
 * sets its mode and renames it. Impl holds the library handles, the folded sheet names, the format
 * table and the last row written per sheet.
 */
#include "xlsx/Workbook.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zlib.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

const char* EXlsxError::ClassName() const noexcept { return "EXlsxError"; }

namespace {

// libxlsxwriter formats numbers with the C library's printf, which follows LC_NUMERIC: every call
// into it runs under the "C" locale of this thread, whatever the process's locale is.
class CNumericScope {
 public:
  CNumericScope() {
    // The C locale object is created once and kept for the process. uselocale returns the thread's
    // previous locale, which the destructor restores.
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // If newlocale failed, the thread's locale stays as it is and the destructor does nothing.
    previous_ = c ? uselocale(c) : static_cast<locale_t>(nullptr);
  }
  ~CNumericScope() {
    if (previous_) uselocale(previous_);
  }
  CNumericScope(const CNumericScope&) = delete;
  CNumericScope& operator=(const CNumericScope&) = delete;

 private:
  locale_t previous_;
};

String Quoted(const String& s) { return "\"" + s + "\""; }

// The reason of a failed system call, in the user's language.
String Reason(int error) {
  // Codes without a message of their own fall through to strerror. 0 gets a generic message,
  // because errno may never have been set.
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "não há espaço livre no disco";
    case EFBIG:
      return "o arquivo passou do tamanho que o disco ou o sistema aceita";
    case EACCES:
    case EPERM:
      return "não há permissão para gravar nessa pasta";
    case EROFS:
      return "a pasta está num disco somente para leitura";
    case ENOENT:
      return "a pasta não existe";
    case ENOTDIR:
      return "uma parte do caminho não é uma pasta";
    case EISDIR:
      return "o caminho indica uma pasta, não um arquivo";
    case ENAMETOOLONG:
      return "o nome do arquivo é longo demais";
    case EIO:
      return "erro de leitura ou gravação no disco";
    case 0:
      return "erro desconhecido";
    default:
      return std::strerror(error);
  }
}

// Only '/' separates: "a.xlsx" gives ".", "/a.xlsx" gives "/" and "out/a.xlsx" gives "out".
String DirName(const String& path) {
  auto slash = path.find_last_of('/');
  if (slash == String::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

String BaseName(const String& path) {
  // A path ending in '/' gives an empty name, which the constructor refuses.
  auto slash = path.find_last_of('/');
  return slash == String::npos ? path : path.substr(slash + 1);
}

// Case folding for sheet-name comparison: ASCII and the accented Latin letters.
std::u32string Fold(const String& s) {
  // Decodes UTF-8 leniently and lowercases by adding 32 to A to Z and to U+00C0 to U+00DE, except
  // U+00D7, the multiplication sign. For example, U+00C9 becomes U+00E9. Other characters compare
  // unchanged.
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = c;
    int len = 1;
    // A lead byte sets the length only when enough bytes follow; otherwise the byte stands alone
    // as its own value.
    if (c >= 0xF0 && i + 3 < s.size()) {
      cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
      len = 4;
    } else if (c >= 0xE0 && i + 2 < s.size()) {
      cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      len = 3;
    } else if (c >= 0xC0 && i + 1 < s.size()) {
      cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
      len = 2;
    }
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) cp += 32;
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

// Number of characters (code points) of valid UTF-8.
size_t Utf8Length(const String& s) {
  // Counts every byte that is not a continuation byte (10xxxxxx): a 4-letter word with two 2-byte
  // letters is 6 bytes and 4 characters.
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

uint32_t Le32(const unsigned char* p) {
  // ZIP stores its numbers little-endian, lowest byte first.
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Whether an XML part of the archive is whole: its text ends with the closing tag of its root
// element. The part is inflated in pieces; only its head and tail are kept.
bool PartIsWhole(FILE* f, long offset, uint32_t compressed, uint16_t method) {
  if (std::fseek(f, offset, SEEK_SET) != 0) return false;
  String head, tail;
  // head keeps the first 512 bytes. tail is cut back to its last 512 bytes whenever it passes
  // 1024, so memory stays bounded whatever the part's size.
  auto take = [&](const char* data, size_t n) {
    if (head.size() < 512) head.append(data, std::min(n, 512 - head.size()));
    tail.append(data, n);
    if (tail.size() > 1024) tail.erase(0, tail.size() - 512);
  };
  std::vector<unsigned char> in(1 << 16);
  std::vector<char> out(1 << 16);
  uint32_t left = compressed;
  // ZIP method 0 is stored data and 8 is deflate.
  if (method == 0) {
    while (left > 0) {
      size_t n = std::fread(in.data(), 1, std::min<size_t>(in.size(), left), f);
      if (n == 0) return false;
      take(reinterpret_cast<const char*>(in.data()), n);
      left -= static_cast<uint32_t>(n);
    }
  } else if (method == 8) {
    z_stream z{};
    // Negative window bits select raw deflate without a zlib header, which is how ZIP entries hold
    // their data.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
      if (z.avail_in == 0) {
        // Input that runs out before the stream ends leaves rc short of Z_STREAM_END, and the part
        // counts as cut.
        if (left == 0) break;
        size_t n = std::fread(in.data(), 1, std::min<size_t>(in.size(), left), f);
        if (n == 0) break;
        left -= static_cast<uint32_t>(n);
        z.next_in = in.data();
        z.avail_in = static_cast<uInt>(n);
      }
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = static_cast<uInt>(out.size());
      rc = inflate(&z, Z_NO_FLUSH);
      // A data or buffer error stops the loop; the part is then reported as not whole.
      if (rc != Z_OK && rc != Z_STREAM_END) break;
      take(out.data(), out.size() - z.avail_out);
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return false;
  } else {
    return true;  // not a method this writer uses: nothing to say
  }
  // The root element: the first tag that is neither a declaration nor a comment.
  size_t at = 0;
  String root;
  while ((at = head.find('<', at)) != String::npos) {
    // Declarations (<?) and comments or doctypes (<!) are skipped.
    if (at + 1 < head.size() && (head[at + 1] == '?' || head[at + 1] == '!')) {
      ++at;
      continue;
    }
    // The element name ends at whitespace, '/' or '>'.
    size_t end = head.find_first_of(" \t\r\n/>", at + 1);
    // A first tag cut off inside the 512-byte head cannot be named, so the part is rejected.
    if (end == String::npos) return false;
    root = head.substr(at + 1, end - at - 1);
    break;
  }
  if (root.empty()) return false;
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' ')) tail.pop_back();
  // For a root "worksheet" the trimmed tail must end with "</worksheet>".
  const String close = "</" + root + ">";
  if (tail.size() >= close.size() && tail.compare(tail.size() - close.size(), close.size(), close) == 0) return true;
  // A root element without content: <root .../>
  return tail.size() >= 2 && tail.compare(tail.size() - 2, 2, "/>") == 0 && tail.find('<') == tail.rfind('<');
}

// The library does not report every failed write (a full disk leaves its parts cut short, yet
// the file "closes" without error): the archive's directory must be whole and lie where it says,
// every entry's header must be where the directory puts it, and every XML part must end with the
// closing tag of its root element.
bool ArchiveIsWhole(const String& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = false;
  do {
    if (std::fseek(f, 0, SEEK_END) != 0) break;
    long size = std::ftell(f);
    // 22 bytes is the size of the end-of-central-directory record without a comment; any smaller
    // file cannot be an archive.
    if (size < 22) break;
    // The end record lies within its 22 bytes plus a comment of up to 65535 bytes from the end of
    // the file, so only that much is read.
    long tail = std::min<long>(size, 22 + 65535);
    std::vector<unsigned char> buf(static_cast<size_t>(tail));
    if (std::fseek(f, size - tail, SEEK_SET) != 0 || std::fread(buf.data(), 1, buf.size(), f) != buf.size()) break;
    long eocd = -1;
    // Searched backwards from the last place the record could start, so the last signature in the
    // file is taken.
    for (long i = tail - 22; i >= 0; --i)
      if (buf[i] == 'P' && buf[i + 1] == 'K' && buf[i + 2] == 5 && buf[i + 3] == 6) {
        eocd = i;
        break;
      }
    if (eocd < 0) break;
    const unsigned char* e = buf.data() + eocd;
    // In the end record, offset 10 holds the total entry count, 12 the directory size and 16 the
    // directory offset.
    uint16_t entries = Le16(e + 10);
    uint32_t cdSize = Le32(e + 12), cdOffset = Le32(e + 16);
    long eocdPos = size - tail + eocd;
    // The directory must end exactly where the end record starts, and an archive with no entries
    // is refused.
    if (static_cast<long>(cdOffset) + static_cast<long>(cdSize) != eocdPos || entries == 0) break;
    std::vector<unsigned char> cd(cdSize);
    if (std::fseek(f, static_cast<long>(cdOffset), SEEK_SET) != 0 || std::fread(cd.data(), 1, cd.size(), f) != cd.size())
      break;
    size_t at = 0;
    bool entriesOk = true;
    for (uint16_t k = 0; k < entries && entriesOk; ++k) {
      // Each directory entry has 46 fixed bytes and begins with the central-header signature.
      if (at + 46 > cd.size() || Le32(cd.data() + at) != 0x02014b50u) {
        entriesOk = false;
        break;
      }
      // Offset 10 holds the method, 20 the compressed size, 42 the local header offset and 28 the
      // name length.
      uint16_t method = Le16(cd.data() + at + 10);
      uint32_t compressed = Le32(cd.data() + at + 20);
      uint32_t local = Le32(cd.data() + at + 42);
      uint16_t nameLen = Le16(cd.data() + at + 28);
      if (at + 46 + nameLen > cd.size()) {
        entriesOk = false;
        break;
      }
      String name(reinterpret_cast<const char*>(cd.data() + at + 46), nameLen);
      // The next entry follows the name, the extra field and the comment, whose lengths are at
      // offsets 30 and 32.
      size_t next = at + 46 + nameLen + Le16(cd.data() + at + 30) + Le16(cd.data() + at + 32);
      unsigned char lh[30];
      // The local header (30 fixed bytes and its own signature) and its data must lie before the
      // directory.
      if (static_cast<long>(local) + 30 + static_cast<long>(compressed) > static_cast<long>(cdOffset) ||
          std::fseek(f, static_cast<long>(local), SEEK_SET) != 0 || std::fread(lh, 1, 30, f) != 30 ||
          Le32(lh) != 0x04034b50u) {
        entriesOk = false;
        break;
      }
      // The data starts after the local header's own name and extra field, whose lengths, at
      // offsets 26 and 28, may differ from the directory's.
      long data = static_cast<long>(local) + 30 + Le16(lh + 26) + Le16(lh + 28);
      // Only .xml and .rels parts get their content checked; other parts are checked by their
      // headers alone.
      bool xml = name.size() > 4 && (name.compare(name.size() - 4, 4, ".xml") == 0 ||
                                     name.compare(name.size() - 5, 5, ".rels") == 0);
      if (xml && !PartIsWhole(f, data, compressed, method)) entriesOk = false;
      at = next;
    }
    ok = entriesOk;
  } while (false);
  std::fclose(f);
  return ok;
}

}  // namespace

String XlsxCellText(const String& value, int maxUnits, bool* truncated, bool* replaced) {
  static const char kReplacement[] = "\xEF\xBF\xBD";
  String out;
  out.reserve(value.size());
  bool cut = false, bad = false;
  long units = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(value.data());
  const size_t n = value.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = p[i];
    char32_t cp = 0;
    size_t len = 0;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07u;
    }
    bool valid = len > 0 && i + len <= n;
    for (size_t k = 1; valid && k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) valid = false;
      else cp = (cp << 6) | (p[i + k] & 0x3Fu);
    }
    if (valid) {
      // Rejects overlong 3- and 4-byte forms, values above U+10FFFF and surrogates. Overlong
      // 2-byte forms were already excluded by the 0xC2 lower bound.
      if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
          (cp >= 0xD800 && cp <= 0xDFFF))
        valid = false;
    }
    // A NUL would end the text in the library's C strings: it counts as a bad character too.
    if (valid && cp == 0) valid = false;
    const char* piece = valid ? value.data() + i : kReplacement;
    size_t pieceLen = valid ? len : 3;
    // A code point above U+FFFF takes a surrogate pair in UTF-16, so two units. A replacement
    // character takes one.
    int pieceUnits = valid && cp >= 0x10000 ? 2 : 1;
    // Stops before the first character that would exceed maxUnits, so a pair is never split. With
    // maxUnits 3, "ab" followed by U+1F600 would need units 3 and 4, so only "ab" is kept.
    if (units + pieceUnits > maxUnits) {
      cut = true;
      break;
    }
    if (!valid) bad = true;
    out.append(piece, pieceLen);
    units += pieceUnits;
    // An invalid sequence is replaced one byte at a time, and decoding resumes at the next byte: a
    // cut-off "E2 82" at the end becomes two U+FFFD.
    i += valid ? len : 1;
  }
  if (truncated) *truncated = cut;
  if (replaced) *replaced = bad;
  return out;
}

struct TXlsxWorkbook::Impl {
  // Null after Close, or once the workbook has been freed.
  lxw_workbook* workbook = nullptr;
  bool constantMemory = false;
  std::vector<lxw_worksheet*> sheets;
  std::vector<std::u32string> foldedNames;
  // Starts at -1 for each sheet, so any row may be written first.
  std::vector<long> lastRow;  // constant memory: the row being written, per sheet
  // Id 0 is the default format, held as a null pointer, which the library treats as its default.
  std::vector<lxw_format*> formats{nullptr};
  // Maps each format to its id, so equal formats share one library format.
  std::map<TXlsxCellFormat, int> formatIds;
  // Kept here because the library options hold only a pointer to this text.
  String tmpdir;
};

TXlsxWorkbook::TXlsxWorkbook(const String& fileName) : TXlsxWorkbook(fileName, TOptions{}) {}

TXlsxWorkbook::TXlsxWorkbook(const String& fileName, TOptions options)
    : file_name_(fileName), impl_(std::make_unique<Impl>()) {
  impl_->constantMemory = options.ConstantMemory;
  if (fileName.empty()) throw EXlsxError("Não foi informado o nome do arquivo da planilha.");
  // An embedded NUL would cut the path in the C calls, and a name ending in '/' has no file name.
  if (fileName.find('\0') != String::npos || BaseName(fileName).empty())
    throw EXlsxError("O nome de arquivo " + Quoted(fileName) + " não é válido para uma planilha.");
  struct stat st;
  // An existing folder under the name is refused here, before anything is created.
  if (stat(fileName.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    throw EXlsxError("Não foi possível criar a planilha " + Quoted(fileName) + ": " + Reason(EISDIR) +
                     ". Informe o nome de um arquivo.");
  // The file is written under a hidden name beside the target and renamed when complete.
  String pattern = DirName(fileName) + "/.~" + BaseName(fileName) + ".XXXXXX";
  // mkstemp needs a writable, NUL-ended array whose trailing XXXXXX it replaces: "out/r.xlsx"
  // gives "out/.~r.xlsx." plus six characters.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = mkstemp(buf.data());
  if (fd < 0) {
    int e = errno;
    if (e == ENAMETOOLONG && BaseName(fileName).size() < 200) e = ENAMETOOLONG;
    throw EXlsxError("Não foi possível criar a planilha " + Quoted(fileName) + ": " + Reason(e) +
                     ". Verifique a pasta ou escolha outra.");
  }
  // Only the name is needed; the library writes to the file by that name.
  close(fd);
  temp_name_ = buf.data();
  lxw_workbook_options o{};
  o.constant_memory = options.ConstantMemory ? LXW_TRUE : LXW_FALSE;
  // The rows of constant-memory mode wait on the same disk as the file they are for.
  impl_->tmpdir = DirName(fileName);
  o.tmpdir = impl_->tmpdir.data();
  CNumericScope c;
  // Created under the C locale, like every other library call.
  impl_->workbook = workbook_new_opt(temp_name_.c_str(), &o);
  if (!impl_->workbook) {
    // A constructor that throws runs no destructor, so the temporary file must be removed here.
    unlink(temp_name_.c_str());
    throw EXlsxError("Não foi possível iniciar a planilha " + Quoted(fileName) + ": memória insuficiente.");
  }
}

TXlsxWorkbook::~TXlsxWorkbook() {
  // Frees a workbook that was never closed. After Close the pointer is already null.
  if (impl_ && impl_->workbook) {
    CNumericScope c;
    lxw_workbook_free(impl_->workbook);
    impl_->workbook = nullptr;
  }
  // After a successful Close temp_name_ is empty and the renamed file stays. After a failed Close
  // the file has already been removed.
  if (!closed_ && !temp_name_.empty()) unlink(temp_name_.c_str());
}

void TXlsxWorkbook::Fail(const String& what, int error) const {
  // The library's own text for its error code ends the message.
  throw EXlsxError("Não foi possível gravar a planilha " + Quoted(file_name_) + " (" + what + "): " +
                   lxw_strerror(static_cast<lxw_error>(error)) + ".");
}

String TXlsxWorkbook::SheetNameError(const String& name) {
  if (name.empty()) return "o nome está vazio";
  size_t chars = Utf8Length(name);
  // The limit counts characters, not bytes.
  if (chars > 31) return "o nome tem mais de 31 caracteres";
  if (name.find_first_of("[]:*?/\\") != String::npos)
    return "o nome não pode conter nenhum destes caracteres: [ ] : * ? / \\";
  if (name.front() == '\'' || name.back() == '\'') return "o nome não pode começar nem terminar com apóstrofo";
  bool truncated = false, replaced = false;
  // Only the replacement flag is used: invalid UTF-8 or a NUL is refused, and any truncation is
  // ignored.
  XlsxCellText(name, 31, &truncated, &replaced);
  if (replaced) return "o nome contém caracteres inválidos";
  return {};
}

int TXlsxWorkbook::AddSheet(const String& name) {
  if (closed_ || !impl_->workbook) throw EXlsxError("A planilha " + Quoted(file_name_) + " já foi fechada.");
  String why = SheetNameError(name);
  std::u32string folded = Fold(name);
  // Duplicates are looked for only once the name is otherwise valid, and are compared after Fold,
  // so "Dados" and "DADOS" clash.
  if (why.empty())
    for (const auto& f : impl_->foldedNames)
      if (f == folded) why = "já existe uma planilha com esse nome";
  if (!why.empty()) throw EXlsxError("O nome de planilha " + Quoted(name) + " não é aceito: " + why + ".");
  CNumericScope c;
  // Runs under the C locale like every library call. A null result becomes the error below.
  lxw_worksheet* ws = workbook_add_worksheet(impl_->workbook, name.c_str());
  if (!ws)
    throw EXlsxError("Não foi possível criar a planilha " + Quoted(name) + " em " + Quoted(file_name_) +
                     ": verifique se há espaço livre na pasta temporária.");
  impl_->sheets.push_back(ws);
  impl_->foldedNames.push_back(folded);
  // lastRow grows in step with sheets and foldedNames, so a sheet's index is valid in all three.
  impl_->lastRow.push_back(-1);
  return static_cast<int>(impl_->sheets.size()) - 1;
}

int TXlsxWorkbook::SheetCount() const { return static_cast<int>(impl_->sheets.size()); }

int TXlsxWorkbook::Format(const TXlsxCellFormat& format) {
  // An all-default format is id 0 without touching the library, even after Close.
  if (!format.Bold && format.NumberFormat.empty()) return 0;
  auto it = impl_->formatIds.find(format);
  // A known format returns its id even after Close; only a new one needs an open workbook.
  if (it != impl_->formatIds.end()) return it->second;
  if (closed_ || !impl_->workbook) throw EXlsxError("A planilha " + Quoted(file_name_) + " já foi fechada.");
  bool truncated = false, replaced = false;
  // The number format code is cleaned like cell text and cut to 255 UTF-16 units; the flags are
  // not reported.
  String code = XlsxCellText(format.NumberFormat, 255, &truncated, &replaced);
  CNumericScope c;
  lxw_format* f = workbook_add_format(impl_->workbook);
  if (!f) throw EXlsxError("Não foi possível criar um formato na planilha " + Quoted(file_name_) + ": memória insuficiente.");
  if (format.Bold) format_set_bold(f);
  if (!code.empty()) format_set_num_format(f, code.c_str());
  impl_->formats.push_back(f);
  // The id is the format's index in formats, so the first format added is 1.
  int id = static_cast<int>(impl_->formats.size()) - 1;
  impl_->formatIds[format] = id;
  return id;
}

void TXlsxWorkbook::CheckCell(int sheet, int row, int col, bool rowOrder) const {
  if (closed_ || !impl_->workbook) throw EXlsxError("A planilha " + Quoted(file_name_) + " já foi fechada.");
  if (sheet < 0 || sheet >= SheetCount())
    throw EXlsxError("A planilha " + Quoted(file_name_) + " não tem a folha número " + IntToStr(sheet + 1) + ".");
  if (row < 0 || row >= kMaxRows)
    throw EXlsxError("A planilha aceita no máximo " + IntToStr(kMaxRows) +
                     " linhas; a exportação passou desse limite. Filtre os dados e exporte de novo.");
  if (col < 0 || col >= kMaxColumns)
    throw EXlsxError("A planilha aceita no máximo " + IntToStr(kMaxColumns) +
                     " colunas; a exportação passou desse limite. Escolha menos colunas.");
  // In constant-memory mode a row before the last one written is refused. The same row is still
  // allowed, so cells of one row may be written in any column order.
  if (rowOrder && impl_->constantMemory && row < impl_->lastRow[static_cast<size_t>(sheet)])
    throw EXlsxError("A linha " + IntToStr(row + 1) + " da planilha " + Quoted(file_name_) +
                     " já foi gravada e não pode mais mudar.");
}

namespace {
lxw_format* FormatOf(const std::vector<lxw_format*>& formats, int id) {
  // Refuses any id that Format did not return.
  if (id < 0 || id >= static_cast<int>(formats.size())) throw EXlsxError("Formato de célula desconhecido.");
  return formats[static_cast<size_t>(id)];
}
}  // namespace

void TXlsxWorkbook::WriteNumber(int sheet, int row, int col, double value, int format) {
  CheckCell(sheet, row, col);
  lxw_format* f = FormatOf(impl_->formats, format);
  if (!std::isfinite(value)) {
    // The format has no infinities or NaN: the cell says what the value was.
    WriteText(sheet, row, col, std::isnan(value) ? "NaN" : (value > 0 ? "INF" : "-INF"), format);
    return;
  }
  CNumericScope c;
  lxw_error e = worksheet_write_number(impl_->sheets[static_cast<size_t>(sheet)], static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(col), value, f);
  if (e != LXW_NO_ERROR) Fail("célula " + IntToStr(row + 1) + ", " + IntToStr(col + 1), e);
  // The row is recorded only after the library accepted the cell.
  impl_->lastRow[static_cast<size_t>(sheet)] = row;
}

void TXlsxWorkbook::WriteDateTime(int sheet, int row, int col, TDateTime value, int format) {
  CheckCell(sheet, row, col);
  // A fraction of more than half a millisecond counts as a time of day: 45000.25 (06:00) has one,
  // 45000.0 has none.
  bool hasTime = std::isfinite(value) && std::fabs(value - std::floor(value)) > 0.5 / 86400000.0;
  // Serial numbers of the format: from 1/3/1900 on they equal the day count; before that they
  // are one less (the format counts a 29/2/1900); before 1/1/1900 there is none.
  // Day zero (a Null date's value) is the format's "0/1/1900"; 31/12/1899 and earlier days have
  // no serial number.
  if (!std::isfinite(value) || value < 0.0 || (value >= 1.0 && value < 2.0)) {
    // Negative values and day 1 (31/12/1899) are written as text in the date's notation. NaN and
    // the infinities become empty text, which WriteText writes as a blank or not at all.
    WriteText(sheet, row, col, std::isfinite(value) ? FormatDateTime(hasTime ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy", value) : "",
              format);
    return;
  }
  // Day zero and times on it keep their value. Days 2 to 60 lose one, so 2.0 (1/1/1900) gives
  // serial 1. From day 61 (1/3/1900) the serial equals the value.
  double serial = value < 1.0 ? value : value < 61.0 ? value - 1.0 : value;
  int f = format;
  if (f == 0 || impl_->formats[static_cast<size_t>(f)] == nullptr) {
    // With no format, or a format without a library entry, the date gets its own format, with
    // seconds when it has a time.
    f = Format(TXlsxCellFormat{false, hasTime ? "dd/mm/yyyy hh:mm:ss" : "dd/mm/yyyy"});
  } else {
    // A bold format without a number format still needs the date's.
    for (const auto& [key, id] : impl_->formatIds)
      if (id == format && key.NumberFormat.empty()) {
        f = Format(TXlsxCellFormat{key.Bold, hasTime ? "dd/mm/yyyy hh:mm:ss" : "dd/mm/yyyy"});
        break;
      }
  }
  // WriteNumber checks the cell again and records the row.
  WriteNumber(sheet, row, col, serial, f);
}

void TXlsxWorkbook::WriteText(int sheet, int row, int col, const String& value, int format) {
  CheckCell(sheet, row, col);
  lxw_format* f = FormatOf(impl_->formats, format);
  String text = CellText(value);
  CNumericScope c;
  lxw_worksheet* ws = impl_->sheets[static_cast<size_t>(sheet)];
  // Empty text, including text emptied by cleaning, writes a blank only when it carries a format.
  // Without one no cell is written, yet the row is still recorded below.
  lxw_error e = text.empty() ? (f ? worksheet_write_blank(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), f)
                                  : LXW_NO_ERROR)
                             : worksheet_write_string(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                                      text.c_str(), f);
  if (e != LXW_NO_ERROR) Fail("célula " + IntToStr(row + 1) + ", " + IntToStr(col + 1), e);
  impl_->lastRow[static_cast<size_t>(sheet)] = row;
}

String TXlsxWorkbook::CellText(const String& value) {
  bool truncated = false, replaced = false;
  String text = XlsxCellText(value, kMaxTextLength, &truncated, &replaced);
  // The counters count cells, not characters.
  if (truncated) ++truncated_;
  if (replaced) ++replaced_;
  return text;
}

void TXlsxWorkbook::WriteBoolean(int sheet, int row, int col, bool value, int format) {
  CheckCell(sheet, row, col);
  lxw_format* f = FormatOf(impl_->formats, format);
  CNumericScope c;
  lxw_error e = worksheet_write_boolean(impl_->sheets[static_cast<size_t>(sheet)], static_cast<lxw_row_t>(row),
                                        static_cast<lxw_col_t>(col), value ? 1 : 0, f);
  if (e != LXW_NO_ERROR) Fail("célula " + IntToStr(row + 1) + ", " + IntToStr(col + 1), e);
  impl_->lastRow[static_cast<size_t>(sheet)] = row;
}

void TXlsxWorkbook::WriteBlank(int sheet, int row, int col, int format) {
  CheckCell(sheet, row, col);
  lxw_format* f = FormatOf(impl_->formats, format);
  if (!f) {
    // max keeps the mark from moving back. The writes that reach the library set it to row
    // instead.
    impl_->lastRow[static_cast<size_t>(sheet)] = std::max<long>(impl_->lastRow[static_cast<size_t>(sheet)], row);
    return;  // an empty cell without a format is no cell at all
  }
  CNumericScope c;
  lxw_error e = worksheet_write_blank(impl_->sheets[static_cast<size_t>(sheet)], static_cast<lxw_row_t>(row),
                                      static_cast<lxw_col_t>(col), f);
  if (e != LXW_NO_ERROR) Fail("célula " + IntToStr(row + 1) + ", " + IntToStr(col + 1), e);
  impl_->lastRow[static_cast<size_t>(sheet)] = row;
}

void TXlsxWorkbook::SetColumnWidth(int sheet, int col, double width, int format) {
  // Widths may change at any time, also in constant-memory mode: only the grid is checked.
  CheckCell(sheet, 0, col, false);
  // NaN, the infinities and negative widths become 0, and widths above 255 become 255; for
  // example, 300 gives 255.
  if (!std::isfinite(width) || width < 0) width = 0;
  if (width > kMaxColumnWidth) width = kMaxColumnWidth;
  lxw_format* f = FormatOf(impl_->formats, format);
  CNumericScope c;
  lxw_error e = worksheet_set_column(impl_->sheets[static_cast<size_t>(sheet)], static_cast<lxw_col_t>(col),
                                     static_cast<lxw_col_t>(col), width, f);
  if (e != LXW_NO_ERROR) Fail("largura da coluna " + IntToStr(col + 1), e);
}

void TXlsxWorkbook::Close() {
  if (closed_ || !impl_->workbook) throw EXlsxError("A planilha " + Quoted(file_name_) + " já foi fechada.");
  // Marked closed before anything can fail, so a failed Close is not repeated and later writes are
  // refused.
  closed_ = true;
  lxw_error e;
  int err;
  {
    CNumericScope c;
    // An empty workbook is not a valid file: it gets one empty sheet.
    if (impl_->sheets.empty()) workbook_add_worksheet(impl_->workbook, nullptr);
    // errno is cleared so that a value left over from earlier calls is not blamed. A library error
    // with errno still 0 is reported as EIO.
    errno = 0;
    e = workbook_close(impl_->workbook);
    err = errno;
    // Dropped so that the destructor does not free the workbook again.
    impl_->workbook = nullptr;
  }
  auto failed = [&](int error) {
    // Every failure path removes the temporary file before throwing, so nothing is left under
    // either name.
    unlink(temp_name_.c_str());
    throw EXlsxError("Não foi possível gravar a planilha " + Quoted(file_name_) + ": " + Reason(error) +
                     ". Verifique se há espaço livre no disco e se a pasta aceita gravação, ou escolha outra pasta.");
  };
  if (e != LXW_NO_ERROR) failed(err ? err : EIO);
  // An archive that is cut short or inconsistent is reported as a full disk.
  if (!ArchiveIsWhole(temp_name_)) failed(ENOSPC);
  // The data must be on the disk before the name moves to it.
  int fd = open(temp_name_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) failed(errno);
  // EINVAL and EROFS mean the file cannot be synced on that file system; they are not write
  // failures.
  if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    int fe = errno;
    close(fd);
    failed(fe);
  }
  close(fd);
  struct stat st;
  mode_t mode;
  if (stat(file_name_.c_str(), &st) == 0) {
    // An existing target's permission bits carry over to the new file.
    mode = st.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is restored at once. A new file gets 0666 less
    // the mask, so umask 022 gives 0644.
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  // mkstemp creates the file readable by its owner only, so the mode is set before the name
  // appears. The result of chmod is not checked.
  chmod(temp_name_.c_str(), mode);
  // Both names are in the same folder, so the rename replaces any existing file in one step.
  if (rename(temp_name_.c_str(), file_name_.c_str()) != 0) failed(errno);
  // Cleared so that the destructor does not remove the file that now has the final name.
  temp_name_.clear();
}
