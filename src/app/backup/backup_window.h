#pragma once

#include "backup/backup.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QProgressDialog;
class QPushButton;
class QTreeWidget;

namespace odavo {

class MainWindow;

// What the backup window asks of the rest of the program; an empty member
// does nothing.
struct BackupWindowHooks {
    // The main window shows the active vehicle again (a restore may close it).
    std::function<void()> updateMainWindow;
    // The vehicle manager refills its list after a restore.
    std::function<void()> refreshManager;
    // The options window on its "Back-up" tab, modal; empty: "&Opties..." is off.
    std::function<void()> openOptions;
};

// Progress of a backup or restore in a dialog that can be cancelled between
// vehicles; the status window `frmBackupStatus` of the automatic backup is
// one with its own caption. The dialog is made when first needed: most
// starts of the program never show the automatic backup's.
class BackupProgressDialog : public BackupProgress {
public:
    enum class Cancel { Offered, NotOffered };

    BackupProgressDialog(QWidget* parent, const QString& caption, const QString& text,
                         const QString& name = QStringLiteral("frmBackupStatus"), Cancel cancel = Cancel::Offered);
    ~BackupProgressDialog() override;

    void start(int total) override;
    bool step(int done, const std::string& vehicle) override;
    void finish() override;

    QProgressDialog* dialog() const;

private:
    QPointer<QWidget> m_parent;
    QString m_caption;
    QString m_text;
    QString m_name;
    Cancel m_cancel;
    mutable std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_running;
};

// The backup window `frmBackup`: the backups found in the backup folder,
// "&Maak back-up", "Herstel &voertuig...", "Herstel &alles...",
// "&Opties...", "&Help" and "Sluiten".
class BackupWindow : public QDialog {
    Q_OBJECT

public:
    explicit BackupWindow(BackupWindowHooks hooks, QWidget* parent = nullptr);

    // `LoadCars`.
    void loadList();
    QTreeWidget* list() const { return m_list; }
    const std::vector<BackupRow>& rows() const { return m_rows; }

    void reject() override;

private:
    void makeBackup();
    void restoreSelected();
    void restoreAll();
    void setBusy(bool busy);
    void afterRestore();

    BackupWindowHooks m_hooks;
    std::vector<BackupRow> m_rows;
    bool m_busy = false;

    QLabel* m_found = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_make = nullptr;
    QPushButton* m_restore = nullptr;
    QPushButton* m_restoreAll = nullptr;
    QPushButton* m_options = nullptr;
    QPushButton* m_close = nullptr;
};

// Opens the backup window (the vehicle manager's "B&ack-up...").
void OpenBackupWindow(MainWindow& window, const std::function<void()>& refreshManager);

// The status window of the automatic backup at start-up, installed for as
// long as this lives.
class AutomaticBackupStatus {
public:
    explicit AutomaticBackupStatus(QWidget* parent);
    ~AutomaticBackupStatus();
    AutomaticBackupStatus(const AutomaticBackupStatus&) = delete;
    AutomaticBackupStatus& operator=(const AutomaticBackupStatus&) = delete;

private:
    BackupProgressDialog m_progress;
};

} // namespace odavo
