#pragma once
// Every heap allocation of the engine's test program is counted (HeapAllocations.cpp replaces
// the global operator new), so that a test can tell that a piece of code allocates nothing.

// The number of heap allocations the program has made so far.
long long HeapAllocationCount();
