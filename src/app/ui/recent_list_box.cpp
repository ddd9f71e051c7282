/*
 * Fills a combo box or list widget with the entries of a recent list read from an ini section,
 * from the default ini file or a given one.
 */
#include "ui/recent_list_box.h"

#include "foundation/recent_list.h"

#include <QComboBox>
#include <QListWidget>
#include <QString>

#include <vector>

namespace odavo {
namespace {

void fill(const std::vector<std::string>& items, QComboBox* box)
{
    // A null box is ignored, though the overloads below still read the list first.
    if (!box)
        return;
    box->clear();
    for (const std::string& item : items)
        box->addItem(QString::fromStdString(item));
    // No entry is selected and an editable box shows no text, so nothing is picked until the user
    // chooses one.
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->clearEditText();
}

void fill(const std::vector<std::string>& items, QListWidget* box)
{
    if (!box)
        return;
    box->clear();
    for (const std::string& item : items)
        box->addItem(QString::fromStdString(item));
}

}  // namespace

void FillFromRecentList(const std::string& section, QComboBox* box)
{
    fill(ReadRecentList(section), box);
}

void FillFromRecentList(const std::string& section, QListWidget* box)
{
    fill(ReadRecentList(section), box);
}

void FillFromRecentList(const std::filesystem::path& iniFile, const std::string& section, QComboBox* box)
{
    fill(ReadRecentList(iniFile, section), box);
}

void FillFromRecentList(const std::filesystem::path& iniFile, const std::string& section, QListWidget* box)
{
    fill(ReadRecentList(iniFile, section), box);
}

}  // namespace odavo
