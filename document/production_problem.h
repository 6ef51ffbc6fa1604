// Productions whose alternatives do not read, told in the words of the string table: what is wrong,
// in which alternative and at which character.
#pragma once

#include <string>

#include "document/picture_settings.h"
#include "engine/production_alternatives.h"

// "alternative 2, character 5: the weight "0" is not more than 0."
std::string AlternativeProblemText(const CProductionProblem& problem);

// The first of the four productions whose alternatives do not read, with its letter and key in front;
// empty when every one reads.
std::string FindProductionProblem(const CPictureSettings& settings);
