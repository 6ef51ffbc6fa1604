/*
 * Cuts a step count above 100 down to 100; smaller counts stay.
 */
#include "document/settings_limits.h"

void ClampOpenedSettings(CPictureSettings& settings) {
    if (settings.m_nSteps > kMaxSteps)
        settings.m_nSteps = kMaxSteps;
}
