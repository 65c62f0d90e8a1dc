#pragma once
// Why a region's fit is not shown, in the chosen language: the string table's text of each
// FitRefusal.
#include "statistics/FitRefusal.h"
#include "localization/TextId.h"

TextId FitRefusalTextId(FitRefusal refusal);
