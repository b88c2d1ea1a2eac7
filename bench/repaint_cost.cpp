// What a repaint of a window costs by its shape: the program's CPU time and the X server's for
// one repaint and flush of regions of one or more rectangles, and from them what a rectangle
// more costs in pixels. The window uses that price to choose the region it repaints.
//   orvanta_repaint_cost XSERVER_PID [FRAMES]   (on an X display, as window_probe.sh runs it);
//   FRAMES repaints of each shape in each of seven rounds, 1000 by default
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kWidth = 800, kHeight = 556, kTile = 32;

// Copies its picture as the drawing area does.
class Area : public QWidget {
  public:
    explicit Area(const QImage& picture) : picture_(picture) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        for (const QRect& r : event->region())
            p.drawImage(r.topLeft(), picture_, r);
    }

  private:
    const QImage& picture_;
};

double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// User and system time of a process from /proc, in milliseconds.
double ProcessMs(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(f, line);
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos) return 0;
    std::size_t pos = end + 2;
    long ticks = 0;
    for (int field = 3; field <= 15; ++field) {
        const std::size_t next = line.find(' ', pos);
        if (field >= 14) ticks += std::stol(line.substr(pos, next - pos));
        pos = next + 1;
    }
    return double(ticks) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

struct Shape {
    std::string name;
    QList<QRect> rects;  // rows of tiles or one rectangle, as the window repaints them
};

std::vector<Shape> Shapes() {
    std::vector<Shape> shapes;
    for (int side : {32, 128, 256, 400, kHeight})
        shapes.push_back({"square " + std::to_string(side), {QRect(0, 0, side, side)}});
    for (int n : {5, 10, 17}) {
        Shape s{"tiles x" + std::to_string(n), {}};
        for (int i = 0; i < n; ++i)
            s.rects.append(QRect(i * 40, i * kTile, kTile, kTile));
        shapes.push_back(s);
    }
    for (int n : {5, 17}) {
        Shape s{"rows 400 x" + std::to_string(n), {}};
        for (int i = 0; i < n; ++i)
            s.rects.append(QRect(0, i * kTile, 400, kTile));
        shapes.push_back(s);
    }
    return shapes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: orvanta_repaint_cost XSERVER_PID [FRAMES]\n", stderr);
        return 2;
    }
    const int server = std::atoi(argv[1]);
    const int frames = argc > 2 ? std::atoi(argv[2]) : 1000;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(QColor(192, 192, 192));
    Area area(picture);
    area.resize(kWidth, kHeight);
    area.show();
    for (int i = 0; i < 100; ++i)
        QCoreApplication::processEvents();

    // Rounds over all shapes, so that a busy moment of the machine spoils one round of each
    // at most; each shape's medians count.
    constexpr int kRounds = 7;
    const std::vector<Shape> shapes = Shapes();
    std::vector<std::vector<double>> own(shapes.size()), srv(shapes.size());
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            QRegion region;
            region.setRects(shapes[k].rects.constData(), int(shapes[k].rects.size()));
            const double own0 = CpuMs(), server0 = ProcessMs(server);
            for (int i = 0; i < frames; ++i)
                area.repaint(region);
            // The server has read the last one once a repaint of it could begin.
            area.repaint(region);
            own[k].push_back((CpuMs() - own0) * 1e3 / frames);
            srv[k].push_back((ProcessMs(server) - server0) * 1e3 / frames);
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };

    // Least squares over the shapes: time = base + perPixel * pixels + perRect * rectangles.
    std::vector<std::array<double, 4>> rows;  // pixels, rectangles, own µs, server µs
    std::printf("%-14s %5s %8s %12s %12s\n", "shape", "rects", "pixels", "own µs", "server µs");
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        double pixels = 0;
        for (const QRect& r : shapes[k].rects)
            pixels += double(r.width()) * r.height();
        rows.push_back({pixels, double(shapes[k].rects.size()), median(own[k]), median(srv[k])});
        std::printf("%-14s %5lld %8.0f %12.1f %12.1f\n", shapes[k].name.c_str(),
                    static_cast<long long>(shapes[k].rects.size()), pixels, rows.back()[2],
                    rows.back()[3]);
    }
    // Normal equations of the three-parameter fit on the sum of both times.
    double m[3][4] = {};
    for (const auto& r : rows) {
        const double x[3] = {1, r[0], r[1]}, y = r[2] + r[3];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                m[i][j] += x[i] * x[j];
            m[i][3] += x[i] * y;
        }
    }
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (r != c) {
                const double f = m[r][c] / m[c][c];
                for (int k = 0; k < 4; ++k)
                    m[r][k] -= f * m[c][k];
            }
    const double base = m[0][3] / m[0][0], perPixel = m[1][3] / m[1][1],
                 perRect = m[2][3] / m[2][2];
    std::printf("both together: %.1f µs a repaint + %.3f ns a pixel + %.2f µs a rectangle\n", base,
                perPixel * 1e3, perRect);
    std::printf("a rectangle costs as much as %.0f pixels\n", perRect / perPixel);
    return 0;
}
