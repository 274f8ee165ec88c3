// The office suite's objects: the service manager ("com.sun.star.ServiceManager"), which makes
// the desktop, and the desktop ("com.sun.star.frame.Desktop"), which loads a document from a file
// URL by opening the file in the desktop's spreadsheet program.
#include <sys/stat.h>

#include "Builtin.h"
#include "automation/Desktop.h"

namespace automation_impl {
namespace {

using Args = std::vector<OleVariant>;
constexpr const char* kServiceManager = "com.sun.star.ServiceManager";
constexpr const char* kDesktop = "com.sun.star.frame.Desktop";

class DocumentObject : public TAutoObject {
 public:
  explicit DocumentObject(String url) : url_(std::move(url)) {}
  String ClassName() const override { return "Document"; }
  OleVariant Invoke(TInvokeKind kind, const String& name, Args& /*args*/) override {
    if (kind != TInvokeKind::PropertyPut && Is(name, "getURL")) return OleVariant(url_);
    // The document belongs to the program that shows it: closing it is the user's matter.
    if (kind == TInvokeKind::Method && (Is(name, "close") || Is(name, "dispose"))) return {};
    UnknownMember(name);
  }

 private:
  String url_;
};

// The local path of a "file:" URL, taken literally: the caller builds the URL without escaping.
String PathOfUrl(const String& url) {
  const String scheme = "file://";
  if (url.size() < scheme.size() || !SameText(url.substr(0, scheme.size()), scheme))
    throw EOleException("Esta versão carrega apenas documentos de arquivos (URL \"file:\"): \"" + url + "\".");
  String rest = url.substr(scheme.size());
  if (rest.empty() || rest[0] != '/')
    throw EOleException("O documento \"" + url + "\" está noutro computador; copie-o para uma pasta local.");
  // "file:///tmp/a" and "file:////tmp/a" both name /tmp/a; "file://///server/share" names a
  // network share, which is not a local path.
  size_t slashes = rest.find_first_not_of('/');
  if (slashes == String::npos) throw EOleException("O endereço \"" + url + "\" não indica um arquivo.");
  if (slashes > 2)
    throw EOleException("O documento \"" + url + "\" está numa pasta de rede; copie-o para uma pasta local.");
  return "/" + rest.substr(slashes);
}

class DesktopObject : public TAutoObject {
 public:
  String ClassName() const override { return "Desktop"; }
  OleVariant Invoke(TInvokeKind kind, const String& name, Args& args) override {
    if (kind == TInvokeKind::Method && Is(name, "loadComponentFromURL")) {
      oleargs::Count(args, 4, 4, name);
      String url = oleargs::Text(args, 0, name);
      String path = PathOfUrl(url);
      struct stat st;
      if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EOleException("Não foi possível carregar o documento \"" + url + "\": o arquivo não existe.");
      DesktopOpener()->Open(path, kXlsxMimeType);
      return OleVariant(TAutoObjectPtr(std::make_shared<DocumentObject>(url)));
    }
    UnknownMember(name);
  }
};

class ServiceManagerObject : public TAutoObject {
 public:
  String ClassName() const override { return "ServiceManager"; }
  OleVariant Invoke(TInvokeKind kind, const String& name, Args& args) override {
    if (kind == TInvokeKind::Method && Is(name, "createInstance")) {
      oleargs::Count(args, 1, 1, name);
      String service = oleargs::Text(args, 0, name);
      if (SameText(service, kDesktop)) return OleVariant(TAutoObjectPtr(std::make_shared<DesktopObject>()));
      throw EOleException("O serviço \"" + service + "\" não está disponível.");
    }
    UnknownMember(name);
  }
};

}  // namespace

std::vector<std::pair<String, TAutoClassFactory>> OfficeClasses() {
  return {
      {kServiceManager,
       []() -> TAutoObjectPtr {
         RequireSpreadsheetProgram(kServiceManager);
         return std::make_shared<ServiceManagerObject>();
       }},
      {kDesktop,
       []() -> TAutoObjectPtr {
         RequireSpreadsheetProgram(kDesktop);
         return std::make_shared<DesktopObject>();
       }},
  };
}

}  // namespace automation_impl
