#include "WeightChart.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/Fonts.h"

namespace ballwise {
namespace {

const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
const QRgb kLime = qRgb(0x00, 0xFF, 0x00);
const QRgb kGrey = qRgb(0xDD, 0xDD, 0xDD);
const QRgb kPink = qRgb(0xF3, 0xC7, 0xDE);
const QRgb kBlue = qRgb(0x00, 0x00, 0xFF);
const QRgb kBlack = qRgb(0x00, 0x00, 0x00);
const QRgb kRed = qRgb(0xFF, 0x00, 0x00);
// Never drawn by the chart, so it shows which pixels the chart left alone.
const QRgb kMarker = qRgb(0x12, 0x34, 0x56);

int Off(int n) {
    return 19 * (n - 1);
}

WeightArray AllWeights(std::uint8_t w) {
    WeightArray weights;
    weights.fill(w);
    return weights;
}

// The colour of logical pixel (x, y) when every device pixel under it agrees, else nothing.
std::optional<QRgb> LogicalPixel(const QImage& image, int x, int y) {
    const int r = qRound(image.devicePixelRatio());
    const QRgb first = image.pixel(x * r, y * r);
    for (int dy = 0; dy < r; ++dy)
        for (int dx = 0; dx < r; ++dx)
            if (image.pixel(x * r + dx, y * r + dy) != first) return std::nullopt;
    return first;
}

std::string Name(std::optional<QRgb> c) {
    return c ? QColor(*c).name().toStdString() : std::string("mixed");
}

// Label ink: the pixels of a region that are not white, in picture coordinates.
struct Ink {
    int left = 1 << 20;
    int top = 1 << 20;
    int blacks = 0;
    int reds = 0;
    int others = 0;
};

Ink InkIn(const QImage& image, QRect region) {
    Ink ink;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == kWhite) continue;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            if (c == kBlack)
                ++ink.blacks;
            else if (c == kRed)
                ++ink.reds;
            else
                ++ink.others;
        }
    }
    return ink;
}

// Where the labels of column n may draw, short of the frame and of the next column.
QRect NumberLabelArea(int n) {
    return QRect(Off(n), 20, 19, 15);
}
QRect WeightLabelArea(int n) {
    return QRect(Off(n), 240, 19, 15);
}

class WeightChart : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { InstallFontSubstitutions(); }

    static QImage Drawn(const WeightArray& weights, qreal ratio = 1.0) {
        QImage image = CreateChartBitmap(ratio);
        DrawChartPicture(image, weights);
        return image;
    }
};

TEST_F(WeightChart, NewPictureIsWhiteAtItsRatio) {
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = CreateChartBitmap(ratio);
        EXPECT_EQ(image.size(), QSize(1000, 640) * ratio);
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(1000, 640));
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        bool allWhite = true;
        for (int y = 0; y < image.height() && allWhite; ++y)
            for (int x = 0; x < image.width() && allWhite; ++x)
                allWhite = image.pixel(x, y) == kWhite;
        EXPECT_TRUE(allWhite);
    }
}

// One picture holds every weight of interest; each row names a pixel of it.
TEST_F(WeightChart, ColumnPixels) {
    WeightArray weights = AllWeights(1);
    weights[2 - 1] = 0;
    weights[3 - 1] = 9;
    weights[4 - 1] = 10;
    weights[5 - 1] = 99;
    weights[6 - 1] = 100;
    struct Row {
        const char* name;
        int n;
        int dx;  // from the column's offset
        int y;
        QRgb colour;
    };
    const Row rows[] = {
        {"weight 1: one lime row inside the frame", 1, 6, 233, kLime},
        {"weight 1: grey just above it", 1, 12, 232, kGrey},
        {"weight 1: grey at the top inside row", 1, 18, 36, kGrey},
        {"frame bottom line over the bar", 1, 12, 234, kBlue},
        {"frame top line", 1, 12, 35, kBlue},
        {"frame left line", 1, 5, 100, kBlue},
        {"frame right line", 1, 19, 100, kBlue},
        {"frame corner", 1, 19, 234, kBlue},
        {"white left of the first frame", 1, 4, 100, kWhite},
        {"gap after a frame starts white", 1, 20, 100, kWhite},
        {"gap before the next frame ends white", 1, 23, 100, kWhite},
        {"white above the frame", 1, 12, 34, kWhite},
        {"white below the frame", 1, 12, 235, kWhite},
        {"weight 0: pink at the bottom", 2, 6, 233, kPink},
        {"weight 0: pink at the top", 2, 18, 36, kPink},
        {"weight 0: frame still blue", 2, 12, 234, kBlue},
        {"weight 9: bar top at row 217", 3, 6, 217, kLime},
        {"weight 9: grey at row 216", 3, 6, 216, kGrey},
        {"weight 10: bar top at row 215", 4, 6, 215, kLime},
        {"weight 10: grey at row 214", 4, 6, 214, kGrey},
        {"weight 99: bar top at row 37", 5, 6, 37, kLime},
        {"weight 99: one grey row at 36", 5, 18, 36, kGrey},
        {"weight 100: lime up to the top inside row", 6, 6, 36, kLime},
        {"weight 100: frame top line over the bar", 6, 6, 35, kBlue},
        {"weight 100: white above the frame", 6, 6, 34, kWhite},
        {"last frame's right line at 988", 52, 19, 100, kBlue},
        {"white right of the last frame", 52, 20, 100, kWhite},
        {"white at the chart's right edge", 52, 25, 100, kWhite},
        {"top strip white", 1, 6, 0, kWhite},
        {"top strip white above the labels", 10, 6, 19, kWhite},
    };
    for (qreal ratio : {1.0, 2.0}) {
        const QImage image = Drawn(weights, ratio);
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.name << " at ratio " << ratio);
            EXPECT_EQ(Name(LogicalPixel(image, Off(row.n) + row.dx, row.y)), Name(row.colour));
        }
    }
}

