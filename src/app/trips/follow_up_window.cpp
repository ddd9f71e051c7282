/*
 * Builds the modal yes/no question about carrying a changed end reading on into later trips,
 * together with a check box. Ask runs the window to its end. answer() reports which button closed
 * it, along with the state of the box.
 */
#include "trips/follow_up_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace odavo {

FollowUpWindow::FollowUpWindow(const QString& question, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmModifyKmSpecRecords"));
    setWindowTitle(QStringLiteral("Odavo Lite"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    // Each CR LF pair in the question becomes a single newline before the label gets the text.
    auto* text = new QLabel(QString(question).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    text->setObjectName(QStringLiteral("lblMessage"));
    row->addWidget(text, 1);
    layout->addLayout(row);
    m_never = new QCheckBox(QStringLiteral("In het vervolg &nooit wijzigingen doorvoeren."), this);
    m_never->setObjectName(QStringLiteral("chkNeverAgain"));
    layout->addWidget(m_never);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* yes = new QPushButton(QStringLiteral("&Ja"), this);
    yes->setObjectName(QStringLiteral("cmdYes"));
    auto* no = new QPushButton(QStringLiteral("&Nee"), this);
    no->setObjectName(QStringLiteral("cmdNo"));
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

FollowUpAnswer FollowUpWindow::answer() const
{
    // The result is Accepted only through Ja. Nee, Escape and closing all give a rejected result,
    // while the check box state is reported in every case.
    return {result() == QDialog::Accepted, m_never->isChecked()};
}

FollowUpAnswer FollowUpWindow::Ask(const std::string& question, QWidget* parent)
{
    FollowUpWindow window(QString::fromStdString(question), parent);
    // exec blocks until the window ends. The window lives on the stack, so its answer is read
    // before it is destroyed.
    window.exec();
    return window.answer();
}

}  // namespace odavo
