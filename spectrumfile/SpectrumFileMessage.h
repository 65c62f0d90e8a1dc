#pragma once
// What the spectrum-file reader says: why it refused a file, and what it read past or chose. Each
// reason is a number with its arguments (a file's name, numbers, words quoted from the file), so
// that a caller can show it in the user's language: the number is the string tables' key
// (SpectrumFileReason::TooLarge is S0605 in both tables, TextId 605), and the English text here is
// the en.ini text, which a test holds them to. The batch tool shows the English text; the analyzer
// takes the chosen language's text of the same number and fills in the same arguments.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// name, string number, English text with %1, %2, ... for the arguments in order.
#define VELORIN_SPECTRUM_FILE_REASONS(R)                                                                     \
    /* A refusal as a whole: the file's name and the reason. */                                              \
    R(CannotRead, 600, "cannot read '%1': %2")                                                               \
    R(FileRefused, 601, "'%1': %2")                                                                          \
    /* The file itself. */                                                                                   \
    R(SystemReason, 602, "%1")                                                                               \
    R(IsFolder, 603, "it is a folder, not a file")                                                           \
    R(NotRegularFile, 604, "it is not a regular file (a device, a pipe or a socket)")                        \
    R(TooLarge, 605, "it is larger than %1 MiB, more than any spectrum file")                                \
    R(ChangedWhileRead, 606, "the file changed while it was being read")                                     \
    /* Every layout. */                                                                                      \
    R(NotSpectrumFile, 610,                                                                                  \
      "it is not a spectrum file: neither N42, IAEA SPE, CSV or text, nor ORTEC CHN or SPC, nor Canberra "   \
      "CNF")                                                                                                 \
    R(NoChannels, 611, "it holds no channels")                                                               \
    R(TooManyChannels, 612, "it has %1 channels, more than %2")                                              \
    R(LiveLongerThanReal, 613, "the live time %1 s is longer than the real time %2 s")                       \
    R(LiveTimeNegative, 614, "the live time %1 is negative")                                                 \
    R(RealTimeNegative, 615, "the real time %1 is negative")                                                 \
    R(LiveTimeNotFinite, 616, "the live time %1 is not a finite number of seconds")                          \
    R(RealTimeNotFinite, 617, "the real time %1 is not a finite number of seconds")                          \
    R(LiveTimeUnreadable, 618, "the live time '%1' is not a number of seconds")                              \
    R(RealTimeUnreadable, 619, "the real time '%1' is not a number of seconds")                              \
    R(CountUnreadable, 620,                                                                                  \
      "channel %1 holds '%2', not a number of counts (whole or decimal, not negative, within 64 bits)")      \
    R(CountNotWhole, 621, "channel %1 holds %2, not a whole number of counts")                               \
    R(CountsStoredAsReal, 622, "it is an ORTEC SPC file of real numbers, not of whole counts")               \
    R(TooManyRemarks, 623, "it holds more than %1 remarks")                                                  \
    /* XML: N42.42-2012 and N42.42-2006. */                                                                  \
    R(XmlBroken, 630, "the XML is broken at line %1: %2")                                                    \
    R(XmlDtd, 631, "it holds a DTD (document type declaration), which no spectrum file needs")               \
    R(XmlEntity, 632, "it holds an entity reference")                                                        \
    R(XmlNoElement, 633, "it holds no XML element")                                                          \
    R(XmlTooDeep, 634, "its elements nest more than %1 deep")                                                \
    R(XmlRootUnknown, 635,                                                                                   \
      "its root element is %1, neither RadInstrumentData (N42.42-2012) nor N42InstrumentData "               \
      "(N42.42-2006)")                                                                                       \
    R(XmlRootNamespace, 636, "its root %1 is in the namespace '%2', not in the N42 namespace %3")            \
    R(XmlElementTwice, 637, "%1 appears twice in one %2")                                                    \
    R(XmlTextOnly, 638, "%1 holds an element where only text belongs")                                       \
    R(N42DetectorIdTwice, 639, "two RadDetectorInformation elements have the id %1")                         \
    R(N42TooManyDetectors, 640, "it describes more than %1 detectors")                                       \
    R(N42MeasurementIdTwice, 641, "two RadMeasurement elements have the id %1")                              \
    R(N42TooManyMeasurements, 642, "it holds more than %1 measurements")                                     \
    R(N42DurationUnreadable, 643, "%1 '%2' is not a duration such as PT12.5S")                               \
    R(N42CountedZeroRun, 644, "the counted zeroes of ChannelData end in a 0 without its run length")         \
    R(N42NoMeasurement, 645, "it holds no %1")                                                               \
    R(N42NoForeground, 646, "it holds %1 measurements and none of class Foreground")                         \
    R(N42NoSpectrum, 647, "the measurement %1 holds no Spectrum")                                            \
    R(N42NoChannelData, 648, "its Spectrum holds no ChannelData")                                            \
    R(N42UnknownCompression, 649,                                                                            \
      "its ChannelData is compressed as '%1', which is not read (only None and CountedZeroes)")              \
    R(N42DetectorMissing, 650, "the spectrum refers to the detector %1, which the file does not describe")   \
    R(N42DetectorSizeUnreadable, 651, "the detector's size '%1' is not a number of centimetres")             \
    /* IAEA SPE. */                                                                                          \
    R(SpeTimesNotOneLine, 660, "$MEAS_TIM: does not hold one line 'live real'")                              \
    R(SpeNoRange, 661, "$DATA: lacks its channel range 'first last'")                                        \
    R(SpeBadRange, 662, "$DATA: has the channel range '%1', not 'first last'")                               \
    R(SpeRangeNotFromZero, 663, "$DATA: begins at channel %1, not at 0")                                     \
    R(SpeCountMismatch, 664, "$DATA: 0 %1 names %2 channels, but it holds %3 counts")                        \
    R(SpeSectionTwice, 665, "the section %1 appears twice")                                                  \
    R(SpeValuesOnTagLine, 666,                                                                               \
      "the section %1 has values on its tag's line; they belong on the lines after it")                      \
    R(SpeNoData, 667, "it lacks the $DATA: section")                                                         \
    /* CSV and text. */                                                                                      \
    R(CsvChannelOutOfOrder, 670, "line %1 should hold channel %2, not '%3'")                                 \
    R(CsvColumnCount, 671, "line %1 has %2 columns, not %3")                                                 \
    R(CsvCountUnreadable, 672, "line %1 holds '%2' where a number of counts belongs")                        \
    R(CsvColumnsUnknown, 673,                                                                                \
      "the header names the columns %1; a spectrum has counts alone, channel and counts, energy and "        \
      "counts, or channel, energy and counts")                                                               \
    R(CsvTooManyColumns, 674, "line %1 has more than %2 columns")                                            \
    R(CsvAfterEmptyLine, 675, "line %1 follows an empty line")                                               \
    R(CsvEmptyColumnName, 676, "the header has an empty column name")                                        \
    R(CsvNoCounts, 677, "it holds no counts")                                                                \
    R(CsvUnknownColumns, 678,                                                                                \
      "line %1 has %2 columns without a header, which are not channel, energy and counts")                   \
    R(CsvFirstColumnUnknown, 679,                                                                            \
      "its first column is neither the channels 0, 1, 2, … nor rising energies (line %1: '%2')")             \
    /* ORTEC CHN and SPC, Canberra CNF. */                                                                   \
    R(BinaryCutShort, 690, "the %1 file is cut short: it ends after %2 bytes, and its header announces %3")  \
    R(BinaryChannelCount, 691, "the %1 file's header announces %2 channels")                                 \
    R(BinaryPointsOutside, 692, "the %1 file points to byte %2, beyond its end at byte %3")                  \
    R(CnfNoParameters, 693, "the Canberra CNF file has no block of acquisition parameters")                  \
    R(CnfNoChannelData, 694, "the Canberra CNF file has no block of channel data")                           \
    R(ChnFirstChannel, 695, "the ORTEC CHN file's counts begin at channel %1, not at 0")                     \
    R(CnfBlockMismatch, 696,                                                                                 \
      "the Canberra CNF file's directory points to byte %1, where that block does not begin")                \
    /* Notes: what was read past, dropped or chosen in a file that was taken. */                             \
    R(NoteMeasurementTaken, 700,                                                                             \
      "%1 file of %2 measurements: the first of class Foreground, %3 (number %4), was taken")                \
    R(NoteSpectrumTaken, 701,                                                                                \
      "the measurement %1 holds %2 spectra, one per detector: the first, of detector %3, was taken")         \
    R(NoteStartDropped, 702, "the start time '%1' is in no form this reader knows; it was left out")         \
    R(NoteEnergyColumn, 703,                                                                                 \
      "the column '%1' holds energies; it was read past, and the rows were taken as channels 0, 1, 2, …")    \
    R(NoteEnergyColumnUnnamed, 704,                                                                          \
      "the first column holds energies, not channels; it was read past, and the rows were taken as "         \
      "channels 0, 1, 2, …")                                                                                 \
    R(NoteChannelsFromOne, 705, "the channels are numbered from 1: the first row was taken as channel 0")    \
    R(NoteCountNotWhole, 706,                                                                                \
      "channel %1 holds %2, not a whole number of counts: the spectrum can be compared, not opened or "      \
      "added")                                                                                               \
    R(NoteCountsReal, 707,                                                                                   \
      "the counts are stored as real numbers: the spectrum can be compared, not opened or added")            \
    R(NoteCodePage1250, 708, "the text is not UTF-8; it was read as Windows-1250 (Central European)")        \
    R(NoteLinesReadPast, 709, "%1 lines before the counts were read past as comments")                       \
    /* What the analyzer's Open and Compare take. */                                                         \
    R(OpenTakes4096OrMultiple, 720,                                                                          \
      "%1: %2 file of %3 channels; Open takes 4096 channels or a multiple of 4096: use Compare with a "      \
      "spectrum… to show it")                                                                                \
    R(OpenCountsNotWhole, 721,                                                                               \
      "%1: %2 file whose counts are not whole numbers; Open takes whole counts only: use Compare with a "    \
      "spectrum… to show it")                                                                                \
    R(CompareChannelRange, 722, "%1: %2 file of %3 channels; Compare takes 64 to 65536 channels")            \
    R(OpenCombinedChannels, 723,                                                                             \
      "the file's %1 channels were combined into 4096, each %2 neighbouring channels added")                 \
    R(OpenTableLastChannel, 724,                                                                             \
      "%1: its channel 4096 holds %2 counts, and the analyzer has the channels 0 to 4095 only")              \
    R(FileRecognised, 725, "%1: %2 file of %3 channels")

