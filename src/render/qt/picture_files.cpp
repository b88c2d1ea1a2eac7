// Picture files: PNG and GIF from the image, SVG and PDF from the drawing calls.
#include "render/qt/picture_files.h"

#include <QFile>
#include <QImageWriter>
#include <QList>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "render/png_encoder.h"
#include "render/print_style.h"
#include "render/qt/qt_canvas.h"

namespace ov {

namespace {

// Opens path for writing, lets write fill it, and closes it; false with the reason otherwise.
bool WriteFile(const QString& path, std::string& why, const std::function<void(QFile&)>& write) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = file.errorString().toStdString();
        return false;
    }
    write(file);
    file.close();
    if (file.error() == QFileDevice::NoError) return true;
    why = file.errorString().toStdString();
    return false;
}

// The index of every colour seen, in first-seen order, at most 256 of them. A table by a hash
// of the colour, verified on a hit, answers nearly every look-up with one load and a compare.
class ColourIndexes {
  public:
    // c's index (c opaque), a new colour taking the next; -1 for a 257th colour.
    int IndexOf(QRgb c) {
        Slot& slot = slots_[(c * 0x9e3779b1u) >> (32 - kSlotBits)];
        return slot.colour == c ? slot.index : Miss(c, slot);
    }

    std::vector<QRgb> colours;

  private:
    static constexpr int kSlotBits = 10;
    struct Slot {
        QRgb colour = 0;  // 0: empty, as every looked-up colour is opaque
        std::uint8_t index = 0;
    };

    // Kept out of the callers' loops, which it would only crowd.
    [[gnu::noinline]] int Miss(QRgb c, Slot& slot) {
        auto found = std::find(colours.begin(), colours.end(), c);
        if (found == colours.end()) {
            if (colours.size() == 256) return -1;
            found = colours.insert(found, c);
        }
        slot = {c, std::uint8_t(found - colours.begin())};
        return slot.index;
    }

    std::array<Slot, 1 << kSlotBits> slots_{};
};

// A figure is drawn in a few palette colours with nothing smoothed, so its picture goes out as
// colour indexes when it has at most 256 colours: the same pixels in a fraction of the bytes,
// which is most of what writing a PNG costs. False, with nothing to use, for more colours.
bool ToIndexes(const QImage& picture, std::vector<QRgb>& colours,
               std::unique_ptr<std::uint8_t[]>& indexes) {
    if (picture.format() != QImage::Format_RGB32) return false;
    const int width = picture.width(), height = picture.height();
    if (width <= 0 || height <= 0) return false;
    indexes = std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(width) * height);
    ColourIndexes table;
    // The colour of the pixel before, and its index: most pixels repeat it.
    QRgb last = *reinterpret_cast<const QRgb*>(picture.constScanLine(0));
    int lastIndex = table.IndexOf(last | 0xff000000u);
#ifdef __SSE2__
    // And the colour met before that: where lines cross a plain ground, sixteen pixels mostly
    // hold these two.
    QRgb second = last;
    int secondIndex = lastIndex;
    __m128i lastFour = _mm_set1_epi32(int(last)), secondFour = lastFour;
    __m128i lastBytes = _mm_set1_epi8(char(lastIndex)), secondBytes = lastBytes;
#endif
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const QRgb* const end = from + width;
        std::uint8_t* to = indexes.get() + std::size_t(y) * width;
