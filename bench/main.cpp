// Velorin: a teaching simulator of a gamma-ray spectroscopy laboratory.
#include "bench/Startup.h"

int main(int argc, char** argv) {
    return RunVelorin(argc, argv);
}
