// The file-open and file-save dialogs of the main window: a thin layer over QFileDialog that
// keeps the last chosen name, adds the default extension itself and asks before overwriting,
// with a hook that answers the next runs instead of the user.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace ballwise {

// Name filters in the form "label|patterns|label|patterns" become Qt's "label (patterns)";
// a trailing label without patterns is dropped.
QStringList NameFilters(const QString& filter);

// Adds "." and the extension when the file name part has no dot at all.
QString WithDefaultExtension(const QString& name, const QString& extension);

// The folder every file dialog opens in: that of the last file saved or loaded, in this run
// or an earlier one; before there is one, or once it is gone, the documents folder where
// there is one, else home. An installed program's own folder is no place for user files.
// The settings are read at the first call, not at start, and not at all when their file is
// larger than 64 KiB.
QString DialogFolder();

// Called once a file has been saved or loaded; kept for later runs, in a fresh settings
// file where the old one is too large to read. Settings that cannot be written are
// ignored: the folder is a convenience, not worth a message. A folder whose bytes Qt cannot
// decode and encode back is not kept.
void RememberFolderOf(const QByteArray& fileName);

// Forgets what was read from the settings, as if the program started again.
void ForgetDialogFolder();

class TFileDialog {
  public:
    enum class Kind { Open, Save };

    explicit TFileDialog(Kind kind);

    QString Title;
    QString Filter;
    int FilterIndex = 1;  // counts from 1, like the filter's position in Filter
    QString DefaultExt;
    bool OverwritePrompt = false;
    QString FileName;  // the last chosen name, offered again the next time

    // Runs the dialog. True when a name was chosen; it is then in FileName.
    bool Execute(QWidget* parent = nullptr);

    // The bytes of the file FileName names, for opening it (platform/FileNames.h).
    QByteArray FileBytes() const;

    // What a real run shows: the filters, the folder and the preselected name.
    void Configure(QFileDialog& dialog) const;

    // Test hook: each call queues one answer for the next run of any dialog, instead of the
    // user. A relative name is taken within the folder the dialog would open in. With none
    // queued, strict mode (platform/DialogHooks.h) makes a run a cancel.
    static void AnswerNextWith(const QString& fileName);
    static void CancelNext();
    static void ClearAnswers();
    static int PendingAnswers();

  private:
    // One pass of the dialog, real or answered by the hook; empty when cancelled.
    QString AskName(QWidget* parent);
    QString StartFolder() const;
    bool ConfirmOverwrite(QWidget* parent, const QString& name) const;

    Kind kind_;
};

class TOpenDialog : public TFileDialog {
  public:
    TOpenDialog() : TFileDialog(Kind::Open) {}
};

class TSaveDialog : public TFileDialog {
  public:
    TSaveDialog() : TFileDialog(Kind::Save) {}
};

}  // namespace ballwise
