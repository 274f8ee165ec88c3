#include "rtl/Variant.h"
