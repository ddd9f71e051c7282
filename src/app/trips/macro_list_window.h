#pragma once

#include <QDialog>

#include <filesystem>

class QPushButton;
class QTreeWidget;

namespace odavo {

// `frmMacroList`: the names of the trip macros in "links.ini", sorted; a
// click on the column header reverses the order. Only shows them: a macro is
// changed by saving the trip again under its name.
class MacroListWindow : public QDialog {
    Q_OBJECT
public:
    explicit MacroListWindow(const std::filesystem::path& listFolder, QWidget* parent = nullptr);
    ~MacroListWindow() override;

    QTreeWidget* list() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();
    QTreeWidget* m_list = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace odavo
