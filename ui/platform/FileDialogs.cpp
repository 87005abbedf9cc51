// File dialogs with a test hook.
#include "FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSettings>
#include <QStandardPaths>
#include <deque>
#include <optional>

#include "FileNames.h"
#include "MessageBox.h"
#include "platform/DialogHooks.h"

namespace ballwise {

namespace {

// std::nullopt stands for Cancel.
std::deque<std::optional<QString>>& Answers() {
    static std::deque<std::optional<QString>> answers;
    return answers;
}

QString WithSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Qt's own provider asks the MIME database for each file's icon and type, and the database
// reads a file's first bytes where its name says nothing: a read of /proc/kmsg as the
// superuser never returns, and takes the kernel's messages with it. This one decides by the
// name and by what stat says alone.
class NameAndStatIconProvider : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir()) return icon(info.isRoot() ? Drive : Folder);
        if (info.isFile()) {
            const QMimeType type = TypeByName(info);
            if (type.isValid()) {
                return QIcon::fromTheme(type.iconName(),
                                        QIcon::fromTheme(type.genericIconName(), icon(File)));
            }
        }
        return icon(File);
    }

    QString type(const QFileInfo& info) const override {
        // What is no regular file is told apart by stat alone already.
        if (!info.isFile()) return QFileIconProvider::type(info);
        const QMimeType type = TypeByName(info);
        if (type.isValid() && !type.comment().isEmpty()) return type.comment();
        return QFileDialog::tr("File");
    }

  private:
    static QMimeType TypeByName(const QFileInfo& info) {
        const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(info.fileName());
        return types.isEmpty() ? QMimeType() : types.front();
    }
};

QAbstractFileIconProvider* DialogIcons() {
    // Never destroyed: it would otherwise go after the application, icons and all.
    static auto* provider = new NameAndStatIconProvider;
    return provider;
}

}  // namespace

QStringList NameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    }
    return filters;
}

QString WithDefaultExtension(const QString& name, const QString& extension) {
    if (extension.isEmpty() || name.isEmpty()) {
        return name;
    }
    const QString fileName = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('.'))) {
        return name;
    }
    return name + QLatin1Char('.') + extension;
}

namespace {

const QString kLastFolderKey = QStringLiteral("LastFolder");

// One file holds the settings on every system: an INI file under the user's application
// data folder on Windows, never the registry; elsewhere Qt's own file under ~/.config.
#ifdef Q_OS_WIN
constexpr QSettings::Format kSettingsFormat = QSettings::IniFormat;
#else
constexpr QSettings::Format kSettingsFormat = QSettings::NativeFormat;
#endif

QSettings Settings() {
    return QSettings(kSettingsFormat, QSettings::UserScope, QStringLiteral("ballwise"),
                     QStringLiteral("ballwise"));
}

// A user's settings are a few lines. A file far larger is none of ours, and parsing it
// would keep every dialog waiting.
constexpr qint64 kMaxSettingsBytes = 64 * 1024;

// The settings file's name, found without reading the file: QSettings reads its file as
// soon as it is made, so the name comes from settings of a name that has no file.
QString SettingsFileName() {
    const QSettings unused(kSettingsFormat, QSettings::UserScope, QStringLiteral("ballwise"),
                           QStringLiteral("ballwise.unused"));
    const QFileInfo unusedFile(unused.fileName());
    return unusedFile.path() + QStringLiteral("/ballwise.") + unusedFile.suffix();
}

bool SettingsTooLarge() {
    return QFileInfo(SettingsFileName()).size() > kMaxSettingsBytes;
}

// Empty until the first dialog asks; then what the settings hold, or "" for nothing.
std::optional<QString>& LastFolder() {
    static std::optional<QString> folder;
    return folder;
}

}  // namespace

QString DialogFolder() {
    if (!LastFolder()) {
        LastFolder() = SettingsTooLarge() ? QString() : Settings().value(kLastFolderKey).toString();
    }
    if (!LastFolder()->isEmpty() && QFileInfo(*LastFolder()).isDir()) {
        return WithSlash(*LastFolder());
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return WithSlash(documents);
    }
    return WithSlash(QDir::homePath());
}

