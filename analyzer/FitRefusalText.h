#pragma once
// Why a region's fit is not shown, in the chosen language: the string table's text of each
// FitRefusal.
#include "localization/TextId.h"
#include "statistics/FitRefusal.h"

TextId FitRefusalTextId(FitRefusal refusal);