// The whole inside of each column, rows 36..233: lime from 235 - 2w down, grey or pink above.
TEST_F(WeightChart, ColumnInsides) {
    WeightArray weights;
    for (int n = 1; n <= kNumbers; ++n) weights[n - 1] = static_cast<std::uint8_t>((n * 37) % 101);
    weights[7 - 1] = 0;
    weights[8 - 1] = 100;
    for (qreal ratio : {1.0, 2.0}) {
        const QImage image = Drawn(weights, ratio);
        for (int n = 1; n <= kNumbers; ++n) {
            const int w = weights[n - 1];
            SCOPED_TRACE(::testing::Message()
                         << "number " << n << " weight " << w << " ratio " << ratio);
            int wrong = 0;
            for (int y = 36; y <= 233; ++y) {
                const QRgb expected = y >= 235 - 2 * w ? kLime : (w == 0 ? kPink : kGrey);
                for (int x = Off(n) + 6; x <= Off(n) + 18; ++x)
                    if (LogicalPixel(image, x, y) != expected) ++wrong;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// Runs of one colour along a line of device pixels: where each begins and how long it is.
struct ColourRun {
    int start;
    int length;
};
std::vector<ColourRun> RunsOf(QRgb colour, const std::vector<QRgb>& line) {
    std::vector<ColourRun> runs;
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        if (line[i] != colour) continue;
        if (!runs.empty() && runs.back().start + runs.back().length == i)
            ++runs.back().length;
        else
            runs.push_back({i, 1});
    }
    return runs;
}

// At ratio 1.5 a logical pixel covers one and a half device pixels, so the 1-pixel lines would
// come out one device pixel wide in some columns and two in others. Every frame line is 2
// device pixels, every gap between frames 6, the frames stand 28.5 apart, and the insides take
// what is left.
TEST_F(WeightChart, FramesAtOneAndAHalf) {
    WeightArray weights;
    for (int n = 1; n <= kNumbers; ++n) weights[n - 1] = static_cast<std::uint8_t>((n * 37) % 101);
    weights[7 - 1] = 0;
    weights[8 - 1] = 100;
    const QImage image = Drawn(weights, 1.5);

    // Across every frame at logical row 150, inside the frames of every weight.
    std::vector<QRgb> across;
    for (int x = 0; x < image.width(); ++x) across.push_back(image.pixel(x, 225));
    const std::vector<ColourRun> sides = RunsOf(kBlue, across);
    ASSERT_EQ(sides.size(), 2u * kNumbers);
    const int firstLeft = sides[0].start;
    for (int n = 1; n <= kNumbers; ++n) {
        SCOPED_TRACE(::testing::Message() << "number " << n);
        const ColourRun& left = sides[2 * (n - 1)];
        const ColourRun& right = sides[2 * (n - 1) + 1];
        EXPECT_EQ(left.length, 2);
        EXPECT_EQ(right.length, 2);
        EXPECT_LE(std::abs(left.start - firstLeft - 28.5 * (n - 1)), 0.5) << "pitch 28.5";
        const int inside = right.start - (left.start + 2);
        EXPECT_TRUE(inside == 18 || inside == 19) << inside;
        for (int x = left.start + 2; x < right.start; ++x) {
            const QRgb c = across[static_cast<std::size_t>(x)];
            ASSERT_TRUE(c == kLime || c == kGrey || c == kPink) << "inside at " << x;
        }
        if (n < kNumbers) {
            const ColourRun& next = sides[2 * n];
            EXPECT_EQ(next.start - (right.start + 2), 6) << "gap to the next frame";
            for (int x = right.start + 2; x < next.start; ++x)
                ASSERT_EQ(across[static_cast<std::size_t>(x)], kWhite) << "gap at " << x;
        }

        // Down the middle of the column: the top and bottom lines, 2 device pixels each, and
        // along the whole width of the frame.
        std::vector<QRgb> down;
        for (int y = 0; y < image.height(); ++y) down.push_back(image.pixel(left.start + 10, y));
        const std::vector<ColourRun> ends = RunsOf(kBlue, down);
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(ends[0].length, 2);
        EXPECT_EQ(ends[1].length, 2);
        for (const ColourRun& end : ends)
            for (int y = end.start; y < end.start + end.length; ++y)
                for (int x = left.start; x < right.start + 2; ++x)
                    ASSERT_EQ(image.pixel(x, y), kBlue) << x << "," << y;
    }
}

TEST_F(WeightChart, RedrawTouchesOnlyTheChartArea) {
    QImage image = CreateChartBitmap(1.0);
    image.fill(kMarker);
    DrawChartPicture(image, AllWeights(50));
    int outsideChanged = 0;
    for (int y = 0; y < 640; ++y) {
        for (int x = 0; x < 1000; ++x) {
            const bool inside = x < 995 && y >= 20 && y < 255;
            if (!inside && image.pixel(x, y) != kMarker) ++outsideChanged;
        }
    }
    EXPECT_EQ(outsideChanged, 0);
    for (QPoint corner : {QPoint(0, 20), QPoint(994, 20), QPoint(0, 254), QPoint(994, 254)}) {
        SCOPED_TRACE(::testing::Message() << corner.x() << "," << corner.y());
        EXPECT_EQ(image.pixel(corner), kWhite);
    }
}

TEST_F(WeightChart, RedrawLeavesNothingOfTheLastChart) {
    QImage image = CreateChartBitmap(1.0);
    DrawChartPicture(image, AllWeights(100));
    DrawChartPicture(image, AllWeights(0));
    EXPECT_EQ(image, Drawn(AllWeights(0)));
}

TEST_F(WeightChart, LabelColours) {
    WeightArray weights = AllWeights(7);
    weights[5 - 1] = 0;
    weights[52 - 1] = 0;
    const QImage image = Drawn(weights);
    struct Row {
        const char* name;
        QRect area;
        bool red;
    };
    const Row rows[] = {
        {"number label before the zero column", NumberLabelArea(4), false},
        {"weight label before the zero column", WeightLabelArea(4), false},
        {"number label of a zero weight stays black", NumberLabelArea(5), false},
        {"zero weight label red", WeightLabelArea(5), true},
        {"next column's number label black again", NumberLabelArea(6), false},
        {"next column's weight label black again", WeightLabelArea(6), false},
        {"last column's zero label red", WeightLabelArea(52), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Ink ink = InkIn(image, row.area);
        // At ratio 1 the labels are crisp: every pixel is the text colour or the white cell.
        EXPECT_EQ(ink.others, 0);
        EXPECT_GT(row.red ? ink.reds : ink.blacks, 0);
        EXPECT_EQ(row.red ? ink.blacks : ink.reds, 0);
    }
}

// Labels that begin with the same digit must begin their ink the same distance apart as their
// offsets, whatever face stands in for the window's font, whose metrics the layout keeps.
TEST_F(WeightChart, LabelOffsets) {
    WeightArray weights = AllWeights(1);
    weights[2 - 1] = 10;
    weights[3 - 1] = 100;
    weights[4 - 1] = 9;
    weights[11 - 1] = 19;
    const QImage image = Drawn(weights);
    auto weightLeft = [&](int n) { return InkIn(image, WeightLabelArea(n)).left - Off(n); };
    auto numberLeft = [&](int n) { return InkIn(image, NumberLabelArea(n)).left - Off(n); };

    EXPECT_EQ(weightLeft(1) - weightLeft(2), 2) << "weights 1 and 10: offsets 8 and 6";
    EXPECT_EQ(weightLeft(2) - weightLeft(3), 2) << "weights 10 and 100: offsets 6 and 4";
    EXPECT_EQ(weightLeft(2), weightLeft(11)) << "weights 10 and 19 share offset 6";
    EXPECT_EQ(numberLeft(1) - numberLeft(10), 4) << "numbers 1 and 10: offsets 8 and 4";
    EXPECT_EQ(numberLeft(10), numberLeft(19)) << "numbers 10 and 19 share offset 4";
    // A digit's ink starts at most a pixel or two right of its cell.
    for (int left : {weightLeft(1), weightLeft(4), numberLeft(1), numberLeft(9)}) {
        EXPECT_GE(left, 8);
        EXPECT_LE(left, 10);
    }
    const Ink number = InkIn(image, NumberLabelArea(1));
    const Ink weight = InkIn(image, WeightLabelArea(1));
    EXPECT_GE(number.top, 20);
    EXPECT_GE(weight.top, 240);
    EXPECT_EQ(weight.top - number.top, 220) << "both labels of a column share their layout";
    EXPECT_EQ(InkIn(image, NumberLabelArea(10)).top, number.top);
}

// A bar taller than the frame reaches the number labels, and shows their white cell. The
// table never holds such a weight, but the picture's rules hold for any byte.
TEST_F(WeightChart, LabelsStandOnAWhiteCell) {
    WeightArray weights = AllWeights(1);
    weights[1 - 1] = 110;
    const QImage image = Drawn(weights);
    EXPECT_EQ(image.pixel(8, 19), kLime) << "the bar above the cell";
    EXPECT_EQ(image.pixel(7, 20), kLime) << "the bar left of the cell";
    EXPECT_EQ(image.pixel(8, 20), kWhite) << "the cell's top-left corner";
    EXPECT_EQ(image.pixel(5, 15), kLime) << "the bar, clipped at nothing, starts at row 15";
    EXPECT_EQ(image.pixel(5, 14), kWhite);
}

int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return -1;
    const auto lineBytes = static_cast<std::size_t>(a.width()) * sizeof(QRgb);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), lineBytes) == 0) continue;
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
    }
    return differing;
}