void RememberFolderOf(const QByteArray& fileName) {
    // Qt's dialog cannot open on a folder whose name it cannot decode, and the text kept
    // for it would stand for another folder: the one remembered before stays.
    const QByteArray absolute = AbsoluteFileName(fileName);
    const QByteArray folderBytes = absolute.left(absolute.lastIndexOf('/'));
    if (NameBytes(NameText(folderBytes)) != folderBytes) return;
    const QString folder = QFileInfo(NameText(absolute)).absolutePath();
    LastFolder() = folder;
    // A fresh file replaces one too large to read.
    if (SettingsTooLarge() && (!QFile::remove(SettingsFileName()) || SettingsTooLarge())) return;
    QSettings settings = Settings();
    settings.setValue(kLastFolderKey, folder);
    settings.sync();
}

void ForgetDialogFolder() {
    LastFolder().reset();
}

TFileDialog::TFileDialog(Kind kind)
    : Title(kind == Kind::Open ? QStringLiteral("Open") : QStringLiteral("Save As")), kind_(kind) {}

QString TFileDialog::StartFolder() const {
    return DialogFolder();
}

void TFileDialog::Configure(QFileDialog& dialog) const {
    dialog.setWindowTitle(Title);
    dialog.setAcceptMode(kind_ == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A typed name that does not exist is passed on in both kinds: loading it then fails
    // with the file error the user should see.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The extension and the overwrite question are ours, so that a typed name gets both the
    // same way whether a person or the test hook answers.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setIconProvider(DialogIcons());
    const QStringList filters = NameFilters(Filter);
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    }
    dialog.setDirectory(StartFolder());
    // Qt's own dialog cuts its columns and side bar off below this; a native one keeps
    // its own size.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(720, 480)));
    if (!FileName.isEmpty()) {
        dialog.selectFile(QFileInfo(FileName).fileName());
    }
}

QString TFileDialog::AskName(QWidget* parent) {
    if (!Answers().empty()) {
        const std::optional<QString> answer = Answers().front();
        Answers().pop_front();
        if (!answer || answer->isEmpty()) {
            return {};
        }
        return QDir(StartFolder()).absoluteFilePath(*answer);
    }
    if (!MayOpenRealDialog(Title)) {
        return {};
    }
    QFileDialog dialog(parent);
    Configure(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    // With the details hidden, the dialog reports the chosen filter by its label alone.
    const QString chosen = dialog.selectedNameFilter();
    const QStringList filters = NameFilters(Filter);
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters[i] == chosen || filters[i].startsWith(chosen + QStringLiteral(" ("))) {
            FilterIndex = static_cast<int>(i) + 1;
            break;
        }
    }
    return dialog.selectedFiles().front();
}

bool TFileDialog::ConfirmOverwrite(QWidget* parent, const QString& name) const {
    MessageBoxRequest request;
    request.title = QStringLiteral("Confirm ") + Title;
    request.text = ShownFileName(DialogFileName(name)) +
                   QStringLiteral(" already exists.\nDo you want to replace it?");
    request.icon = QMessageBox::Warning;
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    request.defaultButton = QMessageBox::No;
    return ShowMessageBox(parent, request) == QMessageBox::Yes;
}

bool TFileDialog::Execute(QWidget* parent) {
    const QString previous = FileName;
    for (;;) {
        QString name = AskName(parent);
        if (name.isEmpty()) {
            FileName = previous;
            return false;
        }
        if (kind_ == Kind::Save) {
            name = WithDefaultExtension(name, DefaultExt);
            // Declining the overwrite goes back to the dialog, as a native one would.
            if (OverwritePrompt && FileExists(DialogFileName(name)) &&
                !ConfirmOverwrite(parent, name)) {
                FileName = name;
                continue;
            }
        }
        FileName = name;
        return true;
    }
}

QByteArray TFileDialog::FileBytes() const {
    return DialogFileName(FileName);
}

void TFileDialog::AnswerNextWith(const QString& fileName) {
    Answers().emplace_back(fileName);
}

void TFileDialog::CancelNext() {
    Answers().emplace_back(std::nullopt);
}

void TFileDialog::ClearAnswers() {
    Answers().clear();
}

int TFileDialog::PendingAnswers() {
    return static_cast<int>(Answers().size());
}

}  // namespace ballwise