enum class SpectrumFileReason : int {
#define VELORIN_SPECTRUM_FILE_REASON(name, number, english) name = number,
    VELORIN_SPECTRUM_FILE_REASONS(VELORIN_SPECTRUM_FILE_REASON)
#undef VELORIN_SPECTRUM_FILE_REASON
};

inline constexpr SpectrumFileReason AllSpectrumFileReasons[] = {
#define VELORIN_SPECTRUM_FILE_REASON(name, number, english) SpectrumFileReason::name,
    VELORIN_SPECTRUM_FILE_REASONS(VELORIN_SPECTRUM_FILE_REASON)
#undef VELORIN_SPECTRUM_FILE_REASON
};

// One reason with its arguments, each already a text (numbers with "." as the decimal separator,
// words quoted from a file at most 20 characters long).
struct SpectrumFileMessage {
    SpectrumFileReason Reason = SpectrumFileReason::NotSpectrumFile;
    QStringList Args;

    bool operator==(const SpectrumFileMessage&) const = default;
};

// A text of one language for each reason: the English text, or a string table's.
using SpectrumFileTexts = std::function<QString(SpectrumFileReason)>;

// The English text of the reason, with its %1, %2, ... unfilled.
QString EnglishTemplate(SpectrumFileReason reason);

// The template with %1 to %9 replaced by the arguments in one pass: an argument that itself
// holds "%1" is not filled again. A number without its argument stays as it is.
QString FillTemplate(const QString& text, const QStringList& args);

// The message in the language of `texts`, or in English.
QString MessageText(const SpectrumFileMessage& message, const SpectrumFileTexts& texts);
QString EnglishText(const SpectrumFileMessage& message);

// Makes a message from a reason and arguments of any kind QString::number or QString takes.
inline QString MessageArg(const QString& text) {
    return text;
}
inline QString MessageArg(const char* text) {
    return QString::fromUtf8(text);
}
template <class Number> QString MessageArg(Number number) {
    return QString::number(number);
}
template <class... Args> SpectrumFileMessage Message(SpectrumFileReason reason, const Args&... args) {
    return SpectrumFileMessage{reason, QStringList{MessageArg(args)...}};
}
