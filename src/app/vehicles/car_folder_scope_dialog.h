#pragma once

#include <QDialog>

#include <filesystem>

class QLabel;
class QPushButton;
class QRadioButton;

namespace odavo {

// `frmCarFolderScope`: where the data will live, asked at the first start.
// Controls: `optDefaultFolder(0)` "&Standaard voertuigmap" (chosen at load),
// `optDefaultFolder(1)` "&Zelf voertuigmap kiezen", `cmdBrowse`
// "&Bladeren..." (enabled with option 1), `lblSelectedFolder`, `cmdDone`
// "Vol&tooien".
class CarFolderScopeDialog : public QDialog {
    Q_OBJECT
public:
    explicit CarFolderScopeDialog(QWidget* parent = nullptr);

    const std::filesystem::path& selectedFolder() const { return m_folder; }
    void setSelectedFolder(const std::filesystem::path& folder);

private:
    void accept() override;
    void optionChosen();
    void browse();

    std::filesystem::path m_folder;
    std::filesystem::path m_ownFolder;
    QRadioButton* m_standard = nullptr;
    QRadioButton* m_own = nullptr;
    QPushButton* m_browse = nullptr;
    QLabel* m_selected = nullptr;
};

}  // namespace odavo
