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
// nothing. Inputs are read by the index of each slot, in the kind the code prescribes; an index
// outside its table reads as an undefined object, an output index outside the table makes the
// step do nothing. A result that is not a finite number makes the output invalid with its
// coordinates kept. "PC2" and "PC3" use CurrentStep and CurrentOutputs, which the dispatcher
// sets before it calls.
void ExecutePointStep(Figure& fig, int step);

}  // namespace ov
