#pragma once

#include "vehicles/data_folder_choice.h"

#include <QDialog>
#include <QString>

#include <filesystem>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace odavo {

// The folder chooser `DirDialog` (caption "Selecteer een map", no close box,
// Escape = Annuleren). Controls: `Drive1` (the mounted file systems),
// `Dir1` (the folders inside the current one; double-click enters),
// `cmdParent` ("Map omhoog"), `MaakMap` ("Nieuwe map"), `Pad` (the current
// folder, shortened), `lblDescription`, `OK`, `Annuleren`. The caller sets
// the mode and the start folder, shows it modally and reads the result.
class CarFolderDialog : public QDialog {
    Q_OBJECT
public:
    explicit CarFolderDialog(QWidget* parent = nullptr);

    void SetUser(FolderChooserMode mode);
    void SetPath(const std::filesystem::path& folder);
    void setDescription(const QString& text);

    // "OK" or "Cancel".
    QString strResult() const { return m_result; }
    // The folder chosen with OK.
    const std::filesystem::path& sQueryFolder() const { return m_chosen; }
    FolderChoice choice() const { return m_choice; }

    // The folder whose contents `Dir1` lists (what OK takes).
    const std::filesystem::path& currentFolder() const { return m_current; }
    void enterFolder(const std::filesystem::path& folder);

    void reject() override;

private:
    void fillDrives();
    void fillFolders();
    void driveChosen(int index);
    void makeFolder();
    void takeFolder();

    FolderChooserMode m_mode = FolderChooserMode::None;
    QString m_result = QString::fromLatin1(kChooserResultCancel);
    FolderChoice m_choice = FolderChoice::Cancelled;
    std::filesystem::path m_current;
    std::filesystem::path m_chosen;
    int m_driveIndex = -1;

    QComboBox* m_drives = nullptr;
    QListWidget* m_folders = nullptr;
    QToolButton* m_parentButton = nullptr;
    QToolButton* m_newFolderButton = nullptr;
    QLabel* m_path = nullptr;
    QLabel* m_description = nullptr;
};

// Shows the chooser modally in `mode`, starting in `start`; the chosen folder
// goes to `chosen` when given.
FolderChoice ChooseFolder(QWidget* parent, FolderChooserMode mode, const QString& description,
                          const std::filesystem::path& start, std::filesystem::path* chosen = nullptr);

}  // namespace odavo
