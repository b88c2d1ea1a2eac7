// The construction file of a figure built in code, field for field, so that the builder's
// figures can be written as files (the example files among them).
#pragma once

#include "io/construction_writer.h"
#include "model/figure.h"

namespace ov::testing {

// Every stored field of the tables up to their counts, the steps with their five slots and a
// "REV" line for each step whose solution order is swapped.
ConstructionFile FileOf(const Figure& fig);

}  // namespace ov::testing
