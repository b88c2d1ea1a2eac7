// The point constructions and the point family of steps.
#pragma once

#include "model/figure.h"

namespace ov {

// Each construction reads its inputs and writes only x, y and chk of out; a failure sets chk
// to 0 and leaves x and y. Inputs may be the same record as out.
void Circumcentre(const PointRec& a, const PointRec& b, const PointRec& c, PointRec& out);
void Incentre(const PointRec& a, const PointRec& b, const PointRec& c, PointRec& out);
void Centroid(const PointRec& a, const PointRec& b, const PointRec& c, PointRec& out);
void Orthocentre(const PointRec& a, const PointRec& b, const PointRec& c, PointRec& out);
void Excentre(const PointRec& a, const PointRec& b, const PointRec& c, PointRec& out);
void NinePointCentre(const PointRec& a, const PointRec& b, const PointRec& c, PointRec& out);
void DivideSegment(const PointRec& a, const PointRec& b, const NumberRec& m, const NumberRec& n,
                   PointRec& out);
void ExtendSegment(const PointRec& a, const PointRec& b, const NumberRec& t, PointRec& out);
void RotatePoint(const PointRec& p, const PointRec& o, const NumberRec& degrees, PointRec& out);
void ReflectInLine(const PointRec& p, const LineRec& line, PointRec& out);
void ReflectInPoint(const PointRec& p, const PointRec& o, PointRec& out);
void InvertInCircle(const PointRec& p, const CircleRec& c, PointRec& out);
void ComplexAdd(const PointRec& z1, const PointRec& z2, PointRec& out);
void ComplexSub(const PointRec& z1, const PointRec& z2, PointRec& out);
void ComplexMul(const PointRec& z1, const PointRec& z2, PointRec& out);
void ComplexDiv(const PointRec& z1, const PointRec& z2, PointRec& out);
void ComplexRecip(const PointRec& z, PointRec& out);
void ComplexPow(const PointRec& z, const NumberRec& n, PointRec& out);
void PointFromXY(const NumberRec& x, const NumberRec& y, PointRec& out);

// Runs step `step` when its code is a point code (intersections included); other codes change
// nothing. A result that is not a finite number makes the output invalid.
void ExecutePointStep(Figure& fig, int step);

}  // namespace ov
