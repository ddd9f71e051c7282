/*
 * Builds a fixed-size dialog where the user picks either the standard data folder or a folder of
 * their own, shows the pick, and asks for confirmation on close. The two radio buttons drive
 * optionChosen. It enables Browse only for the own option and passes the folder to show through
 * setSelectedFolder, the one place where m_folder and the label change together. browse keeps a
 * chosen folder in m_ownFolder, so switching back to the own option shows it again. accept closes
 * only once ConfirmDataFolderScope agrees to m_folder.
 */
#include "vehicles/car_folder_scope_dialog.h"

#include "ui/path_label.h"
#include "ui/twips.h"
#include "vehicles/car_folder_dialog.h"
#include "vehicles/data_folder_choice.h"
#include "vehicles/dialog_header.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace odavo {

namespace {
// Client size in twips, given to DesignedClientSize. The right-aligned controls below take their
// positions from these two values.
constexpr int kCarFolderScopeWidth = 6900;
constexpr int kCarFolderScopeHeight = 4300;
}  // namespace

CarFolderScopeDialog::CarFolderScopeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCarFolderScope"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(DesignedClientSize(kCarFolderScopeWidth, kCarFolderScopeHeight, this));

    MakeDialogHeader(this, objectName(), 1080, QStringLiteral("Selectie van de voertuigmap"),
                     QStringLiteral("Hier kunt u kiezen in welke map de gegevens zullen worden bewaard."));

    m_standard = new QRadioButton(QStringLiteral("&Standaard voertuigmap"), this);
    m_standard->setObjectName(QStringLiteral("optDefaultFolder(0)"));
    SetTwipsGeometry(m_standard, 360, 1320, 4000, 300);
    m_own = new QRadioButton(QStringLiteral("&Zelf voertuigmap kiezen"), this);
    m_own->setObjectName(QStringLiteral("optDefaultFolder(1)"));
    SetTwipsGeometry(m_own, 360, 1680, 4000, 300);
    auto* group = new QButtonGroup(this);
    group->addButton(m_standard, 0);
    group->addButton(m_own, 1);

    m_browse = new QPushButton(QStringLiteral("&Bladeren..."), this);
    m_browse->setObjectName(QStringLiteral("cmdBrowse"));
    // Right-aligned: 6900 − 90 − 120 − 1215 − 120 = 5355 twips. cmdDone uses the same left edge,
    // so both buttons line up in one column.
    SetTwipsGeometry(m_browse, kCarFolderScopeWidth - 90 - 120 - 1215 - 120, 1660, 1215, 350);

    auto* caption = new QLabel(QStringLiteral("Geselecteerde map:"), this);
    SetTwipsGeometry(caption, 360, 2220, 4000, 260);
    m_selected = new QLabel(this);
    m_selected->setObjectName(QStringLiteral("lblSelectedFolder"));
    m_selected->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont fixed = m_selected->font();
    fixed.setFamily(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    m_selected->setFont(fixed);
    // Width 6900 − 90 − 360 − 240 = 6210 twips, so the path panel ends well inside the right edge.
    SetTwipsGeometry(m_selected, 360, 2500, kCarFolderScopeWidth - 90 - 360 - 240, 330);

    auto* done = new QPushButton(QStringLiteral("Vol&tooien"), this);
    done->setObjectName(QStringLiteral("cmdDone"));
    done->setDefault(true);
    // Top 4300 − 375 − 600 = 3325 twips, with the same left edge as Browse.
    SetTwipsGeometry(done, kCarFolderScopeWidth - 90 - 120 - 1215 - 120, kCarFolderScopeHeight - 375 - 600, 1215, 350);

    // Only m_standard is connected. The two buttons share an exclusive group, so checking either
    // one toggles m_standard, and this one connection sees both changes.
    connect(m_standard, &QRadioButton::toggled, this, &CarFolderScopeDialog::optionChosen);
    connect(m_browse, &QPushButton::clicked, this, &CarFolderScopeDialog::browse);
    connect(done, &QPushButton::clicked, this, &CarFolderScopeDialog::accept);

    // Checking m_standard here already emits toggled. The direct call after it still makes sure
    // Browse starts disabled and the label starts on the standard folder.
    m_standard->setChecked(true);
    optionChosen();
}

void CarFolderScopeDialog::setSelectedFolder(const std::filesystem::path& folder)
{
    m_folder = folder;
    // The path is shown within kScopeFolderWidth, and m_folder is set in the same step, so
    // selectedFolder() matches what the label shows.
    ShowPathInLabel(m_selected, QString::fromStdString(folder.string()), kScopeFolderWidth);
}

void CarFolderScopeDialog::optionChosen()
{
    // If the own option is chosen before any folder has been browsed (m_ownFolder empty), the
    // previous selection and label stay as they were.
    const bool own = m_own->isChecked();
    m_browse->setEnabled(own);
    if (!own)
        setSelectedFolder(StandardDataFolder());
    else if (!m_ownFolder.empty())
        setSelectedFolder(m_ownFolder);
}

void CarFolderScopeDialog::browse()
{
    std::filesystem::path chosen;
    // The chooser starts at the folder shown now. Only a Chosen result changes anything; any other
    // result leaves both paths untouched.
    if (ChooseFolder(this, FolderChooserMode::Query, QString::fromUtf8(kQueryFolderDescription), m_folder, &chosen) ==
        FolderChoice::Chosen) {
        // Kept apart from m_folder so that switching to the standard option and back restores this
        // folder.
        m_ownFolder = chosen;
        setSelectedFolder(chosen);
    }
}

void CarFolderScopeDialog::accept()
{
    // If the user declines, the dialog stays open with the selection intact.
    if (!ConfirmDataFolderScope(m_folder))
        return;
    QDialog::accept();
}

}  // namespace odavo
