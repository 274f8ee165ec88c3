#pragma once
// Decimal digits of a floating-point value, shared by the number and variant conversions.
#include <string>

namespace rtl_detail {

// value = 0.digits x 10^exponent; digits carry no leading or trailing zeros and are empty for zero.
struct DecimalDigits {
  bool negative = false;
  bool nan = false;
  bool inf = false;
  std::string digits;
  int exponent = 0;
};

DecimalDigits ToDecimal(long double v);
// Half away from zero, to at most `precision` significant digits and `decimals` after the point.
void RoundDecimal(DecimalDigits& d, int precision, long decimals);
std::string GroupThousands(const std::string& digits, char separator);

}  // namespace rtl_detail
