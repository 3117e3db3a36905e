#include "ModulationOscillator.h"

ModulationOscillator::ModulationOscillator() : table (1, 0.0f) {}

void ModulationOscillator::setParameters (float, float, float) {}

void ModulationOscillator::setFunctions (int, int) {}
