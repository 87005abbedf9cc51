// Dropping a file whose name is bytes that are no UTF-8, as a POSIX system allows.
#include <QByteArray>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <memory>

#include "FileDropFixture.h"

namespace {

// A file manager writes the bytes of a name that is no UTF-8 as percent escapes.
TEST_F(FileDropTest, ANameThatIsNoUtf8Loads) {
    const QByteArray name = QFile::encodeName(dir.path()) + "/lat\xE9.sa";
    ballwise::SaveToFile(name.toStdString(), stepped);
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromEncoded("file://" + name.toPercentEncoding("/"))});
    const DragOutcome got = Drag(form.get(), *data);
    EXPECT_TRUE(got.dropAccepted);
    EXPECT_EQ(Weights(), Stepped());
    EXPECT_TRUE(shown.empty());
}

}  // namespace
