// The measurements: distances, angles, areas, circle measures and trigonometric numbers.
#pragma once

#include "model/figure.h"
#include "platform/alerts.h"

namespace ov {

// Every measurement writes only value and chk of its result. An invalid input sets chk to 0
// and leaves the old value (folded into the measure's range where a routine says so).
// A result marked "chk unchanged" keeps the marker the validity analysis gave it.

// Distances.
// From P to its foot on the line.
void PointLineDistance(const PointRec& p, const LineRec& line, NumberRec& out);
// |distance from P to the centre - radius|.
void PointCircleDistance(const PointRec& p, const CircleRec& c, NumberRec& out);
// The distance of parallel lines (unit directions within 0.01, so opposite directions do not
// count); 0 with chk unchanged for lines that are not parallel.
void LineLineDistance(const LineRec& l, const LineRec& m, NumberRec& out);
// Distance from the centre to the line minus the radius: negative when the line cuts.
void LineCircleDistance(const LineRec& l, const CircleRec& c, NumberRec& out);
// The gap between two circles, 0 when they meet, cross or nest.
void CircleCircleDistance(const CircleRec& c1, const CircleRec& c2, NumberRec& out);

// Angles in degrees.
// Angle ABC at B in [0, 180); 0 when A or C is within Eps of B.
void UnsignedAngle(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out);
// Angle from ray BA to ray BC, counter-clockwise positive, in (-180, 180]. Shows "Error in Angle"
// when neither turn reproduces the second ray.
void SignedAngle(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out,
                 Alerts& alerts);
// |SignedAngle| in [0, 180]; an invalid result keeps the absolute value of its old value.
void AbsAngle(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out,
              Alerts& alerts);
// SignedAngle in [0, 360); an invalid result's old value gets 360 added when negative.
void FullAngle(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out,
               Alerts& alerts);
// The acute angle between two lines in [0, 90]; an invalid result's old value is folded into
// [0, 90] as well.
void LineAngle(const LineRec& l, const LineRec& m, NumberRec& out);

// Areas.
void TriangleArea(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out);
// Positive when A, B, C run counter-clockwise.
void SignedTriangleArea(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out);

// Circle measures.
void Circumference(const CircleRec& c, NumberRec& out);
void CircleRadius(const CircleRec& c, NumberRec& out);

// Trigonometric functions of a number in degrees; a valid result keeps its chk. n may be the
// same record as out. Arguments too large to mean an angle give an invalid result that keeps
// its old value.
void SinDeg(const NumberRec& n, NumberRec& out);
void CosDeg(const NumberRec& n, NumberRec& out);
// Invalid with value 0 when n, rounded half to even, is a multiple of 90 (0 included).
void TanDeg(const NumberRec& n, NumberRec& out);

// Runs step `step` when its code is a measurement code; other codes change nothing. A result
// that is not a finite number makes the output invalid and keeps its old value.
void ExecuteMeasureStep(Figure& fig, int step, Alerts& alerts);

}  // namespace ov
