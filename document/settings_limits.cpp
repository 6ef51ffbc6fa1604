/*
 * Caps the step count of opened settings; other members stay untouched.
 */
#include "document/settings_limits.h"

void ClampOpenedSettings(CPictureSettings& settings) {
    if (settings.m_nSteps > kMaxOpenedSteps)
        settings.m_nSteps = kMaxOpenedSteps;
}
