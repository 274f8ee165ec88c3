#pragma once
// Reading the window layer's value kinds from a resource, for any layer's property setters.
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Registry.h"

// clXxx identifiers or a number.
TColor ResourceColor(const TResourceValue& v);
// taLeftJustify, taRightJustify, taCenter.
TAlignment ResourceAlignment(const TResourceValue& v);
// crXxx identifiers or a number.
TCursor ResourceCursor(const TResourceValue& v);
// mrXxx identifiers or a number.
TModalResult ResourceModalResult(const TResourceValue& v);
