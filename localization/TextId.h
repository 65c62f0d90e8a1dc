#pragma once
// The names of the string tables' numbers: LangStr(TextId::Stop) reads as what it shows. The
// number is the key's: TextId::Stop is S0219 in both tables. One list feeds the enumeration and
// AllTextIds, which the tests hold against both tables.
#include <cstdint>

#define VELORIN_TEXT_IDS(TEXT)                                                                               \
    TEXT(LanguageName, 0)                                                                                    \
    TEXT(Ok, 1)                                                                                              \
    TEXT(Cancel, 2)                                                                                          \
    TEXT(Help, 4)                                                                                            \
    TEXT(Exit, 5)                                                                                            \
    TEXT(EraseSpectrumQuestion, 6)                                                                           \
    TEXT(ErrorTitle, 7)                                                                                      \
    TEXT(ExitQuestion, 8)                                                                                    \
    TEXT(ConfirmationTitle, 9)                                                                               \
    TEXT(Hide, 10)                                                                                           \
    TEXT(SourcesMenu, 20)                                                                                    \
    TEXT(AcceleratorMenu, 21)                                                                                \
    TEXT(InformationTitle, 22)                                                                               \
    TEXT(Back, 25)                                                                                           \
    TEXT(Manual, 26)                                                                                         \
    TEXT(About, 27)                                                                                          \
    TEXT(OutAll, 28)                                                                                         \
    TEXT(Detector, 29)                                                                                       \
    TEXT(SpectrumTab, 30)                                                                                    \
    TEXT(Geometry, 31)                                                                                       \
    TEXT(AutoFullScale, 32)                                                                                  \
    TEXT(SwitchOn, 34)                                                                                       \
    TEXT(SwitchOff, 35)                                                                                      \
    TEXT(DetectorDistance, 36)                                                                               \
    TEXT(DetectorParameters, 37)                                                                             \
    TEXT(GammaEnergies, 38)                                                                                  \
    TEXT(Unknown, 39)                                                                                        \
    TEXT(BeamOn, 40)                                                                                         \
    TEXT(Tasks, 42)                                                                                          \
    TEXT(UsersGuide, 43)                                                                                     \
    TEXT(MoveDetector, 48)                                                                                   \
    TEXT(SwitchOnDetector, 49)                                                                               \
    TEXT(SwitchOffDetector, 50)                                                                              \
    TEXT(ShowDetector, 51)                                                                                   \
    TEXT(SourceTooClose, 55)                                                                                 \
    TEXT(DetectorHeading, 60)                                                                                \
    TEXT(SourcesHeading, 61)                                                                                 \
    TEXT(AcceleratorHeading, 62)                                                                             \
    TEXT(ProgramTitle, 200)                                                                                  \
    TEXT(Start, 203)                                                                                         \
    TEXT(Clear, 204)                                                                                         \
    TEXT(Region, 205)                                                                                        \
    TEXT(Accept, 206)                                                                                        \
    TEXT(Total, 207)                                                                                         \
    TEXT(Background, 208)                                                                                    \
    TEXT(Net, 209)                                                                                           \
    TEXT(Cursor, 210)                                                                                        \
    TEXT(Content, 211)                                                                                       \
    TEXT(PeakPosition, 212)                                                                                  \
    TEXT(Timing, 213)                                                                                        \
    TEXT(DetectorType, 214)                                                                                  \
    TEXT(DetectorParametersHeading, 215)                                                                     \
    TEXT(HeightCm, 216)                                                                                      \
    TEXT(DiameterCm, 217)                                                                                    \
    TEXT(CentrePosition, 218)                                                                                \
    TEXT(Stop, 219)                                                                                          \
    TEXT(Scintillator, 220)                                                                                  \
    TEXT(Semiconductor, 221)                                                                                 \
    TEXT(CouldNot, 222)                                                                                      \
    TEXT(Select, 223)                                                                                        \
    TEXT(WaitProcessing, 224)                                                                                \
    TEXT(PictureSaved, 254)                                                                                  \
    TEXT(SavePicture, 255)                                                                                   \
    TEXT(EnterId, 256)                                                                                       \
    TEXT(EnterIdTitle, 257)                                                                                  \
    TEXT(AboutTitle, 401)                                                                                    \
    TEXT(ProductName, 403)                                                                                   \
    TEXT(VersionLine, 404)                                                                                   \
    TEXT(ProgramComment, 407)                                                                                \
    TEXT(SaveSpectrumItem, 500)                                                                              \
    TEXT(SaveSpectrumTitle, 501)                                                                             \
    TEXT(N42FileType, 502)                                                                                   \
    TEXT(SpeFileType, 503)                                                                                   \
    TEXT(CsvFileType, 504)                                                                                   \
    TEXT(DetectorRemark, 505)                                                                                \
    TEXT(SourceRemark, 506)                                                                                  \
    TEXT(NoSource, 507)                                                                                      \
    TEXT(SpectrumSaved, 508)                                                                                 \
    TEXT(StatisticsTab, 520)                                                                                 \
    TEXT(LogarithmicScale, 521)                                                                              \
    TEXT(TimesHeading, 522)                                                                                  \
    TEXT(RealTime, 523)                                                                                      \
    TEXT(LiveTime, 524)                                                                                      \
    TEXT(WholeSpectrumHeading, 525)                                                                          \
    TEXT(TotalCounts, 526)                                                                                   \
    TEXT(CountRate, 527)                                                                                     \
    TEXT(RegionHeading, 528)                                                                                 \
    TEXT(RegionChannels, 529)                                                                                \
    TEXT(GrossG, 530)                                                                                        \
    TEXT(BackgroundB, 531)                                                                                   \
    TEXT(NetN, 532)                                                                                          \
    TEXT(NetWithSigma, 533)                                                                                  \
    TEXT(NetRate, 534)                                                                                       \
    TEXT(Centroid, 535)                                                                                      \
    TEXT(Fwhm, 536)                                                                                          \
    TEXT(NoRegionAccepted, 537)                                                                              \
    TEXT(DeadTime, 540)                                                                                      \
    TEXT(GaussianFit, 541)                                                                                   \
    TEXT(FitCentroid, 542)                                                                                   \
    TEXT(PeakArea, 543)                                                                                      \
    TEXT(ChiSquarePerNdf, 544)                                                                               \
    TEXT(Folder, 550)                                                                                        \
    TEXT(OpenSpectrumItem, 560)                                                                              \
    TEXT(CompareItem, 561)                                                                                   \
    TEXT(RemoveComparison, 562)                                                                              \
    TEXT(OpenSpectrumTitle, 563)                                                                             \
    TEXT(CompareTitle, 564)                                                                                  \
    TEXT(AllFilesType, 565)                                                                                  \
    TEXT(StopBeforeOpening, 566)                                                                             \
    TEXT(ReplaceSpectrumQuestion, 567)                                                                       \
    TEXT(OpenTakes4096Channels, 568)                                                                         \
    TEXT(ComparisonChannelRange, 569)                                                                        \
    TEXT(SpectrumFileName, 570)                                                                              \
    TEXT(ScaledToLiveTime, 571)                                                                              \
    TEXT(ScaledToEqualCounts, 572)                                                                           \
    TEXT(Unscaled, 573)                                                                                      \
    TEXT(ChannelTooLarge, 574)                                                                               \
    TEXT(SeveralSpectraTaken, 575)                                                                           \
    TEXT(RemoveRegion, 700)                                                                                  \
    TEXT(TimingByLiveTime, 701)                                                                              \
    TEXT(TimingRow, 702)                                                                                     \
    TEXT(TimingOnRealTime, 703)                                                                              \
    TEXT(TimingOnLiveTime, 704)                                                                              \
    TEXT(NoTiming, 705)                                                                                      \
    TEXT(RealTimingRemark, 706)                                                                              \
    TEXT(LiveTimingRemark, 707)                                                                              \
    TEXT(NoTimingRemark, 708)                                                                                \
    TEXT(ElapsedTimes, 709)                                                                                  \
    TEXT(AllSpectrumFilesType, 710)                                                                          \
    TEXT(TimesRemark, 711)                                                                                   \
    TEXT(RegionRemark, 712)                                                                                  \
    TEXT(NoRegionRemark, 713)

enum class TextId : int32_t {
#define VELORIN_TEXT_ENUMERATOR(name, number) name = number,
    VELORIN_TEXT_IDS(VELORIN_TEXT_ENUMERATOR)
#undef VELORIN_TEXT_ENUMERATOR
};

inline constexpr TextId AllTextIds[] = {
#define VELORIN_TEXT_LISTED(name, number) TextId::name,
    VELORIN_TEXT_IDS(VELORIN_TEXT_LISTED)
#undef VELORIN_TEXT_LISTED
};
