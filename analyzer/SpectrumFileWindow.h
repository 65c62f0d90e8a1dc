#pragma once
// What saving, opening and comparing spectrum files ask of the window that shows the analyzer:
// the model they read and change, the parent of their dialogs and messages, and the redraws that
// follow a change. The analyzer window provides it; the file actions know nothing else of it.
class AnalyzerModel;
class QWidget;

class SpectrumFileWindow {
public:
    virtual AnalyzerModel& Model() = 0;
    virtual QWidget* DialogParent() = 0;
    // The model's spectrum, times and file name have been replaced: everything shown anew.
    virtual void SpectrumReplaced() = 0;
    // The model's comparison has been shown or removed: the plot, its legend and the menu follow.
    virtual void ComparisonChanged() = 0;

protected:
    ~SpectrumFileWindow() = default;
};
