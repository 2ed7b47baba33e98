#pragma once
// A number written the way the game's traces and texts show numbers: whole numbers without a
// decimal point ("30"), others in their shortest exact form ("0.05", "1e-7"), "NaN" and "Infinity".
#include <string>

std::string numberText(double v);
