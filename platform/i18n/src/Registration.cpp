// The translation components in the window layer's class registry, so form resources can hold them.
#include "i18n/cxLocalizer.h"
#include "i18n/siLang.h"
#include "i18n/Registration.h"
#include "ui/Registry.h"

namespace {
// A translated text reaches a component through the property setter its class has for resources,
// so every class that a resource can caption (controls, menu items, report labels) takes one.
void ApplyThroughRegistry(TComponent* target, const String& property, const String& text) {
  const String key = UpperCase(property);
  // Windows name their base by its C++ type, components by its registered name.
  auto baseOf = [](const TClassInfo* info) -> const TClassInfo* {
    if (info->baseType != typeid(void)) return FindClassInfo(info->baseType);
    return info->base.empty() ? nullptr : FindClassInfo(info->base);
  };
  for (const TClassInfo* info = FindClassInfo(RegisteredClassName(target)); info; info = baseOf(info)) {
    auto it = info->properties.find(key);
    if (it == info->properties.end()) continue;
    TResourceValue value;
    value.kind = TResourceValue::Kind::String;
    value.text = text;
    TComponent* root = target->Owner() ? target->Owner() : target;
    TLoadPending pending;
    TLoadContext ctx(root, "translation", pending);
    it->second(target, value, ctx);
    return;
  }
}
}  // namespace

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
      .BeginLoad([](TsiLang* t) {
        if (!t->OnApply) t->OnApply = ApplyThroughRegistry;
      })
      .Loaded([](TsiLang* t) { t->Retranslate(); })
      .Property("LangDelim", [](TsiLang* t, const TResourceValue& v, TLoadContext&) {
        const Int64 code = v.AsInteger();
        if (code < 1 || code > 127) throw EResourceValue("LangDelim must be a character code from 1 to 127");
        t->SetLangDelim(static_cast<char16_t>(code));
      })
      .Property("Captions.Strings", [](TsiLang* t, const TResourceValue& v, TLoadContext&) {
        t->AddRows("Caption", v.AsStrings());
      })
      .Property("Hints.Strings", [](TsiLang* t, const TResourceValue& v, TLoadContext&) {
        t->AddRows("Hint", v.AsStrings());
      })
      .Property("Dialogs.Strings", [](TsiLang* t, const TResourceValue& v, TLoadContext&) {
        t->AddDialogRows(v.AsStrings());
      })
      // The table's own language list, design language and the font and character-set sections
      // (which hold only the values the window already has) change nothing here.
      .Ignore({"Version", "NumOfLanguages", "LangNames.Strings", "Language", "Fonts.Strings", "Charsets.Strings",
               "StringsTypes.Strings", "DoNotTranslate.Strings"})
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
