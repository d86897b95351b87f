#pragma once

// How well each part of a chart picture reads against its background, as
// contrast ratios of relative luminance (1 to 21).
#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

namespace pelomar::testing {

inline double luminance(QRgb p) {
    const auto lin = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(p)) + 0.7152 * lin(qGreen(p)) + 0.0722 * lin(qBlue(p));
}

inline double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of each part of a chart with all three axes; 0 for a part
// that was not found. Texts are antialiased: the pixels a glyph covers whole
// carry its ink, and no blend of ink and background stands out more, so a
// text scores its strongest pixel.
struct Legibility {
    double frame = 0, timeNumbers = 0, timeCaption = 0, uvNumbers = 0, uvCaption = 0, condNumbers = 0,
           condCaption = 0;

    QString text() const {
        return QStringLiteral("frame %1, time numbers %2, time caption %3, UV numbers %4, UV caption %5, "
                              "conductivity numbers %6, conductivity caption %7")
            .arg(frame, 0, 'f', 2)
            .arg(timeNumbers, 0, 'f', 2)
            .arg(timeCaption, 0, 'f', 2)
            .arg(uvNumbers, 0, 'f', 2)
            .arg(uvCaption, 0, 'f', 2)
            .arg(condNumbers, 0, 'f', 2)
            .arg(condCaption, 0, 'f', 2);
    }
};

namespace legibility_detail {

// Runs of consecutive indexes.
inline std::vector<std::pair<int, int>> bands(const std::vector<int>& sorted) {
    std::vector<std::pair<int, int>> out;
    for (const int i : sorted) {
        if (out.empty() || i != out.back().second + 1)
            out.emplace_back(i, i);
        else
            out.back().second = i;
    }
    return out;
}

struct AxisTexts {
    double numbers = 0, caption = 0;
};

}  // namespace legibility_detail

inline Legibility measureLegibility(const QImage& image) {
    using namespace legibility_detail;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    Legibility m;
    if (w < 20 || h < 20) return m;
    QHash<QRgb, int> counts;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ++counts[img.pixel(x, y) & 0xFFFFFF];
    QRgb back = 0;
    int most = 0;
    for (auto i = counts.cbegin(); i != counts.cend(); ++i)
        if (i.value() > most) most = i.value(), back = i.key();
    const auto ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && (img.pixel(x, y) & 0xFFFFFF) != back;
    };

    // The frame's edges are the only lines across most of the picture.
    std::vector<int> rows, cols;
    for (int y = 0; y < h; ++y) {
        int n = 0;
        for (int x = 0; x < w; ++x) n += ink(x, y);
        if (n > w * 7 / 10) rows.push_back(y);
    }
    for (int x = 0; x < w; ++x) {
        int n = 0;
        for (int y = 0; y < h; ++y) n += ink(x, y);
        if (n > h * 7 / 10) cols.push_back(x);
    }
    if (rows.size() < 2 || cols.size() < 2) return m;
    const int top = rows.front(), bottom = rows.back(), left = cols.front(), right = cols.back();

    // The frame's colour is the commonest along its left edge (a trace may
    // start on it).
    QHash<QRgb, int> edge;
    for (int y = top; y <= bottom; ++y)
        if (ink(left, y)) ++edge[img.pixel(left, y) & 0xFFFFFF];
    int edgeMost = 0;
    for (auto i = edge.cbegin(); i != edge.cend(); ++i)
        if (i.value() > edgeMost) edgeMost = i.value(), m.frame = contrast(i.key(), back);

    // Strongest pixel of an area; `keep` picks the pixels of it.
    const auto strongest = [&](int x0, int y0, int x1, int y1, auto keep) {
        double best = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                if (keep(x, y) && ink(x, y)) best = std::max(best, contrast(img.pixel(x, y), back));
        return best;
    };

    // Time axis: below the frame, leaving out the columns of its ticks (they
    // hang from the edge); numbers in the upper bands, the caption lowest.
    {
        std::vector<bool> tick(static_cast<size_t>(w), false);
        for (int x = left; x <= right; ++x) tick[static_cast<size_t>(x)] = ink(x, bottom + 1);
        std::vector<int> inked;
        for (int y = bottom + 2; y < h; ++y)
            for (int x = left; x <= right; ++x)
                if (!tick[static_cast<size_t>(x)] && ink(x, y)) {
                    inked.push_back(y);
                    break;
                }
        const auto b = bands(inked);
        if (b.size() >= 2) {
            const auto text = [&](int x, int) { return !tick[static_cast<size_t>(x)]; };
            m.timeNumbers = strongest(left, b.front().first, right + 1, b[b.size() - 2].second + 1, text);
            m.timeCaption = strongest(left, b.back().first, right + 1, b.back().second + 1, text);
        }
    }

    // The value axes: beside the frame, clear of the time axis's outer
    // numbers and of the rows of their own ticks; the caption is the band of
    // columns farthest out.
    const int lowest = bottom + 6;
    const auto valueAxis = [&](int x0, int x1, int tickColumn, bool captionLast) {
        AxisTexts t;
        std::vector<bool> tick(static_cast<size_t>(h), false);
        for (int y = 0; y < h; ++y) tick[static_cast<size_t>(y)] = ink(tickColumn, y);
        const auto text = [&](int, int y) { return !tick[static_cast<size_t>(y)]; };
        std::vector<int> inked;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < lowest; ++y)
                if (!tick[static_cast<size_t>(y)] && ink(x, y)) {
                    inked.push_back(x);
                    break;
                }
        const auto b = bands(inked);
        if (b.size() < 2) return t;
        const auto& cap = captionLast ? b.back() : b.front();
        t.caption = strongest(cap.first, 0, cap.second + 1, lowest, text);
        t.numbers = captionLast ? strongest(b.front().first, 0, b[b.size() - 2].second + 1, lowest, text)
                                : strongest(b[1].first, 0, b.back().second + 1, lowest, text);
        return t;
    };
    const AxisTexts uv = valueAxis(0, left - 5, left - 2, false);
    const AxisTexts cond = valueAxis(right + 6, w, right + 2, true);
    m.uvNumbers = uv.numbers;
    m.uvCaption = uv.caption;
    m.condNumbers = cond.numbers;
    m.condCaption = cond.caption;
    return m;
}

}  // namespace pelomar::testing
