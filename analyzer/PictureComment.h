#pragma once
// What a saved picture of the analyzer says about the measurement it shows, for whoever looks at
// the file later (a teacher grading the pictures of a class): the source, the detector and its
// distance, the preset, the live and real time, and the region with its net count. It goes into
// the JPEG file as its comment, which image viewers show among a picture's properties; the
// picture itself stays the picture of the window.
#include <QString>
#include <chrono>

class AnalyzerModel;

// One line per figure, in the chosen language, as the analyzer is at `now`.
QString AnalyzerPictureComment(const AnalyzerModel& analyzer, std::chrono::steady_clock::time_point now);