#ifdef __SSE2__
        // Sixteen pixels at a time: those of the two colours take their indexes at once, and
        // the others are looked up after; most sixteen of a figure's picture are all of the
        // colour before.
        for (const QRgb* const sixteensEnd = from + (width & ~15); from != sixteensEnd;
             from += 16, to += 16) {
            _mm_prefetch(reinterpret_cast<const char*>(from) + 1024, _MM_HINT_T0);
            const auto* v = reinterpret_cast<const __m128i*>(from);
            const __m128i p0 = _mm_loadu_si128(v), p1 = _mm_loadu_si128(v + 1),
                          p2 = _mm_loadu_si128(v + 2), p3 = _mm_loadu_si128(v + 3);
            const __m128i last0 = _mm_cmpeq_epi32(p0, lastFour);
            const __m128i last1 = _mm_cmpeq_epi32(p1, lastFour);
            const __m128i last2 = _mm_cmpeq_epi32(p2, lastFour);
            const __m128i last3 = _mm_cmpeq_epi32(p3, lastFour);
            const __m128i all =
                _mm_and_si128(_mm_and_si128(last0, last1), _mm_and_si128(last2, last3));
            if (_mm_movemask_epi8(all) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to), lastBytes);
                continue;
            }
            // A byte of all ones for each pixel of the colour, sixteen bytes in pixel order.
            auto bytesOf = [](__m128i a, __m128i b, __m128i c, __m128i d) {
                return _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
            };
            const __m128i isLast = bytesOf(last0, last1, last2, last3);
            const __m128i isSecond =
                bytesOf(_mm_cmpeq_epi32(p0, secondFour), _mm_cmpeq_epi32(p1, secondFour),
                        _mm_cmpeq_epi32(p2, secondFour), _mm_cmpeq_epi32(p3, secondFour));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                             _mm_or_si128(_mm_and_si128(isLast, lastBytes),
                                          _mm_and_si128(isSecond, secondBytes)));
            auto other = ~unsigned(_mm_movemask_epi8(_mm_or_si128(isLast, isSecond))) & 0xffffu;
            QRgb met = second;
            for (; other != 0; other &= other - 1) {
                const int at = std::countr_zero(other);
                const int index = table.IndexOf(from[at] | 0xff000000u);
                if (index < 0) return false;
                to[at] = std::uint8_t(index);
                met = from[at];
            }
            // The colour the sixteen end in most likely goes on, and the one met before it.
            if (from[15] != last) met = last;
            if (met != second) {
                second = met;
                secondIndex = table.IndexOf(met | 0xff000000u);
                secondFour = _mm_set1_epi32(int(second));
                secondBytes = _mm_set1_epi8(char(secondIndex));
            }
            if (from[15] != last) {
                last = from[15];
                lastIndex = to[15];
                lastFour = _mm_set1_epi32(int(last));
                lastBytes = _mm_set1_epi8(char(lastIndex));
            }
        }
#endif
        for (; from != end; ++from, ++to) {
            if (*from != last) {
                const int index = table.IndexOf(*from | 0xff000000u);
                if (index < 0) return false;
                last = *from;
                lastIndex = index;
            }
            *to = std::uint8_t(lastIndex);
        }
#ifdef __SSE2__
        lastFour = _mm_set1_epi32(int(last));
        lastBytes = _mm_set1_epi8(char(lastIndex));
#endif
    }
    colours = std::move(table.colours);
    return true;
}

// Qt's PNG writer, for a picture of many colours, takes zlib's level from the quality:
// (100 - quality) * 9 / 91. Level 1, the fastest that compresses.
constexpr int kPngQuality = 80;

bool WritePng(const QImage& picture, const QString& path, std::string& why) {
    std::vector<QRgb> colours;
    std::unique_ptr<std::uint8_t[]> indexes;
    if (!ToIndexes(picture, colours, indexes)) {
        QImageWriter writer(path, "png");
        writer.setQuality(kPngQuality);
        if (writer.write(picture)) return true;
        why = writer.errorString().toStdString();
        return false;
    }
    std::vector<Rgb> palette;
    for (QRgb c : colours)
        palette.push_back({std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c))});
    const std::string bytes =
        EncodePng({picture.width(),
                   picture.height(),
                   palette,
                   {indexes.get(), std::size_t(picture.width()) * picture.height()},
                   picture.dotsPerMeterX()});
    return WriteFile(path, why,
                     [&](QFile& file) { file.write(bytes.data(), qint64(bytes.size())); });
}

bool WriteSvg(const CanvasTape& tape, QSize size, bool paper, const QString& path,
              std::string& why) {
    return WriteFile(path, why, [&](QFile& file) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(), size));
        svg.setTitle(QStringLiteral("Orvanta"));
        QtCanvas drawing(svg);
        drawing.SetPaper(paper);
        tape.Play(drawing);
        drawing.Finish();
    });
}

