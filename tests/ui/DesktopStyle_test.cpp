// The program's style: a button under the pointer stands out from its normal look.
#include "platform/DesktopStyle.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace ballwise {
namespace {

int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

TEST(DesktopStyle, AButtonUnderThePointerIsPlainlyLighterOrDarker) {
    // The window's two sizes of button: under the chart and in the memory panel.
    for (const QSize size : {QSize(75, 25), QSize(73, 17)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        auto host = std::make_unique<QWidget>();
        host->resize(200, 100);
        auto* button = new QPushButton(QStringLiteral("Step Up"), host.get());
        button->setGeometry(QRect(QPoint(50, 30), size));
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        QTest::mouseMove(host->windowHandle(), QPoint(10, 10));
        ASSERT_FALSE(button->underMouse());
        const QImage normal = button->grab().toImage();

        QTest::mouseMove(host->windowHandle(), button->geometry().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->underMouse(); }, 2000));
        const QImage hovered = button->grab().toImage();

        // Face pixels left of the caption, from the top of the face to its bottom.
        int least = 255;
        for (int y = 3; y < size.height() - 3; ++y)
            least = std::min(least, ChannelDistance(normal.pixel(5, y), hovered.pixel(5, y)));
        EXPECT_GE(least, 24);

        QTest::mouseMove(host->windowHandle(), QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !button->underMouse(); }, 2000));
        EXPECT_EQ(button->grab().toImage(), normal) << "the normal look comes back";
    }
}

}  // namespace
}  // namespace ballwise
