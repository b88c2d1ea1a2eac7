// The circle constructions and the circle family of steps.
#pragma once

#include "model/figure.h"

namespace ov {

// Each construction reads its inputs and writes only center, radius and chk of out; a failure
// sets chk to 0 and leaves center and radius. A valid circle may have radius 0.

// Invalid for a negative (or not a number) radius.
void CircleCentreRadius(const PointRec& o, const NumberRec& r, CircleRec& out);
void CircleCentrePoint(const PointRec& o, const PointRec& p, CircleRec& out);
void Circumcircle(const PointRec& a, const PointRec& b, const PointRec& c, CircleRec& out);
// The circle on the segment between L's end points as diameter, whatever L's kind.
void DiameterCircle(const LineRec& line, CircleRec& out);
void Incircle(const PointRec& a, const PointRec& b, const PointRec& c, CircleRec& out);
// The excircle opposite A, touching side BC.
void Excircle(const PointRec& a, const PointRec& b, const PointRec& c, CircleRec& out);
void NinePointCircle(const PointRec& a, const PointRec& b, const PointRec& c, CircleRec& out);

// Runs step `step` when its code is a circle code; other codes ("CALC" among them) change
// nothing. A result that is not a finite number makes the output invalid with its old
// centre and radius.
void ExecuteCircleStep(Figure& fig, int step);

}  // namespace ov
