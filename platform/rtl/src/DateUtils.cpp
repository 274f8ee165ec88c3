#include "rtl/DateUtils.h"
