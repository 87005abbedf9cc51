// Dropping weight files on the main window, as a desktop drag would: the fixture of the drop
// tests.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <vector>

#include "FormFixture.h"
#include "UserEvents.h"
#include "WeightFile.h"
#include "platform/FileNames.h"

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
        ballwise::SaveToFile(ballwise::NameBytes(path).toStdString(), stepped);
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
