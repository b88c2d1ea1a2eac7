// Gallery figures of circles, tangents and angle constructions.
#include "examples/example_parts.h"

namespace ov::testing::examples {

std::vector<ExampleFigure> GeometryFigures() {
    return {};
}

}  // namespace ov::testing::examples
