/*
 * Wires each help-related command of the main window to its action: three help topics, the about
 * window, the web pages and the support mail. A web entry gets a handler only when HasWebAddress()
 * reports an address. Without one it has no handler, so MainWindow keeps it disabled, and the
 * reason becomes its tool tip and status tip. The same check picks what the maker panel's tool tip
 * shows. The three help menus are told to show tool tips, so the reason can be read on a disabled
 * entry.
 */
#include "shell/help_commands.h"

#include "shell/about_window.h"
#include "shell/help_topics.h"
#include "shell/main_window.h"
#include "shell/web_site.h"
#include "ui/help.h"
#include "ui/web_links.h"

#include <QAction>
#include <QMenu>

#include <string>
#include <string_view>

namespace odavo {

namespace {

// Entries that need the maker's web site, with the page each opens.
struct WebCommand {
    const char* key;
    std::string_view path;
};
constexpr WebCommand kWebCommands[] = {
    {"dxpMnuHelp_Updateinformatie", kUpdatePagePath},
    {"dxpMnuHelpOdavoopinternet_Odavointernetsite", ""},
    {"dxpMnuHelpOdavoopinternet_Laatstenieuws", kNewsPagePath},
};

void ExplainDisabled(MainWindow& window, const char* key, const std::string& why)
{
    // A key the window has no action for is passed over silently.
    if (QAction* action = window.commandAction(key)) {
        action->setToolTip(QString::fromStdString(why));
        action->setStatusTip(QString::fromStdString(why));
    }
}

}  // namespace

void ConnectHelpCommands(MainWindow& window)
{
    auto topic = [&window](const char* key, int number) {
        window.setCommandHandler(key, [number] { ShowHelpTopic(number); });
    };
    topic("dxpMnuHelp_Helponderwerpen", kHelpContentsTopic);
    topic("dxpMnuHelpOndersteuning_Informatie", kHelpSupportTopic);
    topic("dxpMnuExtra_Sjablonen", kHelpTemplatesTopic);
    window.setCommandHandler("dxpMnuHelp_OverOdavo", [&window] { AboutWindow::Show(&window); });

    const bool hasSite = HasWebAddress();
    for (const WebCommand& command : kWebCommands) {
        if (hasSite) {
            const std::string_view path = command.path;
            // Handlers are only registered when there is a site; otherwise the key gets the reason
            // and no handler.
            window.setCommandHandler(command.key, [path] { OpenWebPage(path); });
        } else {
            ExplainDisabled(window, command.key, NoWebAddressTip());
        }
    }
    // The toolbar's web-site button is not in kWebCommands, so it gets the same reason here. With
    // a site it needs no handler of its own, because setCommandHandler files a toolbar key under
    // its menu command.
    if (!hasSite)
        ExplainDisabled(window, "dxpTbr_Odavointernetsite", NoWebAddressTip());
    window.setMakerWebAddress(QString::fromStdString(hasSite ? MakerWebAddress() : NoWebAddressTip()));

    if (HasSupportMail())
        window.setCommandHandler("dxpHelpOndersteuning_Bericht", [] { ComposeSupportMail(); });
    else
        ExplainDisabled(window, "dxpHelpOndersteuning_Bericht", NoSupportMailTip());

    // Menus show the tool tip of an entry that is disabled for a reason.
    for (const char* menu : {"dxpMnu_Help", "dxpMnuHelp_Ondersteuning", "dxpMnuHelpOdavoopinternet"})
        if (QMenu* m = window.commandMenu(menu))
            m->setToolTipsVisible(true);
}

}  // namespace odavo
