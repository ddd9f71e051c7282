/*
 * Builds the modal message window from a Message: it measures how many lines the text wraps to,
 * asks ComputeMessageLayout for twip positions capped at the screen height, converts them to
 * pixels and places the text, icon, divider lines and buttons. All six buttons are created; only
 * those in the layout are shown, ordered for Tab and with the leftmost as default. Every way out
 * goes through answerWith, which records the code before ending the dialog, so answer() holds it
 * after exec returns. Help goes to a replaceable handler, set with SetMessageHelpHandler, or else
 * to the help viewer.
 */
#include "ui/message_window.h"

#include "foundation/log.h"
#include "ui/dialog_frame.h"
#include "ui/help_topic.h"
#include "ui/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace odavo {
namespace {

// A function-local static, so the handler exists on first use; while it is empty, openHelp falls
// back to OpenHelpTopic.
MessageHelpHandler& helpHandler()
{
    static MessageHelpHandler handler;
    return handler;
}

struct ButtonDesign {
    MessageButton button;
    const char* name;
    const char* caption;
};

// In the order they stand; indexes match MessageButton.
constexpr ButtonDesign kButtonDesigns[] = {
    {MessageButton::Yes, "cmdJa", "&Ja"},
    {MessageButton::No, "cmdNee", "&Nee"},
    {MessageButton::Ok, "cmdOK", "OK"},
    {MessageButton::Cancel, "cmdAnnuleren", "Annuleren"},
    {MessageButton::Ignore, "cmdNegeren", "Ne&geren"},
    {MessageButton::Help, "cmdHelp", "&Help"},
};

// Turns CRLF and lone CR into LF; CRLF goes first, or it would become two line breaks.
QString plainText(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain;
}

void fillDocument(QTextDocument& document, const QString& text)
{
    // Both the measuring document and the shown text area fill through the same rule, so the
    // measured line count matches what is displayed.
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(plainText(text));
}

QStyle::StandardPixmap iconPixmap(int icon)
{
    switch (icon) {
    case kIconCritical:
        return QStyle::SP_MessageBoxCritical;
    case kIconQuestion:
        return QStyle::SP_MessageBoxQuestion;
    case kIconExclamation:
        return QStyle::SP_MessageBoxWarning;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

QScreen* screenFor(const QWidget* parent)
{
    if (parent && parent->screen())
        return parent->screen();
    // Without a parent screen, the screen under the mouse pointer is used, then the primary
    // screen; the result can still be null when there is no screen.
    if (QScreen* s = QGuiApplication::screenAt(QCursor::pos()))
        return s;
    return QGuiApplication::primaryScreen();
}

}  // namespace

void SetMessageHelpHandler(MessageHelpHandler handler)
{
    helpHandler() = std::move(handler);
}

int MessageWindow::WrappedLineCount(const QString& text, const QFont& font, int widthPixels)
{
    QTextDocument document;
    document.setDefaultFont(font);
    // A zero margin matches the text area's document, so the measured width is the full text
    // width.
    document.setDocumentMargin(0);
    fillDocument(document, text);
    document.setTextWidth(widthPixels);
    // Asking for the size forces the layout, so each block's QTextLayout has its lines before they
    // are counted.
    document.documentLayout()->documentSize();  // lays the blocks out
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const QTextLayout* layout = block.layout())
            lines += std::max(layout->lineCount(), 1);
    }
    return std::max(lines, 1);
}

