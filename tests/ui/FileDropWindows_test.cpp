// Dropping a file from a Windows desktop: its URL names a drive, "file:///C:/…", with the
// letters of the name beyond ASCII as escapes of their UTF-8.
#include <QMimeData>
#include <QUrl>
#include <memory>

#include "FileDropFixture.h"

namespace {

TEST_F(FileDropTest, ADrivesFileNamedBeyondLatin1Loads) {
    const QString path =
        WeightFile(QString::fromUtf8("l\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1.sa"));
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(path)});
    const QString url = data->urls().front().toString(QUrl::FullyEncoded);
    ASSERT_TRUE(url.startsWith("file:///C:/")) << url.toStdString();
    ASSERT_TRUE(url.endsWith("/l%C3%A9%20%E2%82%AC%20%F0%9F%8E%B1.sa")) << url.toStdString();
    const DragOutcome got = Drag(form.get(), *data);
    EXPECT_TRUE(got.dropAccepted);
    EXPECT_EQ(Weights(), Stepped());
    EXPECT_TRUE(shown.empty());
}

}  // namespace
