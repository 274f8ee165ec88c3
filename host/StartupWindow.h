#pragma once
// The window of a start-up error: one message, in the host's language, with one OK button.
#include <QString>

inline const char* const kHostTitle = "QUORM - Relatórios";

void ShowStartupError(const QString& message);
