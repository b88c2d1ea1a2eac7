// The line constructions and the line family of steps.
#pragma once

#include "model/figure.h"
#include "platform/alerts.h"

namespace ov {

// Each construction reads its inputs and writes only p1, p2, dir and chk of its output lines;
// with an invalid input every output gets chk 0 and nothing else changes. A valid line always
// has a unit dir.

// The line through P with L's direction: p1 = P, p2 = P + dir.
void ParallelThrough(const LineRec& line, const PointRec& p, LineRec& out);
// The perpendicular from P on L (p1 = P, p2 = the foot, dir = L's dir turned by +90 degrees)
// and the foot as a point of its own. The input line may be the output line.
void PerpendicularAndFoot(const LineRec& line, const PointRec& p, LineRec& out, PointRec& foot);
// The two tangents from P to C, p1 = P and dir pointing away from the circle: out1 touches
// on the left of the way from P to the centre, out2 on the right. Both invalid when P lies
// inside the circle by more than Eps; a point on the circle gives its tangent twice.
void TangentsFromPoint(const PointRec& p, const CircleRec& c, LineRec& out1, LineRec& out2);
// One common tangent of two circles, p1 at the touching point on C1. Case k: 0 and 3 cross
// between the circles (3 touches C1 on the left of the centre line, 0 on the right), 1 and 2
// do not (1 left, 2 right). Invalid for concentric circles, a tangent that does not exist
// or k outside 0..3.
void CommonTangent(const CircleRec& c1, const CircleRec& c2, int k, LineRec& out);
// The bisector of angle AVB from V through the incentre of A, V, B.
void AngleBisector(const PointRec& a, const PointRec& v, const PointRec& b, LineRec& out);
// The line from V turned from VA toward VB by m/n of the signed angle AVB; invalid for n = 0.
// The angle measure may show its "Error in Angle" message.
void AngleNSector(const PointRec& a, const PointRec& v, const PointRec& b, const NumberRec& n,
                  const NumberRec& m, LineRec& out, Alerts& alerts);

// Runs step `step` when its code is a line code; other codes change nothing. A result that is
// not a finite number makes the output invalid with its old geometry.
void ExecuteLineStep(Figure& fig, int step, Alerts& alerts);

}  // namespace ov
