#pragma once

#include <QDialog>

#include <filesystem>

class QLabel;
class QLineEdit;
class QPushButton;

namespace odavo {

// `NieuweMap`: makes a folder inside the folder chooser's current folder.
// Controls: `lblCurrentFolder`, `Text1` ("Naam:"), `OK` (enabled only while
// Text1 holds text), `Annuleren`; Escape = Annuleren.
class NewFolderDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewFolderDialog(const std::filesystem::path& parentFolder, QWidget* parent = nullptr);

    // The folder made (or entered when it existed); empty until then.
    const std::filesystem::path& createdFolder() const { return m_created; }

private:
    void accept() override;

    std::filesystem::path m_parentFolder;
    std::filesystem::path m_created;
    QLineEdit* m_name = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace odavo
