#pragma once
// The simulation engine's process-wide state and operations: working interaction table,
// the three sources, the photon history and the detector response.
#include <array>
#include <cstdint>
#include <string>

#include "engine/AnalyzerState.h"
#include "engine/Random.h"
#include "engine/Types.h"

// ---- Sources -------------------------------------------------------------------------------
inline constexpr int LinesPerSource = 10;

struct SourceRecord {
    bool Enabled = false;                      // in front of the shield; only the bench writes it
    double Activity = 0.0;                     // decays per analyzer pass
    double Position[3] = {0.0, 0.0, 0.0};      // x, y, z in cm
    double LineEnergy[LinesPerSource] = {};    // MeV; unused slots 0
    double LineIntensity[LinesPerSource] = {}; // photons per decay; unused slots 0
};

// Index into Sources; the order is also the order of the line draw.
enum SourceIndex : int { UnknownSource = 0, Cs137Source = 1, Co60Source = 2 };

extern std::array<SourceRecord, 3> Sources;
extern int32_t TotalActivity;  // sum of the truncated activities of the enabled sources
extern double PixelsPerCm;     // bench drawing scale, 10.0 after start-up
extern std::string ProgramDir; // the executable's folder, ending with '/' (on Windows '\')
extern std::string UserName;   // "user", shown in the bench caption

void SetDefaultSources();      // defaults of every record, then seeds the generator from the clock
void RecomputeTotalActivity(); // after every change of an Enabled flag
PhotonState DrawGammaLine();   // energy and start point of one decay (one uniform draw)
PhotonState DrawGammaLine(RandomGenerator& random);

// ---- Interaction data ----------------------------------------------------------------------
// One row of the reduced table the transport reads; coefficients in cm^2/g.
struct WorkingRow {
    double Energy = 0.0; // MeV
    double Incoherent = 0.0;
    double Photoelectric = 0.0;
    double Pair = 0.0; // pair production in the nuclear plus the electron field
};
inline constexpr int WorkingRows = 95;
extern std::array<WorkingRow, WorkingRows> WorkingTable; // filled by BuildWorkingTable

void BuildWorkingTable();
InteractionCoefficients InterpolateCoefficients(double energyMeV);

// The interval [i, i+1] used at an energy: the smallest i in 0..93 whose upper row reaches the
// energy. Both return WorkingRows - 1 (94) when no row does, i.e. above the last row's energy
// (there the interpolation holds the last row's values). FindInterval is the fast search the
// interpolation uses; FindIntervalLinear is the plain upward search from row 0 that defines it.
int FindInterval(double energyMeV);
int FindIntervalLinear(double energyMeV);

// ---- Start-up and shutdown -----------------------------------------------------------------
void EngineStartup();  // BuildWorkingTable, SetDefaultSources, PixelsPerCm := 10.0
void EngineShutdown(); // releases ProgramDir and UserName

// ---- Photon history and detector response ---------------------------------------------------
inline constexpr double CrystalDensity = 3.66;      // g/cm^3, sodium iodide
inline constexpr double ElectronRestEnergy = 0.511; // MeV, also the annihilation photon's energy
inline constexpr double PairThreshold = 1.022;      // MeV, two electron rest energies

// Follows one photon from its source to the end of its life in the analyzer's crystal.
void TrackPhoton(AnalyzerState& analyzer);

// How one history ended; TrackPhoton is TrackPhotonHistory with the answer dropped.
enum class HistoryEnd {
    NoActivity,       // TotalActivity 0: nothing drawn, nothing changed
    SourceTooClose,   // the start point lies inside the crystal; the analyzer was told
    Missed,           // the path does not enter the crystal through an end face
    NothingDeposited, // entered, but left (or had energy 0) without an interaction
    Counted,          // energy deposited and handed to DetectorResponse
};
HistoryEnd TrackPhotonHistory(AnalyzerState& analyzer);
// The same history drawing from `random`: a batch thread's own generator with its own analyzer.
// Apart from the generator it reads only data that nothing changes during a run (the sources,
// TotalActivity and the working table), so threads may run it side by side.
HistoryEnd TrackPhotonHistory(AnalyzerState& analyzer, RandomGenerator& random);

// The steps of a history, each as the history uses it, drawing from ProcessRandom.
PhotonState EmitPhoton(const DetectorGeometry& geometry); // Energy -1.0: start inside
void AimAtDetector(const DetectorGeometry& geometry, PhotonState& photon);
void IsotropicDirection(PhotonState& photon);
bool InsideDetector(const PhotonState& photon, const DetectorGeometry& geometry);
// Moves the photon to the plane of the nearer end face along its path; the result is that
// distance in cm when the plane is met within the radius (the photon enters), else 0 (a miss).
double DistanceToDetector(const DetectorGeometry& geometry, PhotonState& photon);
void AdvancePhoton(PhotonState& photon, double pathCm);
double FreeFlightLength(double totalCm2PerGram, double u); // cm, exponential free path
void ComptonScatter(PhotonState& photon, double& depositedEnergy);
void RotateDirection(PhotonState& photon, double mu);
PhotonState PairProduction(PhotonState& photon, double& depositedEnergy);

// Kahn's rejection method: the ratio eta >= 1 of the photon energies before and after one
// Compton scattering, for m = 0.511 / E (E in MeV). Three draws per attempt.
double KleinNishinaEnergyRatio(double m);
// The cosine of the scattering angle belonging to eta and m, kept within [-1, 1].
double ScatteringCosine(double eta, double m);

int32_t DetectorResponse(SpectrumCounters& spectrum, double energyMeV, double resolutionCoefficient,
                         double channelOffset, double channelGain);
int32_t DetectorResponse(SpectrumCounters& spectrum, double energyMeV, double resolutionCoefficient,
                         double channelOffset, double channelGain, RandomGenerator& random);
// The standard normal deviate DetectorResponse smears with (exponential-envelope rejection).
double StandardNormalDeviate();
