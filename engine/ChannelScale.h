#pragma once
// The analyzer's fixed energy-to-channel scale: a deposit of E MeV lands at the channel value
// E × AnalyzerChannelGain + AnalyzerChannelOffset (DetectorResponse truncates it). Finding this
// scale from the known sources is the students' calibration exercise, so the shipped documents
// never state it; the shipped-text check of the test suite reads it from here.
inline constexpr double AnalyzerChannelOffset = 120.0; // channel of zero energy
inline constexpr double AnalyzerChannelGain = 1200.0;  // channels per MeV
