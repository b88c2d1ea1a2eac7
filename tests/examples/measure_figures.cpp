// Gallery figures of measurements, formulas, complex numbers and traced loci.
#include "examples/example_parts.h"

namespace ov::testing::examples {

std::vector<ExampleFigure> MeasureFigures() {
    return {};
}

}  // namespace ov::testing::examples