MessageWindow::MessageWindow(const Message& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_helpTopic(message.helpTopic)
    , m_escapeAnswer(EscapeAnswerFor(message.buttons))
    , m_answerAtEnd(message.answerAtEnd)
    , m_firstLine(message.text.substr(0, message.text.find_first_of("\r\n")))
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QString::fromStdString(message.title));
    setModal(true);

    const QString text = QString::fromStdString(message.text);
    const double dpi = LogicalDpi(parent);
    auto px = [dpi](int twips) { return TwipsToPixels(twips, dpi); };
    auto rect = [dpi](int l, int t, int w, int h) { return TwipsRect(l, t, w, h, dpi); };

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("rtfMessage"));
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    m_text->viewport()->setAutoFillBackground(false);
    m_text->document()->setDocumentMargin(0);

    // The designed 220 twips per line, or more when the font's lines are
    // taller, so a long message is never clipped.
    const int fontLine = PixelsToTwips(QFontMetrics(m_text->font()).lineSpacing(), dpi);
    // 4575 twips is the layout's text width, so wrapping is measured at the width the text area
    // gets.
    const int lines = WrappedLineCount(text, m_text->font(), px(4575));
    const QScreen* screen = screenFor(parent);
    // 0 when there is no screen, which leaves the window height uncapped.
    const int maxHeight = screen ? PixelsToTwips(screen->availableGeometry().height(), dpi) : 0;
    m_layout = ComputeMessageLayout(lines, message.buttons, message.icon, message.helpTopic,
                                    std::max(fontLine, kMessageLineHeight), maxHeight);

    // The layout sizes are outer sizes, so the frame is subtracted to get the client size that
    // setFixedSize expects.
    const QSize client = QSize(px(m_layout.windowWidth - kFrameWidthTwips),
                               px(m_layout.windowHeight - kFrameHeightTwips));
    setFixedSize(client);
    m_text->setGeometry(rect(m_layout.textLeft, m_layout.textTop, m_layout.textWidth, m_layout.textHeight));
    if (Qt::mightBeRichText(text))
        m_text->setHtml(text);
    else
        m_text->setPlainText(plainText(text));
    // A long text that scrolls starts at its top.
    m_text->moveCursor(QTextCursor::Start);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("imgIcon"));
    if (m_layout.hasIcon) {
        const int size = px(m_layout.iconSize);
        m_icon->setPixmap(style()->standardIcon(iconPixmap(message.icon), nullptr, this).pixmap(size, size));
        m_icon->setGeometry(rect(m_layout.iconLeft, m_layout.iconTop, m_layout.iconSize, m_layout.iconSize));
    } else {
        m_icon->hide();
    }

    // At least 1 pixel, so the lines stay visible at low DPI where 15 twips rounds to 0.
    const int lineThickness = std::max(1, px(15));
    QFrame* dark = MakeDialogLine(this, QStringLiteral("lneDark"), true);
    const int darkTop = px(m_layout.darkLineTop);
    dark->setGeometry(0, darkTop, client.width(), lineThickness);
    QFrame* light = MakeDialogLine(this, QStringLiteral("lneLight"), false);
    // The light line is kept below the dark one even when pixel rounding would make the two
    // overlap.
    light->setGeometry(0, std::max(px(m_layout.lightLineTop), darkTop + lineThickness), client.width(),
                       lineThickness);

    for (const ButtonDesign& design : kButtonDesigns) {
        auto* b = new QPushButton(QString::fromUtf8(design.caption), this);
        b->setObjectName(QString::fromLatin1(design.name));
        b->setAutoDefault(true);
        b->hide();
        // Indexed by the design's enum value, so button() finds each button whatever order the
        // table has.
        m_buttons[static_cast<int>(design.button)] = b;
        if (design.button == MessageButton::Help)
            connect(b, &QPushButton::clicked, this, &MessageWindow::openHelp);
        else
            connect(b, &QPushButton::clicked, this, [this, code = AnswerOf(design.button)] { answerWith(code); });
    }

    // Tab follows the row from left to right.
    QWidget* previous = nullptr;
    // Only the layout's buttons are shown; their order is the left-to-right order, and the Tab
    // chain follows it.
    for (const MessageButtonPlace& place : m_layout.buttons) {
        QPushButton* b = button(place.button);
        b->setGeometry(rect(place.left, place.top, place.width, place.height));
        b->show();
        if (previous)
            setTabOrder(previous, b);
        previous = b;
    }
    if (!m_layout.buttons.empty()) {
        QPushButton* first = button(m_layout.buttons.front().button);
        // The leftmost button is default and focused, so Enter answers with it until focus moves.
        first->setDefault(true);
        first->setFocus();
    }

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        // Help is shown exactly when the topic is above 0, so F1 does nothing when there is no
        // Help button.
        if (m_helpTopic > 0)
            openHelp();
    });
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(m_text->toPlainText()); });

    if (screen) {
        const QRect area = screen->availableGeometry();
        // Centres the client area in the screen's available area.
        move(area.center() - QPoint(client.width() / 2, client.height() / 2));
    }
}

QPushButton* MessageWindow::button(MessageButton which) const
{
    return m_buttons[static_cast<int>(which)];
}

void MessageWindow::reject()
{
    // Escape and closing through the window manager both end here, so they give the same answer.
    answerWith(m_escapeAnswer);
}

void MessageWindow::endSession()
{
    WriteLogEntry(kLogInformation, 0, "Melding onbeantwoord gesloten omdat Odavo wordt afgesloten: " + m_firstLine);
    // A message that sets its own answer for the end of the session returns that; otherwise it
    // answers as Escape would.
    if (m_answerAtEnd != 0)
        answerWith(m_answerAtEnd);
    else
        reject();
}

void MessageWindow::answerWith(int code)
{
    // Set before done(), so answer() is already non-zero when exec returns, whatever result code
    // done leaves.
    m_answer = code;
    done(code);
}

void MessageWindow::openHelp()
{
    // The signal is emitted first and the window stays open; the dialog is not ended by Help.
    emit helpRequested(m_helpTopic);
    if (helpHandler())
        helpHandler()(m_helpTopic);
    else
        OpenHelpTopic(m_helpTopic);
}

}  // namespace odavo
