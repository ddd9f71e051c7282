/*
 * Builds and runs a modal folder chooser laid out in twips. It shows a list of mounted volumes,
 * the subfolders of the current folder, buttons to go up or make a folder, and a label with the
 * shortened path. Every navigation goes through enterFolder, which normalises the path, updates
 * the label and the parent button, selects the volume holding the folder and refills the list. OK
 * and Cancel consult the chooser mode through AcceptChosenFolder and CancelFolderChooser, which
 * may refuse the choice or turn a cancel into quitting, and then record the outcome. ChooseFolder
 * wraps the whole sequence.
 */
#include "vehicles/car_folder_dialog.h"

#include "foundation/messages.h"
#include "foundation/paths.h"
#include "ui/dialog_frame.h"
#include "ui/path_label.h"
#include "ui/twips.h"
#include "vehicles/new_folder_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <system_error>
#include <vector>

namespace odavo {
namespace fs = std::filesystem;

namespace {

QString PathText(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// Pseudo file systems hold no user data.
bool isUserVolume(const QStorageInfo& volume)
{
    // A root equal to a listed prefix, or below it, is skipped. Matching on the separator keeps a
    // root such as /devdata while /dev/shm is dropped.
    const QString root = volume.rootPath();
    for (const char* skip : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot"})
        if (root == QLatin1String(skip) || root.startsWith(QLatin1String(skip) + QLatin1Char('/')))
            return false;
    return true;
}

}  // namespace

CarFolderDialog::CarFolderDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DirDialog"));
    setWindowTitle(QStringLiteral("Selecteer een map"));
    // No close box: the user leaves through OK or Annuleren.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The dialog is fixed to its designed 6000 x 5400 twips less the frame allowance.
    setFixedSize(DesignedClientSize(6000, 5400, this));

    m_description = MakeWrappedLabel(this, QString(), 120, 120, 5640, 600, "lblDescription");

    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    SetTwipsGeometry(m_drives, 120, 800, 4560, 330);

    m_parentButton = new QToolButton(this);
    m_parentButton->setObjectName(QStringLiteral("cmdParent"));
    m_parentButton->setToolTip(QStringLiteral("Map omhoog"));
    m_parentButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    SetTwipsGeometry(m_parentButton, 4800, 800, 420, 330);

    m_newFolderButton = new QToolButton(this);
    m_newFolderButton->setObjectName(QStringLiteral("MaakMap"));
    m_newFolderButton->setToolTip(QStringLiteral("Nieuwe map"));
    m_newFolderButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    SetTwipsGeometry(m_newFolderButton, 5340, 800, 420, 330);

    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("Pad"));
    QFont fixed = m_path->font();
    fixed.setFamily(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    m_path->setFont(fixed);
    SetTwipsGeometry(m_path, 120, 1230, 5640, 260);

    m_folders = new QListWidget(this);
    m_folders->setObjectName(QStringLiteral("Dir1"));
    SetTwipsGeometry(m_folders, 120, 1560, 5640, 2640);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    SetTwipsGeometry(ok, 3230, 4440, 1215, 350);
    auto* cancel = new QPushButton(QStringLiteral("Annuleren"), this);
    cancel->setObjectName(QStringLiteral("Annuleren"));
    SetTwipsGeometry(cancel, 4545, 4440, 1215, 350);

    // enterFolder ignores the result of ParentFolder when it is not an existing directory.
    connect(m_parentButton, &QToolButton::clicked, this, [this] { enterFolder(ParentFolder(m_current)); });
    connect(m_newFolderButton, &QToolButton::clicked, this, &CarFolderDialog::makeFolder);
    connect(m_folders, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Activating an item (double-click or Enter) enters that name below the current folder.
        enterFolder(m_current / item->text().toStdString());
    });
    // activated fires only on a user's choice, so the setCurrentIndex call in enterFolder does not
    // re-enter driveChosen.
    connect(m_drives, &QComboBox::activated, this, &CarFolderDialog::driveChosen);
    connect(ok, &QPushButton::clicked, this, &CarFolderDialog::takeFolder);
    connect(cancel, &QPushButton::clicked, this, &CarFolderDialog::reject);