// The drawer keeps pieces from one draw to the next; whatever it drew before, and at whatever
// ratio, each draw must leave the very pixels of a direct one, outside the chart area included.
TEST_F(WeightChart, DrawerLeavesThePixelsOfADirectDraw) {
    auto series = [](int first) {
        WeightArray weights;
        for (int n = 1; n <= kNumbers; ++n)
            weights[n - 1] = static_cast<std::uint8_t>((first + n - 1) % (kMaxWeight + 1));
        return weights;
    };
    WeightArray zeroBesideFull;
    for (int n = 1; n <= kNumbers; ++n) zeroBesideFull[n - 1] = n % 2 == 0 ? 0 : 100;
    WeightArray aboveTheFrames = AllWeights(1);
    aboveTheFrames[1 - 1] = 110;
    aboveTheFrames[30 - 1] = 255;
    struct Row {
        const char* name;
        WeightArray weights;
    };
    const Row rows[] = {
        {"every weight 1, as at start", AllWeights(1)},
        {"weights 0 to 51", series(0)},
        {"weights 52 to 100, then 0 to 2", series(52)},
        {"zero beside full", zeroBesideFull},
        {"weights above 100 reach above the frames", aboveTheFrames},
        {"every weight 1 again, from the pieces kept", AllWeights(1)},
    };
    ChartDrawer drawer;
    for (qreal ratio : {1.0, 2.0, 1.5, 1.0}) {
        QImage direct = CreateChartBitmap(ratio);
        direct.fill(kMarker);
        QImage drawn = direct.copy();
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.name << " at ratio " << ratio);
            DrawChartPicture(direct, row.weights);
            drawer.Draw(drawn, row.weights);
            EXPECT_EQ(DifferingPixels(drawn, direct), 0);
        }
    }
}

