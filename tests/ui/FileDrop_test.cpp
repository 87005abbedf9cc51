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

#include "FileDropFixture.h"

namespace {

// Drops files from a temporary folder on the form and on controls inside it, then checks the
// weights, the log and the message boxes. The fixture writes files holding the weights 1 to 52 and
// plays the whole drag, while a fresh form has every weight at 1, so the weights alone tell a load
// from no load. The cases are a drop that loads, an entry that is refused, and an accepted drop
// whose load fails.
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
        // Puts every weight at 1 before the drop, the state that the undo below must bring back.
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

TEST_F(FileDropTest, AnythingElseIsRefusedAtEntryAndChangesNothing) {
    const QString file = WeightFile("w.sa");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.sa"));
    auto text = std::make_unique<QMimeData>();
    // The text is the path of a file that exists and would load as a URL, so only the kind of data
    // differs.
    text->setText(file);
    auto remote = std::make_unique<QMimeData>();
    remote->setUrls({QUrl("https://example.org/w.sa")});
    struct Row {
        const char* name;
        std::unique_ptr<QMimeData> data;
        Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    };
    // A row owns its data through a unique_ptr and cannot be copied out of an initializer list, so
    // the rows are moved in one by one.
    std::vector<Row> rows;
    rows.push_back({"two weight files", Files({file, WeightFile("v.sa")})});
    rows.push_back({"a folder named like a weight file", Files({dir.filePath("folder.sa")})});
    rows.push_back({"another extension", Files({dir.filePath("w.txt")})});
    rows.push_back({".sa inside the name", Files({dir.filePath("w.sa.txt")})});
    rows.push_back({"sa without its dot", Files({dir.filePath("wsa")})});
    rows.push_back({"text naming a weight file", std::move(text)});
    rows.push_back({"a URL that is no local file", std::move(remote)});
    // The file is the same loadable w.sa, which leaves the missing copy action as the reason for
    // the refusal.
    rows.push_back({"a drag that can only move the file", Files({file}), Qt::MoveAction});
    for (QWidget* target : {static_cast<QWidget*>(form.get()), ui.Memo1->viewport()}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(target == form.get() ? "on the form" : "on the log");
            const DragOutcome got = Drag(target, *row.data, row.actions);
            EXPECT_FALSE(got.enterAccepted);
            EXPECT_FALSE(got.dropAccepted);
            // The form is not reset between rows, so a weight changed by one row would fail the
            // later ones too.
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
    // The drop is accepted although the file does not exist; the failure comes out only when it is
    // loaded, as a message box.
    EXPECT_TRUE(got.dropAccepted);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Cannot open file ") + missing + QLatin1Char('.'));
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Weights(), before);
}

}  // namespace
