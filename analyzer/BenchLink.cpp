#include "analyzer/BenchLink.h"

BenchLink& TheBenchLink() {
    static BenchLink link;
    return link;
}
