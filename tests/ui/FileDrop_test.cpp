// Dropping a weight file on the main window: real drag-enter, drag-move and drop events carrying
// URLs, sent to the control under the pointer and passed on by Qt as a desktop drag would be.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <vector>

#include "FormFixture.h"
#include "UserEvents.h"
#include "WeightFile.h"

namespace {

class FileDropTest : public FormFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        FormFixture::SetUp();
        RecordMessageBoxes();
        for (int n = 1; n <= ballwise::kNumbers; ++n) {
            stepped[static_cast<std::size_t>(n - 1)] = static_cast<std::uint8_t>(n);
        }
    }

    QString WeightFile(const QString& name) {
        const QString path = dir.filePath(name);
        ballwise::SaveToFile(QFile::encodeName(path).toStdString(), stepped);
        return path;
    }

    static std::unique_ptr<QMimeData> Files(const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths) urls.push_back(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    }

    // The whole drag over the middle of the target, then the events that the drop left
    // waiting. Qt hands a move and a drop only to a control that accepted the entry.
    DragOutcome Drag(QWidget* target, const QMimeData& data,
                     Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
        const DragOutcome got = DragAndDrop(target, target->rect().center(), data, actions);
        QCoreApplication::processEvents();
        if (got.enterAccepted) {
            EXPECT_TRUE(got.moveAccepted);
            EXPECT_EQ(got.dropAction, Qt::CopyAction);
        }
        return got;
    }

    std::vector<int> Stepped() const { return {stepped.begin(), stepped.end()}; }

    QTemporaryDir dir;
    ballwise::WeightArray stepped{};
};

TEST_F(FileDropTest, OneWeightFileLoadsWhereverItIsDropped) {
    struct Row {
        const char* name;
        QString file;
        QWidget* target;
    };
    const std::vector<Row> rows{
        {"on the form", "plain.sa", form.get()},
        {"on a button, passed on to the form", "UPPER.SA", ui.Button_zero},
        {"on the log", "Mixed.Sa", ui.Memo1->viewport()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ui.Button_one->click();
        const auto data = Files({WeightFile(row.file)});
        // As a file manager sends it: the address as text too, which the log must not take.
        data->setText(data->urls().front().toString());
        const DragOutcome got = Drag(row.target, *data);
        EXPECT_TRUE(got.enterAccepted);
        EXPECT_TRUE(got.dropAccepted);
        EXPECT_EQ(Weights(), Stepped());
        EXPECT_TRUE(ui.Memo1->toPlainText().isEmpty());
        // A drop is a change like any other: one step back gives the weights before it.
        PressUndo();
        EXPECT_EQ(Weights(), std::vector<int>(ballwise::kNumbers, 1));
    }
    EXPECT_TRUE(shown.empty());
}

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

TEST_F(FileDropTest, AnythingElseIsRefusedAtEntryAndChangesNothing) {
    const QString file = WeightFile("w.sa");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.sa"));
    auto text = std::make_unique<QMimeData>();
    text->setText(file);
    auto remote = std::make_unique<QMimeData>();
    remote->setUrls({QUrl("https://example.org/w.sa")});
    struct Row {
        const char* name;
        std::unique_ptr<QMimeData> data;
        Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    };
    std::vector<Row> rows;
    rows.push_back({"two weight files", Files({file, WeightFile("v.sa")})});
    rows.push_back({"a folder named like a weight file", Files({dir.filePath("folder.sa")})});
    rows.push_back({"another extension", Files({dir.filePath("w.txt")})});
    rows.push_back({".sa inside the name", Files({dir.filePath("w.sa.txt")})});
    rows.push_back({"sa without its dot", Files({dir.filePath("wsa")})});
    rows.push_back({"text naming a weight file", std::move(text)});
    rows.push_back({"a URL that is no local file", std::move(remote)});
    rows.push_back({"a drag that can only move the file", Files({file}), Qt::MoveAction});
    for (QWidget* target : {static_cast<QWidget*>(form.get()), ui.Memo1->viewport()}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(target == form.get() ? "on the form" : "on the log");
            const DragOutcome got = Drag(target, *row.data, row.actions);
            EXPECT_FALSE(got.enterAccepted);
            EXPECT_FALSE(got.dropAccepted);
            EXPECT_EQ(Weights(), std::vector<int>(52, 1));
            EXPECT_TRUE(ui.Memo1->toPlainText().isEmpty());
        }
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(FileDropTest, AFileThatCannotBeLoadedShowsTheLoadError) {
    const QString missing = dir.filePath("gone.sa");
    ui.Button_Step_Up->click();
    const std::vector<int> before = Weights();
    const DragOutcome got = Drag(form.get(), *Files({missing}));
    EXPECT_TRUE(got.dropAccepted);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Cannot open file ") + missing + QLatin1Char('.'));
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Weights(), before);
}

}  // namespace
