// Laying one number into one numeric field of a template.
#pragma once

#include <string>

#include "runtime/console/numbers/number_digits.h"
#include "runtime/console/numbers/number_template.h"

// The text of the field for the number; rounds half away from zero at the
// last shown digit. An integer part wider than the field is shown whole,
// after a '%' mark.
std::string format_field(const numeric_field& field, decimal_digits digits);
