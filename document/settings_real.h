// Reals in settings files: 7 significant digits, general form, the decimal point always kept.
#pragma once

#include <string>

#include "document/settings_store.h"

// 1.0 -> "1.", 2.5 -> "2.5", 0.01 -> "1.e-002", 1000.0 -> "1000.".
std::string FormatSettingReal(double value);

// The longest leading decimal number of `text` (sign, digits, point, exponent); 0.0 when none.
double ParseSettingReal(const std::string& text);

double GetReal(CSettingsStore& store, const std::string& key, double fallback);
bool WriteReal(CSettingsStore& store, const std::string& key, double value);
