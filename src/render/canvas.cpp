// The recording canvas.
#include "render/canvas.h"

#include "model/fixed_text.h"

namespace ov {

void RecordingCanvas::Clear(Rgb background) {
    ++clears;
    calls.clear();  // nothing drawn before shows any more
    Add(Op::Clear, {}, {}, 0, background);
}

RecordingCanvas::Call& RecordingCanvas::Add(Op op, Vec2 a, Vec2 b, double radius, Rgb c) {
    Call& call = calls.emplace_back();
    call.op = op;
    call.a = a;
    call.b = b;
    call.radius = radius;
    call.color = c;
    call.lineWidth = lineWidth;
    return call;
}

void RecordingCanvas::WriteText(std::string_view utf8, bool endLine) {
    Call& call = Add(Op::Text, cursor, {}, 0, textColor);
    call.text = utf8;
    call.endLine = endLine;
    // A nominal fixed-pitch advance: half an em per character, a point taken as a pixel.
    const double worldPerPixel = viewport.widthPx > 0 ? 2 * viewport.maxX / viewport.widthPx : 0;
    if (endLine) {
        cursor = {lineStart.x, cursor.y - fontSize * 1.2 * worldPerPixel};
        lineStart = cursor;
    } else {
        cursor.x += static_cast<double>(CharCount(utf8)) * fontSize / 2 * worldPerPixel;
    }
}

}  // namespace ov
