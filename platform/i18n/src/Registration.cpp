// The translation components in the window layer's class registry, so form resources can hold them.
#include "i18n/cxLocalizer.h"
#include "i18n/siLang.h"
#include "i18n/Registration.h"
#include "ui/Registry.h"

void RegisterI18nClasses() {
  TClassRegistration<TsiLangDispatcher>("TsiLangDispatcher", "TComponent")
      .Creatable()
      .Property("LangNames.Strings", [](TsiLangDispatcher* d, const TResourceValue& v, TLoadContext&) {
        d->SetLangNames(v.AsStrings());
      })
      .Property("ActiveLanguage", [](TsiLangDispatcher* d, const TResourceValue& v, TLoadContext&) {
        d->SetActiveLanguage(static_cast<int>(v.AsInteger()));
      })
      .Register();
  TClassRegistration<TsiLang>("TsiLang", "TComponent")
      .Creatable()
      .Property("LangDispatcher", [](TsiLang* t, const TResourceValue& v, TLoadContext& ctx) {
        ctx.Reference<TsiLangDispatcher>(v, [t](TsiLangDispatcher* d) { t->SetLangDispatcher(d); });
      })
      .Property("ActiveLanguage", [](TsiLang* t, const TResourceValue& v, TLoadContext&) {
        t->SetActiveLanguage(static_cast<int>(v.AsInteger()));
      })
      .Register();
  TClassRegistration<TcxLocalizer>("TcxLocalizer", "TComponent")
      .Creatable()
      .Property("FileName", [](TcxLocalizer* l, const TResourceValue& v, TLoadContext&) { l->SetFileName(v.AsString()); })
      .Register();
}

namespace {
// The layer's archive is linked whole into every binary that uses it, so this runs in each one.
const bool added = (AddClassRegistrar(&RegisterI18nClasses), true);
}  // namespace