TEST_F(WeightChart, PaintCopiesTheShownRectPixelForPixel) {
    WeightArray weights = AllWeights(3);
    weights[1 - 1] = 0;
    weights[52 - 1] = 100;
    // At 1.5 the client origin, 5 logical pixels, is 7.5 device pixels; the copy goes to the
    // device pixel that rounding gives, and its edges likewise.
    for (qreal ratio : {1.0, 2.0, 1.5}) {
        SCOPED_TRACE(ratio);
        const auto device = [ratio](int logical) { return qFloor(logical * ratio + 0.5); };
        QImage chart = Drawn(weights, ratio);
        // Mark the part of the picture that must never be shown.
        {
            QPainter p(&chart);
            p.fillRect(QRect(995, 0, 5, 640), QColor(kMarker));
            p.fillRect(QRect(0, 255, 1000, 385), QColor(kMarker));
        }
        QImage client(device(1005), device(639), QImage::Format_RGB32);
        client.setDevicePixelRatio(ratio);
        client.fill(kMarker);
        {
            QPainter p(&client);
            PaintChartPicture(p, chart);
        }
        const int origin = device(5);
        int mismatched = 0;
        int leaked = 0;
        for (int y = 0; y < client.height(); ++y) {
            for (int x = 0; x < client.width(); ++x) {
                const bool shown =
                    x >= origin && x < device(1000) && y >= origin && y < device(260);
                if (shown && client.pixel(x, y) != chart.pixel(x - origin, y - origin))
                    ++mismatched;
                if (!shown && client.pixel(x, y) != kMarker) ++leaked;
            }
        }
        EXPECT_EQ(mismatched, 0);
        EXPECT_EQ(leaked, 0);
    }
}

}  // namespace
}  // namespace ballwise
