/*
 * Asks for a name and makes a folder by that name inside parentFolder. OK is enabled only while
 * the name field holds text. accept hands the name to CreateNewFolder and closes only when that
 * returns a non-empty path, which then becomes createdFolder(). On failure the field is cleared
 * for another try and the dialog stays open.
 */
#include "vehicles/new_folder_dialog.h"

#include "ui/path_label.h"
#include "ui/twips.h"
#include "vehicles/data_folder_choice.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace odavo {

NewFolderDialog::NewFolderDialog(const std::filesystem::path& parentFolder, QWidget* parent)
    : QDialog(parent), m_parentFolder(parentFolder)
{
    setObjectName(QStringLiteral("NieuweMap"));
    setWindowTitle(QStringLiteral("Nieuwe map"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(DesignedClientSize(4800, 2200, this));

    auto* in = new QLabel(QStringLiteral("Nieuwe map maken in:"), this);
    SetTwipsGeometry(in, 120, 120, 4400, 240);
    auto* current = new QLabel(this);
    current->setObjectName(QStringLiteral("lblCurrentFolder"));
    SetTwipsGeometry(current, 120, 380, 4400, 240);
    // Shows the parent folder as the place where the new folder will be made, within
    // kChooserPathWidth.
    ShowPathInLabel(current, QString::fromStdString(parentFolder.string()), kChooserPathWidth);

    auto* label = new QLabel(QStringLiteral("Naam:"), this);
    label->setObjectName(QStringLiteral("lblNaam"));
    SetTwipsGeometry(label, 120, 780, 700, 285);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    SetTwipsGeometry(m_name, 840, 760, 3720, 315);
    label->setBuddy(m_name);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setDefault(true);
    // Starts disabled because the name starts empty; the textChanged lambda below keeps it in step
    // with the field.
    m_ok->setEnabled(false);
    SetTwipsGeometry(m_ok, 1920, 1300, 1215, 350);
    auto* cancel = new QPushButton(QStringLiteral("Annuleren"), this);
    cancel->setObjectName(QStringLiteral("Annuleren"));
    SetTwipsGeometry(cancel, 3235, 1300, 1215, 350);

    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });
    connect(m_ok, &QPushButton::clicked, this, &NewFolderDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &NewFolderDialog::reject);
}

void NewFolderDialog::accept()
{
    // Repeats the OK rule, so CreateNewFolder is never called with an empty name, whatever
    // triggered accept.
    if (m_name->text().isEmpty())
        return;
    // toStdString gives the name in UTF-8.
    std::filesystem::path made = CreateNewFolder(m_parentFolder, m_name->text().toStdString());
    // An empty path means no folder was obtained. Clearing the field emits textChanged, which
    // disables OK again. m_created stays empty.
    if (made.empty()) {
        m_name->clear();
        m_name->setFocus();
        return;
    }
    m_created = made;
    QDialog::accept();
}

}  // namespace odavo