    // Volumes are filled first so that enterFolder can select the one holding the start folder.
    fillDrives();
    SetPath(HomeFolder());
}

void CarFolderDialog::SetUser(FolderChooserMode mode)
{
    m_mode = mode;
}

void CarFolderDialog::SetPath(const fs::path& folder)
{
    // If enterFolder refuses the start folder, the dialog stays where it was.
    enterFolder(ChooserStartFolder(folder));
}

void CarFolderDialog::setDescription(const QString& text)
{
    m_description->setText(text);
}

void CarFolderDialog::enterFolder(const fs::path& folder)
{
    std::error_code ec;
    // An empty path, a path that is not a directory, or one whose check fails leaves the dialog
    // unchanged.
    if (folder.empty() || !fs::is_directory(folder, ec))
        return;
    m_current = folder.lexically_normal();
    // lexically_normal keeps a trailing separator, as in /home/a/. This step trims it to /home/a.
    // The root / has no relative path and is kept as it is.
    if (m_current.has_relative_path() && !m_current.has_filename())
        m_current = m_current.parent_path();
    ShowPathInLabel(m_path, QString::fromStdString(ChooserPathText(m_current)), kChooserPathWidth);
    m_parentButton->setEnabled(CanGoToParent(m_current));
    // The drive list follows the folder: the deepest volume holding it.
    int best = -1;
    std::size_t bestLength = 0;
    const std::string text = m_current.string();
    for (int i = 0; i < m_drives->count(); ++i) {
        const std::string root = m_drives->itemData(i).toString().toStdString();
        // A root holds the folder when it equals the folder or is a prefix ending at a separator:
        // /media holds /media/usb but not /mediafiles. The >= keeps the longest root, and the
        // later entry on a tie.
        const bool holds = text == root || (text.starts_with(root) && (root.ends_with('/') || text[root.size()] == '/'));
        if (holds && root.size() >= bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    // With no match, the previous selection and m_driveIndex stay.
    if (best >= 0) {
        m_drives->setCurrentIndex(best);
        m_driveIndex = best;
    }
    fillFolders();
}

void CarFolderDialog::fillDrives()
{
    m_drives->clear();
    // / always comes first, and the other roots are sorted after it. A root path that is already
    // listed is not added twice.
    std::vector<QString> roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && isUserVolume(volume) &&
            std::find(roots.begin(), roots.end(), volume.rootPath()) == roots.end())
            roots.push_back(volume.rootPath());
    std::sort(roots.begin() + 1, roots.end());
    for (const QString& root : roots) {
        QStorageInfo info(root);
        QString label = root;
        // The display name is added only when it says more than the path does.
        if (!info.displayName().isEmpty() && info.displayName() != root)
            label += QStringLiteral("  [") + info.displayName() + QLatin1Char(']');
        // The root path is stored as item data; enterFolder and driveChosen match on it, not on
        // the label.
        m_drives->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), label, root);
    }
}

void CarFolderDialog::fillFolders()
{
    m_folders->clear();
    QDir dir(PathText(m_current));
    // Hidden folders are left out, since QDir::Hidden is not in the filter. Names are sorted
    // without regard to case.
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const QString& name : names)
        m_folders->addItem(new QListWidgetItem(icon, name));
}

void CarFolderDialog::driveChosen(int index)
{
    const QString root = m_drives->itemData(index).toString();
    QStorageInfo info(root);
    std::error_code ec;
    // For a volume that is not ready, or whose root is not a directory, the previous selection is
    // put back so the box still matches the shown folder.
    if (!info.isReady() || !fs::is_directory(root.toStdString(), ec)) {
        ShowMessage(DriveNotReadyMessage(), kButtonsOk, kIconInformation);
        m_drives->setCurrentIndex(m_driveIndex);
        return;
    }
    // Only a usable volume becomes m_driveIndex, the index put back after a refusal.
    m_driveIndex = index;
    enterFolder(root.toStdString());
}

void CarFolderDialog::makeFolder()
{
    NewFolderDialog dialog(m_current, this);
    // Without a created folder, the list of the current folder is refilled in place.
    if (dialog.exec() == QDialog::Accepted && !dialog.createdFolder().empty())
        enterFolder(dialog.createdFolder());
    else
        fillFolders();
}

void CarFolderDialog::takeFolder()
{
    // The mode's check may refuse the folder; the dialog then stays open.
    if (!AcceptChosenFolder(m_mode, m_current))
        return;
    m_result = QString::fromLatin1(kChooserResultOk);
    m_choice = FolderChoice::Chosen;
    m_chosen = m_current;
    // The result is recorded before accept, so it is set when exec returns.
    QDialog::accept();
}

void CarFolderDialog::reject()
{
    // Escape and Annuleren both arrive here. The mode decides whether the dialog stays open,
    // cancels or quits the program.
    switch (CancelFolderChooser(m_mode)) {
    case ChooserCancel::Stay:
        return;
    case ChooserCancel::QuitProgram:
        m_choice = FolderChoice::QuitProgram;
        break;
    case ChooserCancel::Cancelled:
        m_choice = FolderChoice::Cancelled;
        break;
    }
    // Both closing outcomes give the Cancel result text; only choice tells quitting apart from
    // cancelling.
    m_result = QString::fromLatin1(kChooserResultCancel);
    QDialog::reject();
}

FolderChoice ChooseFolder(QWidget* parent, FolderChooserMode mode, const QString& description, const fs::path& start,
                          fs::path* chosen)
{
    CarFolderDialog dialog(parent);
    dialog.SetUser(mode);
    dialog.SetPath(start);
    dialog.setDescription(description);
    dialog.exec();
    // chosen is written only for Chosen; otherwise it keeps its content.
    if (chosen && dialog.choice() == FolderChoice::Chosen)
        *chosen = dialog.sQueryFolder();
    return dialog.choice();
}

}  // namespace odavo