// The page's margin on every side, in millimetres.
constexpr double kPdfMarginMm = 15;

// One A4 page, the picture as large as fits inside the margin, centred across and at the top.
// Qt's PDF writer embeds the glyphs of the fonts it uses.
bool WritePdf(const CanvasTape& tape, QSize size, bool paper, const QString& path,
              std::string& why) {
    return WriteFile(path, why, [&](QFile& file) {
        QPdfWriter pdf(&file);
        pdf.setTitle(QStringLiteral("Orvanta"));
        pdf.setCreator(QStringLiteral("orvanta-cli"));
        // A point of the page is a pixel of the picture before it is fitted.
        pdf.setResolution(72);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                        QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                        QPageLayout::Millimeter));
        const double scale =
            std::min(double(pdf.width()) / size.width(), double(pdf.height()) / size.height());
        QTransform fit;
        fit.translate((pdf.width() - size.width() * scale) / 2, 0);
        fit.scale(scale, scale);
        QtCanvas drawing(pdf);
        drawing.SetDeviceMapping(size, fit);
        drawing.SetPaper(paper);
        tape.Play(drawing);
        drawing.Finish();
    });
}

bool WriteStillGif(const QImage& image, const std::string& path,
                   const std::array<Rgb, kGifColors>& palette, std::string& why) {
    std::vector<std::uint8_t> indices;
    PaletteIndices(image, palette, indices);
    GifEncoder gif;
    const bool ok = gif.Open(path, image.width(), image.height(), palette) && gif.Add(indices, 0);
    if (gif.Close() && ok) return true;
    why = gif.Error();
    return false;
}

}  // namespace

bool WritePictureFile(const std::string& path, PictureFormat format, const QImage& image,
                      const CanvasTape& tape, bool paper,
                      const std::array<Rgb, kGifColors>& palette, std::string& why) {
    const QString file = QFile::decodeName(path.c_str());
    switch (format) {
        case PictureFormat::Png:
            return WritePng(image, file, why);
        case PictureFormat::Svg:
            return WriteSvg(tape, image.size(), paper, file, why);
        case PictureFormat::Pdf:
            return WritePdf(tape, image.size(), paper, file, why);
        case PictureFormat::Gif:
            return WriteStillGif(image, path, palette, why);
    }
    return false;
}

void PaletteIndices(const QImage& image, const std::array<Rgb, kGifColors>& palette,
                    std::vector<std::uint8_t>& out) {
    out.resize(std::size_t(image.width()) * image.height());
    std::uint8_t* to = out.data();
    // The colours seen so far, in a small table by a hash of the colour: a picture holds few.
    struct Seen {
        QRgb color = 0;  // 0: empty, as every looked-up colour is opaque
        std::uint8_t index = 0;
    };
    std::array<Seen, 256> seen{};
    auto nearest = [&palette](QRgb c) {
        long best = -1;
        std::uint8_t index = 0;
        for (int i = 0; i < kGifColors; ++i) {
            const long dr = qRed(c) - palette[i].r, dg = qGreen(c) - palette[i].g,
                       db = qBlue(c) - palette[i].b;
            const long d = dr * dr + dg * dg + db * db;
            if (best < 0 || d < best) {
                best = d;
                index = static_cast<std::uint8_t>(i);
            }
        }
        return index;
    };
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb c = row[x] | 0xff000000u;
            Seen& slot = seen[(c ^ (c >> 8) ^ (c >> 16)) & 0xffu];
            if (slot.color != c) slot = {c, nearest(c)};
            *to++ = slot.index;
        }
    }
}

std::array<Rgb, kGifColors> GifPalette(bool paper) {
    std::array<Rgb, kGifColors> palette;
    std::copy_n((paper ? kPrintPalette : kPalette).begin(), kGifColors, palette.begin());
    return palette;
}

}  // namespace ov
