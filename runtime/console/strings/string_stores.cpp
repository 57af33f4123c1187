/*
 * Defines the single process-wide record that the string code shares.
 */
#include "runtime/console/strings/string_stores.h"

string_stores stores;
