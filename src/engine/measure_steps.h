// The measurements: distances, angles, areas, circle measures and trigonometric numbers.
#pragma once

#include "model/figure.h"
#include "platform/alerts.h"

namespace ov {

// Angle ABC at B in degrees, in [0, 180); 0 when A or C is within Eps of B.
void UnsignedAngle(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out);
// Angle from ray BA to ray BC, counter-clockwise positive, in (-180, 180]. Shows "Error in Angle"
// when neither turn reproduces the second ray.
void SignedAngle(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out,
                 Alerts& alerts);
void PointLineDistance(const PointRec& p, const LineRec& line, NumberRec& out);

// Runs step `step` when its code is a measurement code; other codes change nothing.
void ExecuteMeasureStep(Figure& fig, int step, Alerts& alerts);

}  // namespace ov
