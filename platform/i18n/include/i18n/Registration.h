#pragma once
// The translation components in the window layer's class registry (TsiLangDispatcher, TsiLang,
// TcxLocalizer). Every binary that links the layer registers them at load; a library whose own
// start-up may run first adds them itself with AddClassRegistrar(&RegisterI18nClasses).
void RegisterI18nClasses();
