#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <string_view>

class QLabel;
class QWidget;

namespace odavo {

// Hands a web address or mail link to the desktop's "Open" action as one
// address, never through a shell. When the desktop cannot open it (no
// browser or mail program) a message names the address so the user can copy
// it. Tests replace the opener to see what would be opened.
void OpenWithShell(const QUrl& url);
using UrlOpener = std::function<void(const QUrl&)>;
void SetUrlOpener(UrlOpener opener);  // empty restores the desktop

// Opens a page of the maker's web site ("" is the site's root); false, with
// nothing opened, when the build has no web address.
bool OpenWebPage(std::string_view path);
bool HasWebAddress();

// Opens a new mail to support in the user's mail program, with the designed
// subject and body and the log file's path. False without a support address.
bool ComposeSupportMail();
bool HasSupportMail();

// A control that opens a web page: enabled with the address as its tool tip
// when the build has one, otherwise disabled with a tool tip saying why.
void SetUpWebLink(QWidget* control);
void SetUpMailLink(QWidget* control);

// A label that shows the maker's web address as a link and opens the site's
// root page ("Odavo internetsite", disabled, when the build has none).
QLabel* MakeWebSiteLink(QWidget* parent, const QString& objectName);

}  // namespace odavo
