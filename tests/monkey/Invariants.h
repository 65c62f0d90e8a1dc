#pragma once
// What must hold after every action, whatever the actions were. Each check returns what it found
// wrong, or nothing.
#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class TForm2;

class Invariants {
public:
    // root: the folder the run's files may appear under (program folder, home, working folder);
    // allowed: the pictures and spectra folders, where numbered files may appear.
    Invariants(QString root, QStringList allowed);

    // What the action was, as far as the checks care.
    struct Action {
        bool Cleared = false;      // a Clear answered Yes, or an opened file replaced the spectrum
        bool SelectionRun = false; // keys pressed in the analyzer or the mouse on its plot: a run
    };

    // Every check, in turn; the first failure.
    std::optional<QString> Check(const TForm2& form, Action action);

    // The countdown's tick has just run: the box shows the seconds left, or the preset at the end.
    std::optional<QString> CheckCountdownTick(const TForm2& form) const;

    // The files under the root that the run made, with their paths relative to the root.
    QStringList NewFiles() const;

private:
    std::optional<QString> CheckCounters(const TForm2& form, bool clearedNow);
    std::optional<QString> CheckRegion(const TForm2& form, bool selectionRun);
    static std::optional<QString> CheckCaption(const TForm2& form);
    // Open and Compare: the sixth menu item and the legend with the comparison, the file's name
    // on the statistics tab.
    static std::optional<QString> CheckOpenedAndCompared(const TForm2& form);
    std::optional<QString> CheckFiles() const;

    QString Root;
    QStringList Allowed;
    QStringList Before; // files under the root when the run began
    int64_t LastTotal = 0;
    int32_t LastLow = 0, LastHigh = 0; // the bounds after the previous action
};
